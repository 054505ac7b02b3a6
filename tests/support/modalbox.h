// Answers the program's modal boxes in offscreen tests the way a person would: waits until the
// box is the active modal widget, notes what it shows, then clicks a button or presses Esc.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace varnholt::testsupport {

// What the error box says after the failure's message.
inline const QString kErrorBoxTail = QStringLiteral(
    "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");

struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;   // in the order the box holds them
    QString defaultButton; // text of the default button, empty when none
};

// How to answer: the text of the button to click, or one of these.
inline const QString kPressEscape = QStringLiteral("<Esc>");
inline const QString kCloseBox = QStringLiteral("<close box>");

// Answers the next modal box that opens while it lives, no earlier than notBeforeMs after its
// creation; what the box showed is in seen() once it has been answered.
class BoxAnswer {
public:
    explicit BoxAnswer(QString answer, int notBeforeMs = 0) : answer_(std::move(answer)) {
        started_.start();
        QObject::connect(&poll_, &QTimer::timeout, [this, notBeforeMs] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible() && started_.elapsed() >= notBeforeMs) {
                poll_.stop();
                Answer(box);
            }
        });
        poll_.start(5);
    }
    BoxAnswer(const BoxAnswer&) = delete;
    BoxAnswer& operator=(const BoxAnswer&) = delete;

    const SeenBox& seen() const { return seen_; }

    // Called with what the box showed, just before it is answered.
    void OnSeen(std::function<void(const SeenBox&)> onSeen) { onSeen_ = std::move(onSeen); }

private:
    void Answer(QMessageBox* box) {
        seen_.shown = true;
        seen_.title = box->windowTitle();
        seen_.text = box->text();
        seen_.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            seen_.buttons << button->text();
        }
        if (box->defaultButton() != nullptr) {
            seen_.defaultButton = box->defaultButton()->text();
        }
        if (onSeen_) {
            onSeen_(seen_);
        }
        if (answer_ == kPressEscape) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (answer_ == kCloseBox) {
            box->close();
        } else {
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == answer_) {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
        }
    }

    QString answer_;
    QElapsedTimer started_;
    QTimer poll_;
    SeenBox seen_;
    std::function<void(const SeenBox&)> onSeen_;
};

// Answers every modal box that opens with "OK", the way a person clicks through them, and notes
// the boxes' messages in the order they were answered. The topmost box is answered first, so
// boxes opened inside one another are answered from the inside out.
class BoxAnswerer {
public:
    BoxAnswerer() {
        poll_.setInterval(2);
        QObject::connect(&poll_, &QTimer::timeout, [this] { AnswerTopmostBox(); });
        poll_.start();
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    // Waits until count boxes have been answered, however long the machine takes, then until
    // the program has settled: every event posted meanwhile dispatched and no box open, so that
    // a box beyond count is answered and returned too.
    QStringList WaitForBoxes(qsizetype count) {
        // Only a limit for a program that hangs, far above any machine's pace.
        constexpr int kHangsAfterMs = 5 * 60 * 1000;
        if (!QTest::qWaitFor([&] { return messages_.size() >= count; }, kHangsAfterMs)) {
            return messages_; // the caller's comparison shows what is missing
        }
        qsizetype answered = -1;
        while (answered != messages_.size() || QApplication::activeModalWidget() != nullptr) {
            answered = messages_.size();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        return messages_;
    }

    QStringList Titles() const { return titles_; }
    // The most boxes that were open at the same time.
    int MostOpenAtOnce() const { return mostOpen_; }

    // Called with each box just before it is answered, to look at the program meanwhile.
    void OnEachBox(std::function<void(QMessageBox*)> onBox) { onBox_ = std::move(onBox); }

private:
    void AnswerTopmostBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        int open = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            open += qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible();
        }
        mostOpen_ = std::max(mostOpen_, open);
        // The failure's message is the box's first paragraph.
        messages_ << box->text().section(QStringLiteral("\n\n"), 0, 0);
        titles_ << box->windowTitle();
        if (onBox_) {
            onBox_(box);
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QLatin1String("OK")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        qFatal("a box without OK: %s", qPrintable(box->text()));
    }

    QTimer poll_;
    QStringList messages_;
    QStringList titles_;
    int mostOpen_ = 0;
    std::function<void(QMessageBox*)> onBox_;
};

// Answers the next modal box, whenever it opens, and shares what it showed. Only for a box
// that does open: until then the answer stays pending and would take a later test's box.
inline std::shared_ptr<SeenBox> AnswerNextBox(const QString& answer) {
    auto seen = std::make_shared<SeenBox>();
    auto* pending = new BoxAnswer(answer);
    pending->OnSeen([seen, pending](const SeenBox& shown) {
        *seen = shown;
        QTimer::singleShot(0, [pending] { delete pending; });
    });
    return seen;
}

// Runs act on the next modal widget of class T as soon as it is active, once.
template <class T> class WhenModal {
public:
    explicit WhenModal(std::function<void(T*)> act) {
        QObject::connect(&poll_, &QTimer::timeout, [this, act = std::move(act)] {
            auto* widget = qobject_cast<T*>(QApplication::activeModalWidget());
            if (widget != nullptr && widget->isVisible() &&
                QApplication::activeWindow() == widget) {
                poll_.stop();
                done_ = true;
                act(widget);
            }
        });
        poll_.start(5);
    }
    bool done() const { return done_; }

private:
    QTimer poll_;
    bool done_ = false;
};

} // namespace varnholt::testsupport
