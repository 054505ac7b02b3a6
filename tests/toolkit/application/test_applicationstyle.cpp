// The application's style: Qt's own look, the menu bar's arrows Qt's own too, without loading
// every picture format plugin for them while no arrow is shown.
#include "tests/support/testmain.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

namespace {

// Whether a picture format plugin has been loaded into this process.
bool PicturePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

class TestApplicationStyle : public QObject {
    Q_OBJECT

private slots:
    // Runs first, before anything else in this process could have read a picture.
    void aMenuBarLoadsNoPicturePlugin() {
        QVERIFY(!PicturePluginLoaded());
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Datei"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!PicturePluginLoaded());
    }

    void arrowsAreQtsOwn_data() {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("direction");
        QTest::newRow("horizontal")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << int(Qt::LeftToRight);
        QTest::newRow("horizontal right to left")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << int(Qt::RightToLeft);
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton)
                                  << int(Qt::LeftToRight);
        QTest::newRow("another icon") << int(QStyle::SP_MessageBoxWarning) << int(Qt::LeftToRight);
    }
    void arrowsAreQtsOwn() {
        QFETCH(int, icon);
        QFETCH(int, direction);
        const auto standard = static_cast<QStyle::StandardPixmap>(icon);
        QStyleOption option;
        option.direction = static_cast<Qt::LayoutDirection>(direction);
        const auto* style = dynamic_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(style != nullptr);
        const std::unique_ptr<QStyle> qts(QStyleFactory::create(style->baseStyle()->name()));
        QVERIFY(qts != nullptr);
        const QIcon expected = qts->standardIcon(standard, &option);
        const QIcon shown = QApplication::style()->standardIcon(standard, &option);
        QVERIFY(!expected.availableSizes().isEmpty());
        QCOMPARE(shown.availableSizes(), expected.availableSizes());
        for (const QSize& size : expected.availableSizes()) {
            QCOMPARE(shown.pixmap(size).toImage(), expected.pixmap(size).toImage());
        }
    }
};

VARNHOLT_TEST_MAIN(TestApplicationStyle)
#include "test_applicationstyle.moc"
