// Loads the picture files that pages name.
#pragma once

#include <QImage>
#include <string>

namespace varnholt::toolkit {

// Loads the picture at address, a file name relative to the working directory or absolute,
// in which a backslash separates folders. The format follows the extension (any case); a name
// without one is read in whichever supported format its content shows. The file is read under
// a shared lock. Throws Failure with the message for the user (toolkit/base/texts.h): the file
// cannot be opened, the extension or the format is unknown, or the format reader's own message
// for damaged content.
QImage LoadPictureFile(const std::string& address);

} // namespace varnholt::toolkit
