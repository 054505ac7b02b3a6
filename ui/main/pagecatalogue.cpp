// The page entries of the menu: each opens its page file, named relative to the working
// directory as the catalogue writes it, in the information window.
#include "toolkit/base/failure.h"
#include "toolkit/base/lockedfile.h"
#include "toolkit/widgets/htmlpanel.h"
#include "ui/info/form2.h"
#include "ui/main/form1.h"

#include <QFile>
#include <optional>
#include <string>

namespace {

using varnholt::toolkit::FileSharing;
using varnholt::toolkit::LockedFile;

// Reads the page anew on every choice. The file is held without sharing while it is read: an
// exclusive lock, which fails while another process holds any lock on it.
void OpenPage(const std::string& cataloguePath) {
    {
        std::optional<LockedFile> file =
            LockedFile::Open(varnholt::toolkit::WithSlashes(cataloguePath), FileSharing::DenyAll);
        QFile stream;
        if (!file ||
            !stream.open(file->Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            throw varnholt::toolkit::Failure("EFOpenError",
                                             "Unable to open file \"" + cataloguePath + "\"");
        }
        Form2->IpHtmlPanel1->SetHtmlFromStream(stream);
    } // the stream is closed here, also when the page was refused
    Form2->Show();
}

} // namespace

void TForm1::MenuItem8Click(QObject*) {
    OpenPage("infos\\zollrohre.html");
}
void TForm1::MenuItem9Click(QObject*) {
    OpenPage("infos\\wolramelekt.html");
}
void TForm1::MenuItem17Click(QObject*) {
    OpenPage("infos\\9.html");
}
void TForm1::MenuItem18Click(QObject*) {
    OpenPage("infos\\8.html");
}
void TForm1::MenuItem10Click(QObject*) {
    OpenPage("infos\\1.html");
}
void TForm1::MenuItem11Click(QObject*) {
    OpenPage("infos\\3.html");
}
void TForm1::MenuItem12Click(QObject*) {
    OpenPage("infos\\2.html");
}
void TForm1::MenuItem13Click(QObject*) {
    OpenPage("infos\\4.html");
}
void TForm1::MenuItem14Click(QObject*) {
    OpenPage("infos\\5.html");
}
void TForm1::MenuItem15Click(QObject*) {
    OpenPage("infos\\6.html");
}
void TForm1::MenuItem16Click(QObject*) {
    OpenPage("infos\\7.html");
}
void TForm1::MenuItem2Click(QObject*) {
    OpenPage("info.html");
}
