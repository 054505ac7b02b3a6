// The workshop sheet's job as a document, through its real widgets: saving with Strg+S and
// the file's name in the title, the question about unsaved changes when the sheet closes, a
// save that fails, a file replaced by another program and a link, and opening a job in the
// sheet and at the start, which brings the job's own result.
#include "tests/support/find.h"
#include "tests/support/modalbox.h"
#include "tests/support/testmain.h"
#include "tests/support/windows.h"
#include "toolkit/widgets/digitedit.h"
#include "ui/main/form1.h"
#include "ui/main/jobdocument.h"
#include "ui/main/jobfile.h"
#include "ui/main/markoutdialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>

using varnholt::testsupport::BoxAnswer;
using varnholt::testsupport::Find;
using varnholt::testsupport::ProgramWindows;
using varnholt::testsupport::WhenModal;
using varnholt::ui::Form1;
using varnholt::ui::JobDocument;
using varnholt::ui::MarkOutDialog;

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void Type(QWidget* dialog, const char* field, const QString& text) {
    auto* edit = Find<QLineEdit>(dialog, field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    edit->insert(text); // as typed or pasted, umlauts included
}

// A shortcut as a person presses it: in the sheet, once it is the active window again after
// a box.
void Press(QWidget* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QWidget* focus = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
    QTest::keyClick(focus, key, modifiers);
}

varnholt::ui::Job ReadBack(const QString& path) {
    const varnholt::ui::JobReading reading = varnholt::ui::ReadJob(Contents(path));
    if (!reading.job) {
        qWarning() << reading.problem;
        return {};
    }
    return *reading.job;
}

} // namespace

