// The page entries of the menu: each opens its page file, named relative to the working
// directory as the catalogue writes it.
#include "toolkit/failure.h"
#include "ui/main/form1.h"

#include <QFile>
#include <QString>
#include <string>

namespace {

void OpenPage(const std::string& cataloguePath) {
    QFile page(QString::fromStdString(cataloguePath).replace(u'\\', u'/'));
    if (!page.open(QIODevice::ReadOnly)) {
        throw varnholt::toolkit::Failure("EFOpenError",
                                         "Unable to open file \"" + cataloguePath + "\"");
    }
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
