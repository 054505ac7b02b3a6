#include "toolkit/widgets/pictureloader.h"

#include "toolkit/base/failure.h"
#include "toolkit/base/lockedfile.h"
#include "toolkit/base/texts.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <string_view>

namespace varnholt::toolkit {

namespace {

struct PictureFormat {
    std::string_view extension;
    const char* qtFormat;
};

// "jpe" and "jfif" are no Qt format names; an unknown name would let Qt guess from the content.
constexpr std::array<PictureFormat, 16> kPictureFormats{{
    {"png", "png"},
    {"xpm", "xpm"},
    {"bmp", "bmp"},
    {"cur", "cur"},
    {"ico", "ico"},
    {"icns", "icns"},
    {"jpeg", "jpeg"},
    {"jpg", "jpeg"},
    {"jpe", "jpeg"},
    {"jfif", "jpeg"},
    {"tif", "tiff"},
    {"tiff", "tiff"},
    {"gif", "gif"},
    {"pbm", "pbm"},
    {"pgm", "pgm"},
    {"ppm", "ppm"},
}};

const char* QtFormatFor(std::string_view extension) {
    for (const PictureFormat& format : kPictureFormats) {
        if (format.extension == extension)
            return format.qtFormat;
    }
    return nullptr;
}

// The extension of the path's last part, lower-cased, without its dot; empty when there is none.
std::string LowerExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t nameBegin = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameBegin)
        return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension;
}

} // namespace

QImage LoadPictureFile(const std::string& address) {
    const std::string path = WithSlashes(address);
    std::optional<LockedFile> file = LockedFile::Open(path, FileSharing::DenyWrite);
    // Read through the file rather than from a copy of it: the reader takes only what the
    // format needs, so a huge file that holds no picture fails at its header.
    QFile stream;
    if (!file ||
        !stream.open(file->Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw Failure(varnholt::TFailureKind::EFOpenError, texts::UnableToOpenFile(address));

    const std::string extension = LowerExtension(path);
    QByteArray format;
    if (!extension.empty()) {
        const char* known = QtFormatFor(extension);
        if (known == nullptr)
            throw Failure(varnholt::TFailureKind::EInvalidGraphic,
                          std::string(texts::kUnknownPictureExtension));
        format = known;
    } else {
        const QByteArray detected = QImageReader::imageFormat(&stream);
        const char* known = QtFormatFor(std::string_view(detected.constData(), detected.size()));
        if (known == nullptr)
            throw Failure(varnholt::TFailureKind::EInvalidGraphic,
                          std::string(texts::kUnknownPictureFormat));
        format = known;
        stream.seek(0);
    }

    QImageReader reader(&stream, format);
    reader.setAutoDetectImageFormat(false);
    QImage picture;
    if (!reader.read(&picture))
        throw Failure(varnholt::TFailureKind::EInvalidGraphic, reader.errorString().toStdString());
    return picture;
}

} // namespace varnholt::toolkit
