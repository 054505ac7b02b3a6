// Answers the program's modal boxes in offscreen tests the way a person would: waits until the
// box is the active modal widget, notes what it shows, then clicks a button or presses Esc.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>

namespace varnholt::testing {

struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;   // in the order the box holds them
    QString defaultButton; // text of the default button, empty when none
};

// How to answer: the text of the button to click, or one of these.
inline const QString PressEscape = QStringLiteral("<Esc>");
inline const QString CloseBox = QStringLiteral("<close box>");

// Answers the next modal box with answer; the returned record is filled in when it appears.
inline std::shared_ptr<SeenBox> AnswerNextBox(const QString& answer) {
    auto seen = std::make_shared<SeenBox>();
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        seen->shown = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            seen->buttons << button->text();
        }
        if (box->defaultButton() != nullptr) {
            seen->defaultButton = box->defaultButton()->text();
        }
        if (answer == PressEscape) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (answer == CloseBox) {
            box->close();
        } else {
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == answer) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
        }
    });
    poll->start();
    return seen;
}

} // namespace varnholt::testing
