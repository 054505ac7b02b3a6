// Compares the pictures the tool draws now with those committed beside the pages, so that a
// change to the tool cannot leave stale pictures in the checkout.
#include <QDir>
#include <QImage>
#include <QTest>

namespace {

// Compares two folders of PNG files in both directions. One data row per drawn file looks for an
// equal picture of the same name among the committed ones, and a separate test looks for committed
// files that were not drawn.
const QDir drawnDir(QStringLiteral(VARNHOLT_DRAWN_PICTURES_DIR));
const QDir committedDir(QStringLiteral(VARNHOLT_PAGES_DIR "/infos"));

QStringList pngFiles(const QDir& dir) {
    return dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

} // namespace

class PagePicturesTest : public QObject {
    Q_OBJECT

private slots:
    void committedPictureMatchesTheTool_data();
    void committedPictureMatchesTheTool();
    void everyCommittedPictureComesFromTheTool();
};

void PagePicturesTest::committedPictureMatchesTheTool_data() {
    QTest::addColumn<QString>("fileName");
    const QStringList drawn = pngFiles(drawnDir);
    for (const QString& fileName : drawn)
        QTest::newRow(qPrintable(fileName)) << fileName;
    // The empty name makes the test fail with the folder's path, so an empty folder cannot pass
    // unnoticed.
    if (drawn.isEmpty())
        QTest::newRow("the tool drew nothing") << QString();
}

void PagePicturesTest::committedPictureMatchesTheTool() {
    QFETCH(QString, fileName);
    QVERIFY2(!fileName.isEmpty(), qPrintable(drawnDir.path()));
    // QImage equality also compares pixel formats, so both sides are converted to one format and
    // only size and pixels decide.
    const QImage drawn = QImage(drawnDir.filePath(fileName)).convertToFormat(QImage::Format_ARGB32);
    const QImage committed =
        QImage(committedDir.filePath(fileName)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!committed.isNull(), "not committed; run the page_pictures target");
    QCOMPARE(committed, drawn);
}

// The rows start from the drawn files and would miss a committed picture that has no drawn
// counterpart.
void PagePicturesTest::everyCommittedPictureComesFromTheTool() {
    QStringList strays;
    const QStringList drawn = pngFiles(drawnDir);
    for (const QString& fileName : pngFiles(committedDir))
        if (!drawn.contains(fileName))
            strays.append(fileName);
    QCOMPARE(strays, QStringList());
}

QTEST_GUILESS_MAIN(PagePicturesTest)
#include "test_pagepictures.moc"
