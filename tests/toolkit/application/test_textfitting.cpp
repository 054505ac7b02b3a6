// Fitting a layout's texts to the faces installed here: a widget tree built by hand with the
// layout's properties, fitted, and judged by what its texts need.
#include "tests/support/testmain.h"
#include "toolkit/application/textfitting.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

using varnholt::toolkit::FitTexts;

namespace {

const QString kMissingFace = QStringLiteral("@No Such Face Anywhere");

// A label as the layout describes it: its designed box and, where given, its face, its
// character height and whether it takes the size of its text.
QLabel* AddLabel(QWidget& root, const QString& text, const QRect& box, const QString& face = {},
                 int pixelHeight = 0, bool sizedToText = false, bool bold = false) {
    auto* label = new QLabel(text, &root);
    label->setGeometry(box);
    if (!face.isEmpty()) {
        QFont font = label->font();
        font.setFamilies({face});
        font.setBold(bold);
        label->setFont(font);
        label->setProperty("fontPixelHeight", pixelHeight);
    }
    if (sizedToText) {
        label->setProperty("autoSize", true);
    }
    return label;
}

QString ApplicationFace() {
    return QFontInfo(QApplication::font()).family();
}

int Baseline(const QLabel* label) {
    return label->y() + label->fontMetrics().ascent();
}

} // namespace

class TestTextFitting : public QObject {
    Q_OBJECT

private slots:
    void installedFaceKeepsItsFont() {
        QWidget root;
        QLabel* label = AddLabel(root, QStringLiteral("Varnholt"), QRect(8, 16, 448, 48),
                                 ApplicationFace(), 30);
        FitTexts(root);
        QCOMPARE(label->font().families().value(0), ApplicationFace());
        QCOMPARE(label->font().pixelSize(), 30);
        QVERIFY(!label->property("designedFamily").isValid());
        QCOMPARE(label->geometry(), QRect(8, 16, 448, 48));
    }