class TestJobDocument : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        settings_ = {};
        chosen_.clear();
        starts_.clear();
        dialog_ =
            std::make_unique<MarkOutDialog>(varnholt::calc::MarkOutDimensions{12, 120, 1000, 7},
                                            QStringLiteral(","), settings_, nullptr);
        document_ = dialog_->findChild<JobDocument*>();
        QVERIFY(document_ != nullptr);
        document_->ChooseFilesWith([this](JobDocument::Choosing, const QString& start) {
            starts_ << start;
            return chosen_;
        });
        dialog_->show();
        QApplication::setActiveWindow(dialog_.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    }

    void cleanup() {
        dialog_.reset();
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Strg+S on a job of no file asks for a name, away from the working folder, writes every
    // entry, and puts the name in the title; an entry changed marks the title.
    void savesUnderANameAndShowsIt() {
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Anrissmaße"));
        QCOMPARE(Find<QPushButton>(dialog_.get(), "openButton")->text(),
                 QStringLiteral("&Öffnen…"));
        Find<QGroupBox>(dialog_.get(), "stairGroup")->setChecked(true);
        Type(dialog_.get(), "riseEdit", QStringLiteral("170"));
        Type(dialog_.get(), "goingEdit", QStringLiteral("290"));
        Type(dialog_.get(), "jobEdit", QStringLiteral("Tor 7 Müller"));
        chosen_ = folder_.filePath(QStringLiteral("tor.varnholt"));
        Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(starts_.size(), 1);
        QVERIFY(starts_.first() != QDir::currentPath());
        const varnholt::ui::Job saved = ReadBack(chosen_);
        QCOMPARE(saved.s, 12);
        QCOMPARE(saved.g, 1000);
        QVERIFY(saved.entries.stair);
        QCOMPARE(QString::fromStdString(saved.entries.rise), QStringLiteral("170"));
        QCOMPARE(QString::fromStdString(saved.entries.going), QStringLiteral("290"));
        QCOMPARE(saved.line, QStringLiteral("Tor 7 Müller"));
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Anrissmaße – tor.varnholt[*]"));
        QVERIFY(!dialog_->isWindowModified());

        Type(dialog_.get(), "goingEdit", QStringLiteral("280"));
        QVERIFY(dialog_->isWindowModified());
        // Strg+S now saves to the same file without asking for a name.
        Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(starts_.size(), 1);
        QCOMPARE(QString::fromStdString(ReadBack(chosen_).entries.going), QStringLiteral("280"));
        QVERIFY(!dialog_->isWindowModified());
    }

    // The railing run's page as it first shows is the run a file without one opens with.
    void aFreshRunPageIsTheFilesDefault() {
        const varnholt::ui::RunSettings defaults = varnholt::ui::RunDefaults();
        QCOMPARE(settings_.run.texts, defaults.texts);
        QCOMPARE(settings_.run.choices, defaults.choices);
        QCOMPARE(settings_.run.ticks, defaults.ticks);
    }

    // An entry, a choice and a tick of the run's page are the job's: each marks it changed,
    // is saved, and closing after one asks.
    void aRunEntryIsPartOfTheJob() {
        chosen_ = folder_.filePath(QStringLiteral("zug.varnholt"));
        Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!dialog_->isWindowModified());

        Type(dialog_.get(), "runLengthEdit", QStringLiteral("4200"));
        QVERIFY(dialog_->isWindowModified());
        Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!dialog_->isWindowModified());
        QCOMPARE(ReadBack(chosen_).run.texts.value(QStringLiteral("runLengthEdit")),
                 QStringLiteral("4200"));

        Find<QComboBox>(dialog_.get(), "materialCombo")->setCurrentIndex(2);
        QVERIFY(dialog_->isWindowModified());
        Find<QComboBox>(dialog_.get(), "materialCombo")->setCurrentIndex(0);
        QVERIFY(!dialog_->isWindowModified()); // back as saved
        Find<QGroupBox>(dialog_.get(), "handrailGroup")->setChecked(true);
        QVERIFY(dialog_->isWindowModified());

        const BoxAnswer box(QStringLiteral("&Speichern"));
        Find<QPushButton>(dialog_.get(), "closeButton")->click();
        QCOMPARE(box.seen().text,
                 QStringLiteral("Änderungen am Auftrag „zug.varnholt“ speichern?"));
        QVERIFY(!dialog_->isVisible());
        const varnholt::ui::Job saved = ReadBack(chosen_);
        QVERIFY(saved.run.ticks.value(QStringLiteral("handrailGroup")));
        QCOMPARE(saved.run.choices.value(QStringLiteral("materialCombo")), 0);
    }

    // A job of no file with only a run entry changed is asked about on closing.
    void aRunEntryOfNoFileIsAskedAbout() {
        Type(dialog_.get(), "runSpacingEdit", QStringLiteral("1200"));
        const BoxAnswer box(QStringLiteral("Abbrechen"));
        Find<QPushButton>(dialog_.get(), "closeButton")->click();
        QCOMPARE(box.seen().text, QStringLiteral("Änderungen am Auftrag „Unbenannt“ speichern?"));
        QVERIFY(dialog_->isVisible());
    }

    // Closing with unsaved changes asks; each answer does what it says.
    void closingWithChangesAsks_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("kerfInFile");
        QTest::newRow("Abbrechen stays") << QStringLiteral("Abbrechen") << false << "2";
        QTest::newRow("Verwerfen closes, the file as it was")
            << QStringLiteral("&Verwerfen") << true << "2";
        QTest::newRow("Speichern saves and closes") << QStringLiteral("&Speichern") << true << "3";
    }
    void closingWithChangesAsks() {
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(QString, kerfInFile);
        chosen_ = folder_.filePath(QStringLiteral("tor.varnholt"));
        Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);
        Type(dialog_.get(), "kerfEdit", QStringLiteral("3"));

        const BoxAnswer box(answer);
        Find<QPushButton>(dialog_.get(), "closeButton")->click();
        QVERIFY(box.seen().shown);
        QCOMPARE(box.seen().text,
                 QStringLiteral("Änderungen am Auftrag „tor.varnholt“ speichern?"));
        // In the order of the desktop's conventions.
        QCOMPARE(QSet<QString>(box.seen().buttons.begin(), box.seen().buttons.end()),
                 QSet<QString>({"&Speichern", "&Verwerfen", "Abbrechen"}));
        QCOMPARE(box.seen().buttons.size(), 3);
        QCOMPARE(box.seen().defaultButton, QStringLiteral("&Speichern"));
        QCOMPARE(dialog_->isVisible(), !closed);
        QCOMPARE(QString::fromStdString(ReadBack(chosen_).entries.kerf), kerfInFile);
    }

    // A job of no file is kept while the program runs, not beyond it: closing the sheet after
    // an entry asks, as „Unbenannt“; Verwerfen keeps the entries for the next opening, which,
    // left unchanged, closes without a question.
    void aJobOfNoFileIsAskedAboutOnClosing() {
        Type(dialog_.get(), "kerfEdit", QStringLiteral("3"));
        {
            const BoxAnswer box(QStringLiteral("Abbrechen"));
            Find<QPushButton>(dialog_.get(), "closeButton")->click();
            QCOMPARE(box.seen().text,
                     QStringLiteral("Änderungen am Auftrag „Unbenannt“ speichern?"));
            QVERIFY(dialog_->isVisible());
        }
        {
            const BoxAnswer box(QStringLiteral("&Verwerfen"));
            Find<QPushButton>(dialog_.get(), "closeButton")->click();
            QVERIFY(box.seen().shown);
            QVERIFY(!dialog_->isVisible());
        }
        QCOMPARE(QString::fromStdString(settings_.entries.kerf), QStringLiteral("3"));

        MarkOutDialog again(varnholt::calc::MarkOutDimensions{12, 120, 1000, 7},
                            QStringLiteral(","), settings_, nullptr);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        Find<QPushButton>(&again, "closeButton")->click();
        QVERIFY(!again.isVisible());
    }

    // A save that fails says why, in German, and the job stays open to be saved elsewhere.
    void aFailedSaveSaysWhyAndKeepsTheJob() {
        chosen_ = folder_.filePath(QStringLiteral("weg/tor.varnholt"));
        const BoxAnswer box(QStringLiteral("OK"));
        Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(box.seen().shown);
        QCOMPARE(box.seen().text,
                 QStringLiteral("Der Auftrag konnte nicht gespeichert werden: Die Datei oder der "
                                "Ordner existiert nicht."));
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Anrissmaße"));
        QVERIFY(dialog_->isVisible());
        chosen_ = folder_.filePath(QStringLiteral("tor.varnholt"));
        Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ReadBack(chosen_).s, 12);
    }

    // Another program saved the job's file since: saving asks before it overwrites that.
    void aFileReplacedByAnotherProgramIsNotOverwrittenSilently() {
        chosen_ = folder_.filePath(QStringLiteral("tor.varnholt"));
        Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);
        const QByteArray theirs = QByteArray(Contents(chosen_)).replace("\"2\"", "\"5\"");
        const QString other = folder_.filePath(QStringLiteral("other"));
        Write(other, theirs);
        QVERIFY(QFile::remove(chosen_));
        QVERIFY(QFile::rename(other, chosen_));
        Type(dialog_.get(), "kerfEdit", QStringLiteral("3"));
        {
            const BoxAnswer box(QStringLiteral("Abbrechen"));
            Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);
            QVERIFY(box.seen().text.startsWith(
                QStringLiteral("Die Datei „tor.varnholt“ wurde seit dem Öffnen oder Speichern")));
            QCOMPARE(Contents(chosen_), theirs);
        }
        const BoxAnswer box(QStringLiteral("Ü&berschreiben"));
        Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(box.seen().shown);
        QCOMPARE(QString::fromStdString(ReadBack(chosen_).entries.kerf), QStringLiteral("3"));
    }

    // Saving onto a symbolic link asks whether to replace the file it points to.
    void aLinkIsNotFollowedSilently() {
        const QString target = folder_.filePath(QStringLiteral("echt.varnholt"));
        Write(target, "nicht meins\n");
        chosen_ = folder_.filePath(QStringLiteral("link.varnholt"));
        QVERIFY(QFile::link(target, chosen_));
        {
            const BoxAnswer box(QStringLiteral("Abbrechen"));
            Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(box.seen().text,
                     QStringLiteral("„link.varnholt“ ist eine Verknüpfung auf „%1“. Den Auftrag "
                                    "dort speichern und die Datei, auf die sie zeigt, ersetzen?")
                         .arg(target));
            QCOMPARE(Contents(target), QByteArray("nicht meins\n"));
        }
        const BoxAnswer box(QStringLiteral("Ü&berschreiben"));
        Press(dialog_.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ReadBack(target).s, 12);
        QVERIFY(QFileInfo(chosen_).isSymLink());
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Anrissmaße – echt.varnholt[*]"));
    }

    // Opening another job would replace entries of no file: asked first, as „Unbenannt“.
    void openingOverEntriesOfNoFileAsks() {
        Type(dialog_.get(), "kerfEdit", QStringLiteral("3"));
        chosen_ = folder_.filePath(QStringLiteral("anderer.varnholt"));
        const BoxAnswer box(QStringLiteral("Abbrechen"));
        Press(dialog_.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(box.seen().text, QStringLiteral("Änderungen am Auftrag „Unbenannt“ speichern?"));
        QVERIFY(starts_.isEmpty()); // no file dialog after Abbrechen
        QVERIFY(dialog_->isVisible());
    }

    // A file that is no job is refused with its reason, without waiting for a FIFO or reading
    // a huge file; the sheet stays as it was.
    void aBadFileIsRefusedAndTheSheetStays_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("from a newer version")
            << "newer"
            << QStringLiteral("Der Auftrag stammt aus einer neueren Version von "
                              "Varnholt (Format-Version 2); diese Version liest "
                              "Aufträge bis Format-Version 1.");
        QTest::newRow("1 GB") << "huge"
                              << QStringLiteral("Die Datei ist größer als 1024 KB; so groß ist "
                                                "kein Auftrag.");
        QTest::newRow("a FIFO") << "fifo"
                                << QStringLiteral("Das ist keine gewöhnliche Datei (sondern etwa "
                                                  "eine Pipe oder ein Gerät).");
        QTest::newRow("no result") << "no result"
                                   << QStringLiteral("S, A und G des Auftrags ergeben keine "
                                                     "Stabaufteilung: ");
    }
    void aBadFileIsRefusedAndTheSheetStays() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        Type(dialog_.get(), "kerfEdit", QStringLiteral("3"));
        chosen_ = folder_.filePath(QStringLiteral("kaputt.varnholt"));
        QFile::remove(chosen_); // the previous row's
        if (kind == "newer") {
            Write(chosen_, "{\"format\": \"varnholt-job\", \"version\": 2}");
        } else if (kind == "huge") {
            QFile huge(chosen_);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(qint64(1) << 30)); // sparse: takes no room on the disk
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(chosen_).constData(), 0600), 0);
        } else {
            Write(chosen_, varnholt::ui::WriteJob(varnholt::ui::Job{12, 2000, 1000, {}, {}}));
        }
        // The question about the entries first, then the refusal: its answer waits for it.
        BoxAnswer discard(QStringLiteral("&Verwerfen"));
        std::optional<BoxAnswer> refusal;
        discard.OnSeen([&](const varnholt::testsupport::SeenBox&) { refusal.emplace("OK"); });
        Press(dialog_.get(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(discard.seen().shown);
        QVERIFY(refusal.has_value());
        QVERIFY2(refusal->seen().text.startsWith(
                     "Der Auftrag „kaputt.varnholt“ lässt sich nicht öffnen: " + reason),
                 qPrintable(refusal->seen().text));
        QVERIFY(dialog_->isVisible());
        QCOMPARE(Find<QLineEdit>(dialog_.get(), "kerfEdit")->text(), QStringLiteral("3"));
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Anrissmaße"));
    }

private:
    QTemporaryDir folder_;
    varnholt::ui::SheetSettings settings_;
    std::unique_ptr<MarkOutDialog> dialog_;
    JobDocument* document_ = nullptr;
    QString chosen_;
    QStringList starts_;
};

