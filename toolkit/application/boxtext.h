// What the notice and error boxes have in common: how they quote long texts, how their text
// wraps, and their window.
#pragma once

#include <QString>

class QFontMetrics;
class QMessageBox;

namespace varnholt::toolkit {

// A text longer than 2 × kBoxTextKept UTF-16 code units keeps about that many at its start and
// at its end, with "…" between: a pasted field of megabytes is quoted with its start and its
// end visible. The cuts fall between whole characters (grapheme clusters).
inline constexpr qsizetype kBoxTextKept = 60;
QString ShortenedInTheMiddle(const QString& text);

// A box wraps its text only where a line may break, and a long run of digits has no such
// place. Between the characters of every run without a blank that is wider than width pixels
// in the given font this puts a zero-width space, so the box wraps the run within its width.
// Other text stays as it is.
QString Wrappable(const QString& text, const QFontMetrics& metrics, int width);

// Sets the box's text as wrappable, makes it modal for the whole program, and makes its window
// a dialog's: a title and a close box, neither minimise nor maximise.
void SetUpBox(QMessageBox& box, const QString& text);

} // namespace varnholt::toolkit
