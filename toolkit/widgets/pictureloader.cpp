#include "toolkit/widgets/pictureloader.h"

#include "toolkit/base/failure.h"
#include "toolkit/base/lockedfile.h"
#include "toolkit/base/texts.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <string_view>
#include <sys/stat.h>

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

// What the decoded picture will take, as far as the file's header tells: -1 when it does not.
qint64 ExpectedBytes(QImageReader& reader) {
    const QSize size = reader.size();
    if (!size.isValid())
        return -1;
    const QImage::Format format = reader.imageFormat();
    const int bitsPerPixel = format == QImage::Format_Invalid
                                 ? 32
                                 : std::max<int>(1, QImage::toPixelFormat(format).bitsPerPixel());
    const qint64 bytesPerLine = (qint64{size.width()} * bitsPerPixel + 31) / 32 * 4;
    return bytesPerLine * size.height();
}

Failure OverBudget(const std::string& address, qint64 budgetBytes) {
    return Failure(varnholt::toolkit::TFailureKind::EOutOfResources,
                   texts::PicturesOverBudget(address, budgetBytes >> 20));
}

} // namespace

QImage LoadPictureFile(const std::string& address) {
    return PagePictures().Load(address);
}

void PagePictures::Clear() {
    decoded_.clear();
    decodedBytes_ = 0;
}

QImage PagePictures::Load(const std::string& address) {
    const std::string path = WithSlashes(address);
    std::optional<LockedFile> file = LockedFile::Open(path, FileSharing::DenyWrite);
    // Read through the file rather than from a copy of it: the reader takes only what the
    // format needs, so a huge file that holds no picture fails at its header.
    QFile stream;
    struct stat status {};
    if (!file ||
        !stream.open(file->Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) ||
        fstat(file->Descriptor(), &status) != 0)
        throw Failure(varnholt::toolkit::TFailureKind::EFOpenError,
                      texts::UnableToOpenFile(address));

    const std::string extension = LowerExtension(path);
    QByteArray format;
    if (!extension.empty()) {
        const char* known = QtFormatFor(extension);
        if (known == nullptr)
            throw Failure(varnholt::toolkit::TFailureKind::EInvalidGraphic,
                          std::string(texts::kUnknownPictureExtension));
        format = known;
    } else {
        const QByteArray detected = QImageReader::imageFormat(&stream);
        const char* known = QtFormatFor(std::string_view(detected.constData(), detected.size()));
        if (known == nullptr)
            throw Failure(varnholt::toolkit::TFailureKind::EInvalidGraphic,
                          std::string(texts::kUnknownPictureFormat));
        format = known;
        stream.seek(0);
    }

    const FileKey key{static_cast<unsigned long long>(status.st_dev),
                      static_cast<unsigned long long>(status.st_ino),
                      static_cast<long long>(status.st_size),
                      static_cast<long long>(status.st_mtim.tv_sec),
                      static_cast<long long>(status.st_mtim.tv_nsec),
                      format.toStdString()};
    if (const auto found = decoded_.find(key); found != decoded_.end()) {
        if (!found->second.failure.empty())
            throw Failure(varnholt::toolkit::TFailureKind::EInvalidGraphic, found->second.failure);
        return found->second.picture;
    }

    QImageReader reader(&stream, format);
    reader.setAutoDetectImageFormat(false);
    const qint64 left = budgetBytes_ - decodedBytes_;
    const qint64 expected = ExpectedBytes(reader);
    if (expected > left)
        throw OverBudget(address, budgetBytes_);
    // Also where the header tells no size, the reader allocates no more than is left.
    reader.setAllocationLimit(static_cast<int>(std::max<qint64>(1, (left + (1 << 20) - 1) >> 20)));
    QImage picture;
    if (!reader.read(&picture)) {
        std::string failure = reader.errorString().toStdString();
        decoded_.emplace(key, Decoded{QImage(), failure});
        throw Failure(varnholt::toolkit::TFailureKind::EInvalidGraphic, std::move(failure));
    }
    if (picture.sizeInBytes() > left)
        throw OverBudget(address, budgetBytes_);
    // Kept in the form the view paints from (a pixmap's), converted here once and in place: in
    // any other form the view would convert a copy of the whole picture each time it lays out or
    // paints it. The pixmap shares its pixels with the image it gives back.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        picture = QPixmap::fromImage(std::move(picture)).toImage();
    decodedBytes_ += picture.sizeInBytes();
    decoded_.emplace(key, Decoded{picture, {}});
    return picture;
}

} // namespace varnholt::toolkit
