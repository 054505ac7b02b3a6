// The program's notice box, for the checks a handler makes itself.
#pragma once

#include <QString>

namespace varnholt::toolkit {

// A notice in a modal box titled with the application title, without an icon, with one
// button "OK", which Esc and the close box also answer. While it is open every window of the
// program refuses input; timers and paints go on.
void ShowMessage(const QString& message);

} // namespace varnholt::toolkit
