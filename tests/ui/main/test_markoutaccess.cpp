// The workshop sheet as a screen reader sees it, through Qt's accessibility interfaces: every
// entry named by its label, the table by its caption, each message as its field's description
// and announced as it changes, the sketch told in words, and the figures in reading order.

#include "calc/markout.h"
#include "tests/support/find.h"
#include "tests/support/testmain.h"
#include "ui/main/markoutdialog.h"
#include "ui/main/markoutsheet.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <utility>

using varnholt::testsupport::Find;
using varnholt::ui::MarkOutDialog;

namespace {

QAccessibleInterface* Accessible(QDialog* dialog, const char* name) {
    return QAccessible::queryAccessibleInterface(Find<QWidget>(dialog, name));
}

// The widgets that label the interface, as Qt reports them to a screen reader.
QList<QObject*> LabelsOf(QAccessibleInterface* accessible) {
    QList<QObject*> labels;
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
        labels << label->object();
    }
    return labels;
}

// Types text into the field over what it held, the field having the focus.
void Type(QDialog* dialog, const char* field, const QString& text) {
    auto* edit = Find<QLineEdit>(dialog, field);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void Choose(QDialog* dialog, const char* list, int index) {
    auto* combo = Find<QComboBox>(dialog, list);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < index; ++step) {
        QTest::keyClick(combo, Qt::Key_Down);
    }
}

void Tick(QDialog* dialog, const char* group) {
    auto* box = Find<QGroupBox>(dialog, group);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
}

} // namespace

class TestMarkOutAccess : public QObject {
    Q_OBJECT

private slots:
    // The worked example's sheet, shown with the stair and the cut list in use.
    void init() {
        settings_ = {};
        settings_.entries.stair = true;
        settings_.entries.rise = "170";
        settings_.entries.going = "290";
        settings_.entries.cutList = true;
        settings_.entries.height = "900";
        dialog_ =
            std::make_unique<MarkOutDialog>(varnholt::calc::MarkOutDimensions{12, 120, 1000, 7},
                                            QStringLiteral(","), settings_, nullptr);
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    }

    void cleanup() { dialog_.reset(); }

    // Every field and list is labelled by the label whose buddy it is; a field is also named
    // by it, a list by its choice, as Qt does on Linux, where a screen reader takes the label
    // from the relation.
    void everyEntryNamedByItsLabel() {
        QList<QWidget*> entries;
        for (QLineEdit* edit : dialog_->findChildren<QLineEdit*>()) {
            entries << edit;
        }
        for (QComboBox* combo : dialog_->findChildren<QComboBox*>()) {
            entries << combo;
        }
        // The field's twelve entries and the railing run's.
        QCOMPARE(entries.size(), 54);
        for (QWidget* entry : entries) {
            QLabel* label = nullptr;
            for (QObject* labelling : LabelsOf(QAccessible::queryAccessibleInterface(entry))) {
                auto* candidate = qobject_cast<QLabel*>(labelling);
                if (candidate != nullptr && candidate->buddy() == entry) {
                    label = candidate;
                }
            }
            if (label == nullptr) {
                // A second field in a row of entries, whose label is the first's: named itself.
                QVERIFY2(!entry->accessibleName().isEmpty(),
                         qPrintable(entry->parentWidget()->objectName()));
                continue;
            }
            if (qobject_cast<QLineEdit*>(entry) != nullptr) {
                // The name carries the label's words; a field in a table of entries adds its
                // column's ("Handelslänge in mm für Vierkant 12").
                const auto words = [](QString text) {
                    text.remove(u'&');
                    return text.endsWith(u':') ? text.chopped(1) : text;
                };
                const QString name =
                    QAccessible::queryAccessibleInterface(entry)->text(QAccessible::Name);
                QVERIFY2(name.contains(words(label->text())),
                         qPrintable(name + u'/' + label->text()));
            }
        }
        QCOMPARE(Accessible(dialog_.get(), "postWidthEdit")->text(QAccessible::Name),
                 QStringLiteral("Pfostenbreite P (mm):"));
        QCOMPARE(Accessible(dialog_.get(), "flatThicknessEdit")->text(QAccessible::Name),
                 QStringLiteral("Maß quer zum Geländer T (mm):"));
        QCOMPARE(LabelsOf(Accessible(dialog_.get(), "profileCombo")).first(),
                 Find<QLabel>(dialog_.get(), "profileLabel"));
    }

