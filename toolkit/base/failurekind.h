// The program's one list of failure kinds: what went wrong when a failure reaches the error
// report. The user reads only the message; the kind is for the code and the tests that tell
// failures apart. The calculation's outcome uses it as well, which is why it lives here, in
// the library without Qt.
#pragma once

namespace varnholt::toolkit {

enum class TFailureKind {
    // A field text is not a whole number (S, A, or G at its first reading), or G is not a
    // decimal number at its second reading.
    EConvertError,
    // A division by zero: A = 0, or the bar search meets a count n with n + 1 = 0 (only
    // negative dimensions lead there) while G - S*n is not zero.
    EDivByZero,
    // The same n + 1 = 0 with G - S*n = 0: zero by zero.
    EInvalidOp,
    // A page or picture file cannot be opened: missing, a folder, or locked by another program.
    EFOpenError,
    // A page's character set is one the program refuses (UCS-2 by its byte-order mark).
    EEncodingError,
    // A picture file opened but holds no picture the program reads: an extension outside the
    // table, no known format, or damaged data.
    EInvalidGraphic,
    // The pictures of one page would together take more memory than its budget allows, or a
    // page is too costly to lay out.
    EOutOfResources,
    // Any other exception that left a handler; its message is the exception's own.
    Exception,
};

} // namespace varnholt::toolkit
