// Loads the picture files that pages name.
#pragma once

#include <QImage>
#include <compare>
#include <map>
#include <string>

namespace varnholt::toolkit {

// Loads the picture at address, a file name relative to the working directory or absolute,
// in which a backslash separates folders. The format follows the extension (any case); a name
// without one is read in whichever supported format its content shows. The file is read under
// a shared lock. Throws Failure with the message for the user (toolkit/base/texts.h): the file
// cannot be opened, the extension or the format is unknown, or the format reader's own message
// for damaged content.
QImage LoadPictureFile(const std::string& address);

// The pictures of one page load. Every element that asks opens its file as LoadPictureFile
// does, with the same failures; but a file decoded before for this page is not decoded again,
// so that elements naming one file share one image. The decoded images together stay within a
// budget: a picture that would exceed it fails with a message that says so.
class PagePictures {
public:
    static constexpr qint64 kBudgetBytes = qint64{256} << 20;

    explicit PagePictures(qint64 budgetBytes = kBudgetBytes) : budgetBytes_(budgetBytes) {}

    QImage Load(const std::string& address);
    // For a new page: forgets every image and the budget spent.
    void Clear();
    qint64 DecodedBytes() const { return decodedBytes_; }

private:
    // One version of one file in one format.
    struct FileKey {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long modifiedSeconds = 0;
        long long modifiedNanoseconds = 0;
        std::string format;
        auto operator<=>(const FileKey&) const = default;
    };
    struct Decoded {
        QImage picture;
        std::string failure; // the reader's message for damaged content
    };

    qint64 budgetBytes_;
    qint64 decodedBytes_ = 0;
    std::map<FileKey, Decoded> decoded_;
};

} // namespace varnholt::toolkit