    // A missing face gives way to the application's, as large as the designed box allows.
    void missingFaceGivesWay_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("largest"); // the largest size the fitted font may have
        QTest::addColumn<int>("smallest");
        // clang-format off
        QTest::newRow("a short text keeps the designed size") << "mm" << QSize(100, 40) << false << 16 << 16;
        QTest::newRow("a bold short text keeps it too") << "(S)" << QSize(100, 40) << true << 16 << 16;
        QTest::newRow("a long text is set smaller") << "Innenmaß Ramen" << QSize(60, 20) << false << 15 << 6;
        QTest::newRow("a long bold text is set smaller") << "Innenmaß Ramen" << QSize(60, 20) << true << 15 << 6;
        QTest::newRow("a box too low is filled in height") << "mm" << QSize(100, 10) << false << 10 << 9;
        QTest::newRow("a text that can never fit stops at 6 px") << "Stababstand Stababstand Stababstand" << QSize(10, 20) << false << 6 << 6;
        // clang-format on
    }
    void missingFaceGivesWay() {
        QFETCH(QString, text);
        QFETCH(QSize, box);
        QFETCH(bool, bold);
        QFETCH(int, largest);
        QFETCH(int, smallest);
        QVERIFY(!QFontDatabase::hasFamily(kMissingFace));
        QWidget root;
        QLabel* label =
            AddLabel(root, text, QRect(QPoint(8, 272), box), kMissingFace, 16, false, bold);
        FitTexts(root);
        QCOMPARE(label->property("designedFamily").toString(), kMissingFace);
        QCOMPARE(label->font().families().value(0), ApplicationFace());
        QCOMPARE(label->font().bold(), bold);
        const int size = label->font().pixelSize();
        QVERIFY2(size >= smallest && size <= largest, qPrintable(QString::number(size)));
        if (size > 6) {
            QVERIFY2(label->sizeHint().width() <= box.width(),
                     qPrintable(QString::number(label->sizeHint().width())));
        }
        // The largest size that fits: one pixel more would not.
        if (size < 16) {
            QLabel larger(text);
            QFont font = label->font();
            font.setPixelSize(size + 1);
            larger.setFont(font);
            QVERIFY(larger.sizeHint().width() > box.width() ||
                    QFontInfo(font).pixelSize() > box.height());
        }
        // Not sized to its text: the designed box stays.
        QCOMPARE(label->geometry(), QRect(QPoint(8, 272), box));
    }

    // Texts that shared a designed font keep looking alike: one size for all, the one that
    // fits the narrowest.
    void textsOfOneFontShareASize() {
        QWidget root;
        QLabel* roomy =
            AddLabel(root, QStringLiteral("mm"), QRect(8, 8, 200, 40), kMissingFace, 16);
        QLabel* narrow =
            AddLabel(root, QStringLiteral("Stababstand"), QRect(8, 60, 50, 40), kMissingFace, 16);
        QLabel* other =
            AddLabel(root, QStringLiteral("mm"), QRect(8, 120, 200, 40), kMissingFace, 20);
        FitTexts(root);
        QVERIFY2(narrow->font().pixelSize() < 16,
                 qPrintable(QString::number(narrow->font().pixelSize())));
        QVERIFY(narrow->sizeHint().width() <= 50);
        QCOMPARE(roomy->font(), narrow->font());
        QCOMPARE(other->font().pixelSize(), 20);
    }

    // Buttons and labels in the window's font: left alone where their text fits, set smaller
    // where it does not, with room for the button's frame.
    void windowFontShrinksOnlyWhereNeeded_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<bool>("fits");
        QTest::newRow("a text that fits") << "Berechnen" << QSize(200, 25) << true;
        QTest::newRow("a text too wide") << "Felder löschen" << QSize(64, 25) << false;
    }
    void windowFontShrinksOnlyWhereNeeded() {
        QFETCH(QString, text);
        QFETCH(QSize, box);
        QFETCH(bool, fits);
        QWidget root;
        auto* button = new QPushButton(text, &root);
        button->setGeometry(QRect(QPoint(8, 400), box));
        const QFont before = button->font();
        FitTexts(root);
        if (fits) {
            QCOMPARE(button->font(), before);
        } else {
            QVERIFY(button->font().pixelSize() < QFontInfo(before).pixelSize());
            QCOMPARE(button->font().families(), before.families());
        }
        QVERIFY2(button->fontMetrics().horizontalAdvance(text) + 8 <= box.width(),
                 qPrintable(QString::number(button->fontMetrics().horizontalAdvance(text))));
        QCOMPARE(button->geometry(), QRect(QPoint(8, 400), box));
    }

    // Labels sized to their text keep their left edge; those whose designed tops lie close
    // together stand on one baseline, the lowest of their own; a row further down on its own.
    void rowsStandOnOneBaseline() {
        QWidget root;
        QLabel* small = AddLabel(root, QStringLiteral("Stabstärke"), QRect(8, 272, 62, 18),
                                 kMissingFace, 13, true);
        QLabel* bold = AddLabel(root, QStringLiteral("(S)"), QRect(80, 272, 22, 22), kMissingFace,
                                16, true, true);
        QLabel* lower = AddLabel(root, QStringLiteral("mm"), QRect(224, 275, 24, 19),
                                 ApplicationFace(), 13, true);
        QLabel* nextRow = AddLabel(root, QStringLiteral("Innenmaß Ramen"), QRect(8, 296, 92, 18),
                                   kMissingFace, 13, true);
        FitTexts(root);
        const int baseline =
            std::max({272 + small->fontMetrics().ascent(), 272 + bold->fontMetrics().ascent(),
                      275 + lower->fontMetrics().ascent()});
        for (const QLabel* label : {small, bold, lower}) {
            QCOMPARE(Baseline(label), baseline);
            QCOMPARE(label->size(), label->sizeHint());
        }
        QCOMPARE(small->x(), 8);
        QCOMPARE(bold->x(), 80);
        QCOMPARE(lower->x(), 224);
        QCOMPARE(nextRow->pos(), QPoint(8, 296));
        QCOMPARE(nextRow->size(), nextRow->sizeHint());
    }

    // A picture has no text to fit.
    void pictureIsLeftAlone() {
        QWidget root;
        auto* picture = new QLabel(&root);
        QPixmap pixels(40, 20);
        pixels.fill(Qt::white);
        picture->setPixmap(pixels);
        picture->setGeometry(8, 64, 10, 10);
        const QFont before = picture->font();
        FitTexts(root);
        QCOMPARE(picture->font(), before);
        QCOMPARE(picture->geometry(), QRect(8, 64, 10, 10));
    }
};

VARNHOLT_TEST_MAIN(TestTextFitting)
#include "test_textfitting.moc"
