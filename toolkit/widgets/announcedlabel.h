// A label whose texts screen readers announce as they appear: to them it is a notification.
#pragma once

class QLabel;
class QString;

namespace varnholt::toolkit {

// Makes screen readers see the label as a notification named by its text. Call it before the
// label is first shown.
void MakeAnnounced(QLabel* label);

// Sets an announced label's text; a new text that is not empty is announced at once.
void SetAnnouncedText(QLabel* label, const QString& text);

} // namespace varnholt::toolkit
