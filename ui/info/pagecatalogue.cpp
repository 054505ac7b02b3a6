#include "ui/info/pagecatalogue.h"

#include "toolkit/base/failure.h"
#include "toolkit/base/lockedfile.h"
#include "toolkit/base/texts.h"
#include "ui/info/form2.h"

#include <QFile>
#include <QString>
#include <optional>
#include <stdexcept>
#include <string>

namespace varnholt::ui {

using varnholt::toolkit::FileSharing;
using varnholt::toolkit::LockedFile;

std::string_view CataloguePagePath(std::string_view menuEntry) {
    for (const CataloguePage& page : kPageCatalogue) {
        if (page.menuEntry == menuEntry) {
            return page.path;
        }
    }
    throw std::out_of_range("no page for the menu entry " + std::string(menuEntry));
}

namespace {
QString PageName(std::string_view cataloguePath) {
    for (const CataloguePage& page : kPageCatalogue) {
        if (page.path == cataloguePath) {
            return QString::fromUtf8(page.name.data(), static_cast<qsizetype>(page.name.size()));
        }
    }
    return {};
}
} // namespace

// The file is held without sharing while it is read: an exclusive lock, which fails while
// another process holds any lock on it.
void OpenPage(TForm2& window, std::string_view cataloguePath) {
    {
        std::optional<LockedFile> file = LockedFile::Open(
            varnholt::toolkit::WithSlashes(std::string(cataloguePath)), FileSharing::DenyAll);
        QFile stream;
        if (!file ||
            !stream.open(file->Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            throw varnholt::toolkit::Failure(
                varnholt::toolkit::TFailureKind::EFOpenError,
                varnholt::toolkit::texts::UnableToOpenFile(cataloguePath));
        }
        window.SetPage(stream, PageName(cataloguePath));
    } // the stream is closed here, also when the page was refused
    window.Show();
}

} // namespace varnholt::ui
