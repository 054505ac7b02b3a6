#include "toolkit/application/messagebox.h"

#include "toolkit/application/application.h"
#include "toolkit/base/texts.h"

#include <QMessageBox>
#include <QPushButton>

namespace varnholt::toolkit {

void ShowMessage(const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, Application::Title(), message);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = box.addButton(QString::fromUtf8(texts::kOkCaption), QMessageBox::AcceptRole);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace varnholt::toolkit