// Opening a job from the main window's sheet and at the start: the job's S, A and G give the
// result, and the sheet shows its entries.
class TestJobOpening : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        windows_ = std::make_unique<ProgramWindows>(false);
        QVERIFY(ProgramWindows::ShowMainWindow());
        // The going of 0 is kept as typed, though the sheet refuses it.
        path_ = folder_.filePath(QStringLiteral("hof.varnholt"));
        Write(path_, "{\"format\": \"varnholt-job\", \"version\": 1, \"job\": \"Hof\\tSüd\",\n"
                     " \"result\": {\"S\": 14, \"A\": 100, \"G\": 1500},\n"
                     " \"sheet\": {\"measureFrom\": \"leftPost\", \"referenceEdge\": \"inner\",\n"
                     " \"postWidth\": \"\", \"stair\": false, \"rise\": \"\", \"going\": \"0\",\n"
                     " \"cutList\": true, \"height\": \"900\", \"fields\": \"1\", \"profile\": "
                     "\"square\",\n \"flatThickness\": \"\", \"stockLength\": \"6000\", \"kerf\": "
                     "\"2\"}}\n");
    }

    void cleanup() {
        windows_.reset();
        VARNHOLT_VERIFY_NO_WINDOW_LEFT();
    }

    void openingInTheSheetBringsTheJobsResult() {
        Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1")->setText(QStringLiteral("12"));
        Find<varnholt::toolkit::DigitEdit>(Form1, "Edit2")->setText(QStringLiteral("120"));
        Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3")->setText(QStringLiteral("1000"));
        QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox1"), Qt::LeftButton);
        QStringList seen;
        WhenModal<MarkOutDialog> first([&](MarkOutDialog* dialog) {
            seen << dialog->windowTitle();
            dialog->findChild<JobDocument*>()->ChooseFilesWith(
                [this](JobDocument::Choosing, const QString&) { return path_; });
            Press(dialog, Qt::Key_O, Qt::ControlModifier);
        });
        std::unique_ptr<WhenModal<MarkOutDialog>> second;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(first.done());
            second = std::make_unique<WhenModal<MarkOutDialog>>([&](MarkOutDialog* dialog) {
                seen << dialog->windowTitle() << Find<QLineEdit>(dialog, "heightEdit")->text()
                     << Find<QLineEdit>(dialog, "jobEdit")->text()
                     << dialog->Content().summary.value(0).value;
                // Its tab cannot split the copied line.
                Find<QPushButton>(dialog, "copyButton")->click();
                seen << QGuiApplication::clipboard()->text().section(u'\n', 1, 1);
                dialog->reject();
            });
        });
        Form1->findChild<QAction*>(QStringLiteral("MenuItem19"))->trigger();
        QCOMPARE(seen, QStringList({"Anrissmaße", "Anrissmaße – hof.varnholt[*]", "900", "Hof\tSüd",
                                    "14", "Auftrag\tHof Süd"}));
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1")->text(), QStringLiteral("14"));
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3")->text(),
                 QStringLiteral("1500"));
    }

    void openingAtTheStartShowsTheSheet() {
        QStringList seen;
        WhenModal<MarkOutDialog> sheet([&](MarkOutDialog* dialog) {
            // Written before jobs held the run: the run's page as it first shows, unchanged.
            seen << dialog->windowTitle() << Find<QLineEdit>(dialog, "goingEdit")->text()
                 << Find<QLineEdit>(dialog, "runLengthEdit")->text()
                 << QString::number(dialog->isWindowModified());
            dialog->reject();
        });
        Form1->OpenJobAtStart(path_);
        QTRY_VERIFY(sheet.done());
        QCOMPARE(seen, QStringList({"Anrissmaße – hof.varnholt[*]", "0", "3600", "0"}));
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit2")->text(), QStringLiteral("100"));
    }

    // A job's run fills the run's page, stock rows included, and the job opens unchanged.
    void openingFillsTheRunPage() {
        varnholt::ui::Job job{14, 100, 1500, {}, QStringLiteral("Hof")};
        job.run.texts[QStringLiteral("runLengthEdit")] = QStringLiteral("2500");
        job.run.choices[QStringLiteral("materialCombo")] = 2;
        job.run.ticks[QStringLiteral("handrailGroup")] = true;
        job.run.stock["Vierkantrohr 60×60×3"] = {"6500", "3"};
        Write(path_, varnholt::ui::WriteJob(job));
        QStringList seen;
        WhenModal<MarkOutDialog> sheet([&](MarkOutDialog* dialog) {
            seen << Find<QLineEdit>(dialog, "runLengthEdit")->text()
                 << Find<QComboBox>(dialog, "materialCombo")->currentText()
                 << QString::number(Find<QGroupBox>(dialog, "handrailGroup")->isChecked());
            for (const QLineEdit* edit :
                 Find<QGroupBox>(dialog, "stockGroup")->findChildren<QLineEdit*>()) {
                if (edit->accessibleName().contains(QStringLiteral("Vierkantrohr 60×60×3"))) {
                    seen << edit->text();
                }
            }
            seen << QString::number(dialog->isWindowModified());
            dialog->reject();
        });
        Form1->OpenJobAtStart(path_);
        QTRY_VERIFY(sheet.done());
        QCOMPARE(seen, QStringList({"2500", "Aluminium", "1", "6500", "3", "0"}));
    }

    void aJobWithoutAResultIsRefusedAtTheStart() {
        Write(path_, varnholt::ui::WriteJob(varnholt::ui::Job{12, 2000, 1000, {}, {}}));
        const BoxAnswer box(QStringLiteral("OK"));
        Form1->OpenJobAtStart(path_);
        QTRY_VERIFY(box.seen().shown);
        QVERIFY2(box.seen().text.startsWith(QStringLiteral(
                     "Der Auftrag „hof.varnholt“ lässt sich nicht öffnen: S, A und G des "
                     "Auftrags ergeben keine Stabaufteilung: ")),
                 qPrintable(box.seen().text));
    }

private:
    QTemporaryDir folder_;
    std::unique_ptr<ProgramWindows> windows_;
    QString path_;
};

int main(int argc, char** argv) {
    varnholt::toolkit::Application::SetTitle(QStringLiteral("Varnholt"));
    varnholt::toolkit::Application application(argc, argv);
    TestJobDocument document;
    TestJobOpening opening;
    return QTest::qExec(&document, argc, argv) | QTest::qExec(&opening, argc, argv);
}

#include "test_jobdocument.moc"