    // The table is named by its caption, which follows the reference.
    void tableNamedByItsCaption_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("edge");
        QTest::addColumn<bool>("level");
        QTest::addColumn<QString>("name");
        const QString along = QStringLiteral(", entlang des schrägen Gurts");
        QTest::newRow("left post's inner edge along the stair")
            << 0 << 0 << false << "Maße in mm von der Innenkante des linken Pfostens" + along;
        QTest::newRow("right post's inner edge, level")
            << 1 << 0 << true << "Maße in mm von der Innenkante des rechten Pfostens";
        QTest::newRow("the middle along the stair")
            << 2 << 0 << false << "Maße in mm von der Feldmitte" + along;
    }
    void tableNamedByItsCaption() {
        QFETCH(int, from);
        QFETCH(int, edge);
        QFETCH(bool, level);
        QFETCH(QString, name);
        Choose(dialog_.get(), "fromCombo", from);
        Choose(dialog_.get(), "edgeCombo", edge);
        if (level) {
            Tick(dialog_.get(), "stairGroup");
        }
        QCOMPARE(Accessible(dialog_.get(), "marksTable")->text(QAccessible::Name), name);
        QCOMPARE(Find<QLabel>(dialog_.get(), "tableCaption")->text(), name);
    }

    // A message beside a field is announced as it appears, and is that field's description,
    // which a screen reader reads with the field; it goes with the message.
    void messageIsItsFieldsDescription_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("P beyond G") << QByteArray("postWidthEdit") << "1001" << "Breiter als das Innenmaß G.";
        QTest::newRow("letters in the rise") << QByteArray("riseEdit") << "x" << "Nur ganze Millimeter, ohne Komma oder Einheit.";
        QTest::newRow("going of 0") << QByteArray("goingEdit") << "0" << "Muss größer als 0 sein.";
        QTest::newRow("empty H") << QByteArray("heightEdit") << "" << "Bitte eine Zahl eingeben.";
        QTest::newRow("a decimal count of fields") << QByteArray("fieldsEdit") << "1,5" << "Nur ganze Zahlen.";
        QTest::newRow("T of 0") << QByteArray("flatThicknessEdit") << "0" << "Muss größer als 0 sein.";
        QTest::newRow("stock shorter than a bar") << QByteArray("stockLengthEdit") << "907" << "Zu kurz: Es passt kein Stab (907,0 mm) hinein.";
        QTest::newRow("negative kerf") << QByteArray("kerfEdit") << "-2" << "Darf nicht negativ sein.";
        // clang-format on
    }
    void messageIsItsFieldsDescription() {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Choose(dialog_.get(), "edgeCombo", 2);
        Type(dialog_.get(), "postWidthEdit", QStringLiteral("60"));
        Choose(dialog_.get(), "profileCombo", 2);
        Type(dialog_.get(), "flatThicknessEdit", QStringLiteral("5"));
        auto* edit = Find<QLineEdit>(dialog_.get(), field.constData());
        const QByteArray messageName = QByteArray(field).replace("Edit", "Message");
        QAccessibleInterface* shown = Accessible(dialog_.get(), messageName.constData());
        const QString before = edit->text();

        Type(dialog_.get(), field.constData(), text);
        QCOMPARE(QApplication::focusWidget(), edit);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
        QCOMPARE(accessible->text(QAccessible::Description), message);
        // The message itself is a notification, which a screen reader speaks as it appears.
        QCOMPARE(shown->role(), QAccessible::Notification);
        QCOMPARE(shown->text(QAccessible::Name), message);

        Type(dialog_.get(), field.constData(), before);
        QCOMPARE(accessible->text(QAccessible::Description), QString());
        QCOMPARE(shown->text(QAccessible::Name), QString());
        for (QLineEdit* other : dialog_->findChildren<QLineEdit*>()) {
            QCOMPARE(other->accessibleDescription(), QString());
        }
    }

    // The notice in place of the table points to the messages without relying on a colour.
    void noticeNamesTheMessages() {
        Type(dialog_.get(), "heightEdit", QStringLiteral("0"));
        const QString notice = Find<QLabel>(dialog_.get(), "tableNotice")->text();
        QCOMPARE(notice, QStringLiteral("Bitte die Eingaben mit Hinweis berichtigen. Bis dahin "
                                        "werden keine Maße angezeigt."));
        QVERIFY(!notice.contains(QStringLiteral("markiert")));
    }

    // The sketch is described in words: the field with its bars, the slope on a stair, what
    // the marks are measured from and the first two marks as the table gives them; the
    // description follows the sheet.
    void sketchDescribed_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("kerf");
        QTest::addColumn<bool>("level");
        QTest::addColumn<QString>("description");
        const QString field =
            QStringLiteral("Skizze des Felds zwischen linkem und rechtem Pfosten, Stäbe: 7");
        const QString stair =
            QStringLiteral(", Gurte schräg mit Steigung 170 mm und Auftritt 290 mm");
        // clang-format off
        QTest::newRow("the worked example, level") << 0 << "2" << true
            << field + ". Maße in mm von der Innenkante des linken Pfostens: linke Kante von Stab 1 bei 114,5, linke Kante von Stab 2 bei 241,0.";
        QTest::newRow("along the stair") << 0 << "2" << false
            << field + stair + ". Maße in mm von der Innenkante des linken Pfostens, entlang des schrägen Gurts: linke Kante von Stab 1 bei 132,7, linke Kante von Stab 2 bei 279,4.";
        QTest::newRow("from the right post") << 1 << "2" << true
            << field + ". Maße in mm von der Innenkante des rechten Pfostens: rechte Kante von Stab 7 bei 114,5, rechte Kante von Stab 6 bei 241,0.";
        QTest::newRow("from the middle") << 2 << "2" << true
            << field + ". Maße in mm von der Feldmitte: Mitte von Stab 1 bei 379,5 links, Mitte von Stab 2 bei 253,0 links.";
        QTest::newRow("entries to fix") << 0 << "-2" << true
            << "Skizze: leer, solange keine Maße angezeigt werden.";
        // clang-format on
    }
    void sketchDescribed() {
        QFETCH(int, from);
        QFETCH(QString, kerf);
        QFETCH(bool, level);
        QFETCH(QString, description);
        Choose(dialog_.get(), "fromCombo", from);
        Type(dialog_.get(), "kerfEdit", kerf);
        if (level) {
            Tick(dialog_.get(), "stairGroup");
        }
        QAccessibleInterface* sketch = Accessible(dialog_.get(), "sketchView");
        QCOMPARE(sketch->text(QAccessible::Name), QStringLiteral("Skizze"));
        QCOMPARE(sketch->text(QAccessible::Description), description);
    }

    // After the entries, Tab reaches the figures, each labelled by its caption, then the
    // sketch, the table and the buttons: the order they are read in.
    void figuresInReadingOrder() {
        Tick(dialog_.get(), "stairGroup");
        Tick(dialog_.get(), "cutGroup");
        // The figures made anew are shown once the events are through.
        auto* figures = Find<QFormLayout>(dialog_.get(), "summaryLayout");
        QCOMPARE(figures->rowCount(), 6);
        QTRY_VERIFY(figures->itemAt(5, QFormLayout::FieldRole)->widget()->isVisible());
        Find<QLineEdit>(dialog_.get(), "jobEdit")->setFocus();
        QStringList read;
        for (int step = 0; step < 10; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(focus);
            QVERIFY(focused->state().focusable);
            QString spoken;
            for (QObject* label : LabelsOf(focused)) {
                spoken += label->property("text").toString() + u' ';
            }
            read << spoken + focused->text(QAccessible::Name);
        }
        QCOMPARE(read, QStringList({
                           "Stabstärke S (mm): 12",
                           "Größter Abstand A (mm): 120",
                           "Innenmaß Rahmen G (mm): 1000",
                           "Anzahl Stäbe: 7",
                           "Lichter Abstand (mm): 114,5",
                           "Teilung (Achsabstand) in mm: 126,5",
                           "Skizze",
                           "Maße in mm von der Innenkante des linken Pfostens",
                           "Kopieren",
                           "Drucken…",
                       }));
    }

private:
    varnholt::ui::SheetSettings settings_;
    std::unique_ptr<MarkOutDialog> dialog_;
};

VARNHOLT_TEST_MAIN(TestMarkOutAccess)

#include "test_markoutaccess.moc"
