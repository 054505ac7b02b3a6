// The system's reason for a failed call (an errno value), in German words, as the user reads
// it after "…: ". The C library's own texts follow the user's language, which may be any.
#pragma once

#include <QString>

namespace varnholt::toolkit {

QString SystemReason(int error);

} // namespace varnholt::toolkit
