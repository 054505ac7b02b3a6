/*
 * Builds the notice box on the stack, has SetUpBox fill in its text and window, and blocks in
 * exec() until it is answered.
 */
#include "toolkit/application/messagebox.h"

#include "toolkit/application/application.h"
#include "toolkit/application/boxtext.h"
#include "toolkit/base/texts.h"

#include <QMessageBox>
#include <QPushButton>

namespace varnholt::toolkit {

void ShowMessage(const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, Application::Title(), QString());
    SetUpBox(box, message);
    QPushButton* ok = box.addButton(QString::fromUtf8(texts::kOkCaption), QMessageBox::AcceptRole);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace varnholt::toolkit
