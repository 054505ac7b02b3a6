// What screen readers and other assistive tools see of a DigitEdit, and how they edit it.
#pragma once

#include <QtGlobal>

namespace varnholt::toolkit {

// A text position as screen readers count it, in int: a longer text is reached up to its end.
int AccessibleOffset(qsizetype position);

// Makes screen readers see every digit field as the editable text it is, with its text, cursor
// and selection; installed once, by the first field made.
void InstallDigitEditAccessibility();

} // namespace varnholt::toolkit
