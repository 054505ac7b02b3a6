// Which locale governs numbers, and the separators it gives.
#include "tests/support/testmain.h"
#include "toolkit/application/application.h"
#include "toolkit/application/regional.h"

#include <QEvent>
#include <cstdlib>
#include <map>
#include <string>

using varnholt::toolkit::NumberSeparators;

// Follows the locale from its name to its use: which environment variable supplies the name, which
// separators a name gives, and when the application reads them again. The first two take their
// input as arguments and leave the process environment alone; only the last changes it.
class TestRegional : public QObject {
    Q_OBJECT

private slots:
    // The order is LC_ALL, LC_NUMERIC, LANG, and the first that is set and not empty wins. The
    // variables set in a row differ from one another, so picking the wrong one shows. In the last
    // row the empty LC_NUMERIC is passed over too, which leaves "C".
    void numericLocaleName_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcNumeric");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("expected");
        // "-" stands for a variable that is not set.
        QTest::newRow("LC_ALL wins") << "de_DE.UTF-8"
                                     << "en_US.UTF-8"
                                     << "fr_FR.UTF-8"
                                     << "de_DE.UTF-8";
        QTest::newRow("LC_NUMERIC when LC_ALL is unset") << "-"
                                                         << "de_DE.UTF-8"
                                                         << "en_US.UTF-8"
                                                         << "de_DE.UTF-8";
        QTest::newRow("an empty LC_ALL counts as unset") << ""
                                                         << "de_DE.UTF-8"
                                                         << "en_US.UTF-8"
                                                         << "de_DE.UTF-8";
        QTest::newRow("LANG last") << "-"
                                   << "-"
                                   << "de_DE.UTF-8"
                                   << "de_DE.UTF-8";
        QTest::newRow("nothing set gives C") << "-"
                                             << ""
                                             << "-"
                                             << "C";
    }
    void numericLocaleName() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcNumeric);
        QFETCH(QString, lang);
        QFETCH(QString, expected);
        const std::map<std::string, std::string> environment = {
            {"LC_ALL", lcAll.toStdString()},
            {"LC_NUMERIC", lcNumeric.toStdString()},
            {"LANG", lang.toStdString()}};
        // Answers as getenv does, with a null pointer for an unset variable. The pointers lead
        // into the map, which outlives the call. Asking for a name other than these three makes
        // at() throw.
        const auto lookup = [&](const char* name) -> const char* {
            const std::string& value = environment.at(name);
            return value == "-" ? nullptr : value.c_str();
        };
        QCOMPARE(QString::fromStdString(varnholt::toolkit::NumericLocaleName(lookup)), expected);
    }

    // The names Qt's own locale tables map are not restated here: only what the program adds,
    // its fallback, and a separator that takes more than one byte in UTF-8.
    void separators_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("thousands");
        // clang-format off
        QTest::newRow("German") << "de_DE.UTF-8" << "," << ".";
        QTest::newRow("C") << "C" << "." << ",";
        // U+202F takes three bytes in UTF-8, so code that kept a separator in a single char would
        // fail this row.
        QTest::newRow("French groups with a narrow no-break space") << "fr_FR.UTF-8" << "," << QString(QChar(0x202F));
        QTest::newRow("an unknown name falls back to C") << "xx_YY" << "." << ",";
        // clang-format on
    }
    void separators() {
        QFETCH(QString, locale);
        QFETCH(QString, decimal);
        QFETCH(QString, thousands);
        const NumberSeparators separators =
            varnholt::toolkit::SeparatorsOfLocale(locale.toStdString());
        QCOMPARE(QString::fromStdString(separators.decimal), decimal);
        QCOMPARE(QString::fromStdString(separators.thousands), thousands);
    }

    // The application reads them at start and again when the locale is announced as changed.
    void rereadOnLocaleChange() {
        auto* application = varnholt::toolkit::Application::Instance();
        // Holds when the tests are started under a locale with a decimal point, as the application
        // has read its separators before the first case runs.
        QCOMPARE(QString::fromStdString(application->Separators().decimal), QStringLiteral("."));
        // LC_ALL outranks the other two variables, so this takes effect whatever they hold.
        qputenv("LC_ALL", "de_DE.UTF-8");
        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers at once, without the event loop, so the new values can be checked
        // straight away. The variable is already removed by then: the comma must come from what
        // the application stored at the event.
        QCoreApplication::sendEvent(application, &change);
        qunsetenv("LC_ALL");
        QCOMPARE(QString::fromStdString(application->Separators().decimal), QStringLiteral(","));
        QCOMPARE(QString::fromStdString(application->Separators().thousands), QStringLiteral("."));
        // With the variable gone, a second announcement brings the point back, which also leaves
        // the application as it was for whatever runs after this case.
        QCoreApplication::sendEvent(application, &change);
        QCOMPARE(QString::fromStdString(application->Separators().decimal), QStringLiteral("."));
    }
};

// Creates the application before the test object, so Instance() has an object to return in
// rereadOnLocaleChange.
VARNHOLT_TEST_MAIN(TestRegional)

#include "test_regional.moc"
