// The picture loader with tiny pictures written by the test into a temporary working directory.
#include "tests/support/lockholder.h"
#include "toolkit/base/failure.h"
#include "toolkit/widgets/pictureloader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

using varnholt::testsupport::Lock;
using varnholt::testsupport::LockHolder;
using varnholt::toolkit::Failure;
using varnholt::toolkit::LoadPictureFile;
using varnholt::toolkit::PagePictures;
using varnholt::toolkit::TFailureKind;

// Lets TFailureKind travel in a QVariant, which the column "kind" needs. The macro has to stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(varnholt::toolkit::TFailureKind)

namespace {

// The smallest GIF: one pixel. Qt writes no GIF files.
const QByteArray kOnePixelGif = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c000000000100010000020144003b");

// The file is closed when the function returns, so its content is on disk for whoever opens it
// next. A relative path leads into the temporary directory that initTestCase() makes current.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// The format is passed separately and not taken from the name, which allows files whose extension
// is missing or contradicts their content.
void WritePicture(const QString& path, const char* format, QSize size = QSize(16, 16)) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY2(picture.save(path, format), qPrintable(path));
}

// A PNG of 113 bytes whose header promises 30000 × 30000 pixels of colour.
const QByteArray kPromisingPng = QByteArray::fromHex(
    "89504e470d0a1a0a0000000d4948445200007530000075300802000000e9456fed0000000b49444154789c63"
    "60800100000a00017f80745e0000000049454e44ae426082");

// Turns either outcome into a text, "geladen" or the message of the Failure, so a test can state
// what it expects of a load in one line.
QString Loaded(PagePictures& pictures, const char* address) {
    try {
        pictures.Load(address);
        return QStringLiteral("geladen");
    } catch (const Failure& failure) {
        return QString::fromStdString(failure.message());
    }
}

} // namespace

// initTestCase() runs once, before the tests, and fills one directory they all share. Tests that
// need further pictures write them there under names of their own.
class PictureLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsByExtension_data();
    void loadsByExtension();
    void reportsFailures_data();
    void reportsFailures();
    void exclusiveLockOfAnotherProcessStopsTheOpen();
    void sharedLockOfAnotherProcessLetsItOpen();
    void elementsNamingOneFileShareItsImage();
    void thePixmapOfAPictureSharesItsPixels_data();
    void thePixmapOfAPictureSharesItsPixels();
    void eachElementStillOpensItsFile();
    void picturesOfAPageKeepToABudget();

private:
    QTemporaryDir workingDirectory_;
};

void PictureLoaderTest::initTestCase() {
    QVERIFY(workingDirectory_.isValid());
    // The addresses in the tests are relative and are looked up from here, so this must come
    // before anything is written or loaded.
    QVERIFY(QDir::setCurrent(workingDirectory_.path()));
    QVERIFY(QDir().mkdir("infos"));
    for (const char* format :
         {"png", "xpm", "bmp", "cur", "ico", "icns", "jpeg", "tiff", "pbm", "pgm", "ppm"})
        WritePicture(QString("bild.%1").arg(format), format);
    WritePicture("bild.jpg", "jpeg");
    WritePicture("bild.jpe", "jpeg");
    WritePicture("bild.JFIF", "jpeg");
    WritePicture("bild.tif", "tiff");
    // Where file names are case-sensitive this is a second file beside "bild.png", with the same
    // pixels. elementsNamingOneFileShareItsImage() needs both.
    WritePicture("BILD.PNG", "png");
    WritePicture("ohne", "png");
    WritePicture("infos/bild.png", "png");
    WritePicture("mit Leer \u00e4 %20.png", "png");
    // PNG content under a JPEG extension, and below it a WebP picture with no extension: both
    // could be decoded by content, but the loader is expected to refuse them.
    WritePicture("png-als.jpe", "png");
    WritePicture("webp-ohne", "webp");
    WritePicture("bild.webp", "webp");
    WriteFile("bild.gif", kOnePixelGif);
    // The signature is that of a PNG, so name and first bytes agree and the failure comes only
    // from reading the rest.
    WriteFile("kaputt.png", "\x89PNG\r\n\x1a\nnot really a picture");
    WriteFile("text-ohne", "Hallo");
    WriteFile("leer.bmp", "");
    // 64 GiB of nothing, sparse on disk: more than could be held in memory.
    for (const char* huge : {"riesig.png", "riesig-ohne"}) {
        QFile file(huge);
        // The cast comes before the shift because 64 << 30 does not fit into an int. Resizing sets
        // the length without writing any data.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(64) << 30));
    }
}

void PictureLoaderTest::loadsByExtension_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QSize>("size");

    const QSize s(16, 16);
    QTest::newRow("PNG") << "bild.png" << s;
    QTest::newRow("X pixmap") << "bild.xpm" << s;
    QTest::newRow("Windows bitmap") << "bild.bmp" << s;
    QTest::newRow("Windows cursor") << "bild.cur" << s;
    QTest::newRow("Windows icon") << "bild.ico" << s;
    QTest::newRow("Apple icon") << "bild.icns" << s;
    QTest::newRow("JPEG as jpeg") << "bild.jpeg" << s;
    QTest::newRow("JPEG as jpg") << "bild.jpg" << s;
    QTest::newRow("JPEG as jpe") << "bild.jpe" << s;
    QTest::newRow("JPEG as JFIF in capitals") << "bild.JFIF" << s;
    QTest::newRow("TIFF as tif") << "bild.tif" << s;
    QTest::newRow("TIFF as tiff") << "bild.tiff" << s;
    QTest::newRow("GIF") << "bild.gif" << QSize(1, 1);
    QTest::newRow("portable bitmap") << "bild.pbm" << s;
    QTest::newRow("portable graymap") << "bild.pgm" << s;
    QTest::newRow("portable pixmap") << "bild.ppm" << s;
    QTest::newRow("extension in capitals") << "BILD.PNG" << s;
    QTest::newRow("no extension: by content") << "ohne" << s;
    QTest::newRow("backslash into the folder") << "infos\\bild.png" << s;
    QTest::newRow("slash into the folder") << "infos/bild.png" << s;
    QTest::newRow("blank, umlaut and %20 kept") << "mit Leer \u00e4 %20.png" << s;
    // The directory is known only at run time. Its slashes become backslashes, so an absolute
    // address is tested with the other separator as well.
    QTest::newRow("absolute name")
        << QDir::current().absoluteFilePath("bild.png").replace('/', '\\') << s;
}

void PictureLoaderTest::loadsByExtension() {
    QFETCH(QString, address);
    QFETCH(QSize, size);
    try {
        const QImage picture = LoadPictureFile(address.toStdString());
        QCOMPARE(picture.size(), size);
    } catch (const Failure& failure) {
        QFAIL(failure.what());
    }
}

void PictureLoaderTest::reportsFailures_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<TFailureKind>("kind");
    QTest::addColumn<QString>("message");

    constexpr auto kOpen = TFailureKind::EFOpenError;
    constexpr auto kGraphic = TFailureKind::EInvalidGraphic;
    // clang-format off
    QTest::newRow("missing file") << "fehlt.png" << kOpen << "Unable to open file \"fehlt.png\"";
    // Two things are wrong with this address, its extension and the absent file. The expected
    // message settles the order: the file is opened before the extension is judged.
    QTest::newRow("missing file, unknown extension: the open comes first") << "fehlt.webp" << kOpen << "Unable to open file \"fehlt.webp\"";
    QTest::newRow("address kept as written in the message") << "infos\\fehlt \u00e4.png" << kOpen << "Unable to open file \"infos\\fehlt \u00e4.png\"";
    // "bild.png" does exist, so the load would succeed if the prefix were removed.
    QTest::newRow("file: prefix is no scheme") << "file:bild.png" << kOpen << "Unable to open file \"file:bild.png\"";
    QTest::newRow("bare name is not looked for in the folder") << "bild-nur-in-infos.png" << kOpen << "Unable to open file \"bild-nur-in-infos.png\"";
    QTest::newRow("folder") << "infos" << kOpen << "Unable to open file \"infos\"";
    QTest::newRow("empty address") << "" << kOpen << "Unable to open file \"\"";
    // The lengths count the NUL: 8 + 1 + 4 = 13 for the name, and 21 characters before it and one
    // quotation mark after it make 35. A name cut at the NUL would be "bild.png", which exists and
    // would load.
    QTest::newRow("a NUL does not cut the name short") << QString::fromUtf8("bild.png\0.gif", 13) << kOpen << QString::fromUtf8("Unable to open file \"bild.png\0.gif\"", 35);
    // The file is a proper WebP picture; it is turned down for its extension alone.
    QTest::newRow("extension outside the table") << "bild.webp" << kGraphic << "Unknown picture extension";
    QTest::newRow("no extension, no picture") << "text-ohne" << kGraphic << "Unknown picture format";
    QTest::newRow("no extension, format outside the table") << "webp-ohne" << kGraphic << "Unknown picture format";
    QTest::newRow("damaged content") << "kaputt.png" << kGraphic << "Unable to read image data";
    QTest::newRow("empty file") << "leer.bmp" << kGraphic << "Unable to read image data";
    QTest::newRow("content of another format is not guessed") << "png-als.jpe" << kGraphic << "Unable to read image data";
    // At 64 GiB the loader cannot first read the file into memory; it must give up at the
    // beginning, where there are only zeros.
    QTest::newRow("huge file without a picture") << "riesig.png" << kGraphic << "Unable to read image data";
    QTest::newRow("huge file without a picture, no extension") << "riesig-ohne" << kGraphic << "Unknown picture format";
    // clang-format on
}

void PictureLoaderTest::reportsFailures() {
    QFETCH(QString, address);
    QFETCH(TFailureKind, kind);
    QFETCH(QString, message);
    try {
        LoadPictureFile(address.toStdString());
        QFAIL("loaded");
    } catch (const Failure& failure) {
        QCOMPARE(failure.kind(), kind);
        QCOMPARE(QString::fromStdString(failure.message()), message);
    }
}

void PictureLoaderTest::exclusiveLockOfAnotherProcessStopsTheOpen() {
    LockHolder holder("bild.png", Lock::Exclusive);
    // Checked first, since without the lock the load below would simply succeed and the failure
    // would point at the loader.
    QVERIFY(holder.Locked());
    try {
        LoadPictureFile("bild.png");
        QFAIL("loaded");
    } catch (const Failure& failure) {
        QCOMPARE(QString::fromStdString(failure.message()), "Unable to open file \"bild.png\"");
    }
}

void PictureLoaderTest::sharedLockOfAnotherProcessLetsItOpen() {
    LockHolder holder("bild.png", Lock::Shared);
    QVERIFY(holder.Locked());
    QCOMPARE(LoadPictureFile("bild.png").size(), QSize(16, 16));
}

void PictureLoaderTest::elementsNamingOneFileShareItsImage() {
    PagePictures pictures;
    const QImage first = pictures.Load("bild.png");
    // Three spellings of one path. Equal cache keys mean that the images share one set of pixels,
    // so the file's identity counts and not the address as written.
    for (const char* sameFile : {"bild.png", "infos\\..\\bild.png", "./bild.png"})
        QCOMPARE(pictures.Load(sameFile).cacheKey(), first.cacheKey());
    // Four loads, but the pixels are counted once: 16 × 16 × 4 = 1,024 bytes.
    QCOMPARE(pictures.DecodedBytes(), first.sizeInBytes());

    // Another file, or the same one in another format, is another picture.
    QVERIFY(pictures.Load("BILD.PNG").cacheKey() != first.cacheKey());
    QCOMPARE(pictures.DecodedBytes(), 2 * first.sizeInBytes());

    // A file changed on disk is read anew.
    WritePicture("wechselt.png", "png", QSize(16, 16));
    QCOMPARE(pictures.Load("wechselt.png").size(), QSize(16, 16));
    // Same name, other content: had the loader gone by the name alone, it would return the 16 by
    // 16 picture again.
    WritePicture("wechselt.png", "png", QSize(9, 7));
    QCOMPARE(pictures.Load("wechselt.png").size(), QSize(9, 7));

    // A new page starts afresh.
    pictures.Clear();
    QCOMPARE(pictures.DecodedBytes(), 0);
    // first still holds the old image, so a different key shows that the file was decoded again
    // after Clear().
    QVERIFY(pictures.Load("bild.png").cacheKey() != first.cacheKey());
}

// The view paints a picture as a pixmap. One made from a loaded picture shares its pixels rather
// than holding a converted copy of the whole picture, made anew for every layout and paint.
void PictureLoaderTest::thePixmapOfAPictureSharesItsPixels_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("opaque") << QImage::Format_RGB32;
    QTest::newRow("opaque pixels in a file with an alpha channel") << QImage::Format_ARGB32;
    QTest::newRow("see-through pixels") << QImage::Format_ARGB32_Premultiplied;
}
void PictureLoaderTest::thePixmapOfAPictureSharesItsPixels() {
    QFETCH(QImage::Format, format);
    QImage written(24, 16, format);
    // Only the third row gets a colour that lets the ground through, with an alpha of 100 out of
    // 255. The other two are opaque, the second of them in a format that has an alpha channel.
    written.fill(format == QImage::Format_ARGB32_Premultiplied ? QColor(200, 0, 0, 100)
                                                               : QColor(Qt::red));
    QVERIFY(written.save(QStringLiteral("teilt.png"), "png"));
    PagePictures pictures;
    const QImage picture = pictures.Load("teilt.png");
    const QPixmap pixmap = QPixmap::fromImage(picture);
    // Compares addresses, not pixels: equal pointers mean that no copy was made on the way to the
    // pixmap and back. constBits() is needed because bits() would detach the image and copy it.
    QCOMPARE(pixmap.toImage().constBits(), picture.constBits());
}

void PictureLoaderTest::eachElementStillOpensItsFile() {
    PagePictures pictures;
    QCOMPARE(Loaded(pictures, "bild.png"), "geladen");
    {
        // The block ends the lock at its closing brace. While it is held, the picture already
        // decoded must not be handed out, because each load opens the file first; afterwards the
        // same load succeeds again.
        LockHolder holder("bild.png", Lock::Exclusive);
        QVERIFY(holder.Locked());
        QCOMPARE(Loaded(pictures, "bild.png"), "Unable to open file \"bild.png\"");
    }
    QCOMPARE(Loaded(pictures, "bild.png"), "geladen");
    // Failures repeat as they were: the second and third element get the same message as the
    // first, whichever of the three steps went wrong.
    for (int element = 0; element < 3; ++element) {
        QCOMPARE(Loaded(pictures, "kaputt.png"), "Unable to read image data");
        QCOMPARE(Loaded(pictures, "bild.webp"), "Unknown picture extension");
        QCOMPARE(Loaded(pictures, "fehlt.png"), "Unable to open file \"fehlt.png\"");
    }
}

void PictureLoaderTest::picturesOfAPageKeepToABudget() {
    // A small file that would decode to 3.6 GB fails at its header, before anything is read.
    WriteFile("bombe.png", kPromisingPng);
    // Without an argument the budget is the 256 MB named in the message. 30000 × 30000 pixels of 4
    // bytes are far beyond it, and the refused picture adds nothing to the count.
    PagePictures pictures;
    QCOMPARE(Loaded(pictures, "bombe.png"),
             "Das Bild \"bombe.png\" wird nicht geladen: die Bilder dieser Seite brauchten "
             "zusammen mehr als 256 MB Speicher");
    QCOMPARE(pictures.DecodedBytes(), 0);

    // 400 × 400 pixels take 625 KB: one fits a budget of 1 MB, a second one does not, and
    // the first goes on being shared.
    WritePicture("gross1.png", "png", QSize(400, 400));
    WritePicture("gross2.png", "png", QSize(400, 400));
    PagePictures small(qint64{1} << 20);
    QCOMPARE(Loaded(small, "gross1.png"), "geladen");
    QCOMPARE(Loaded(small, "gross2.png"),
             "Das Bild \"gross2.png\" wird nicht geladen: die Bilder dieser Seite brauchten "
             "zusammen mehr als 1 MB Speicher");
    // Already decoded, so it costs nothing more, even though another picture has just been
    // refused.
    QCOMPARE(Loaded(small, "gross1.png"), "geladen");
    // A refusal does not close the budget: 640,000 bytes are taken, and the 1,024 of this picture
    // still fit into 1,048,576.
    QCOMPARE(Loaded(small, "bild.png"), "geladen");
    QCOMPARE(small.DecodedBytes(), 400 * 400 * 4 + 16 * 16 * 4);
    // Clear() gives the whole budget back, so the picture refused before now loads.
    small.Clear();
    QCOMPARE(Loaded(small, "gross2.png"), "geladen");
}

QTEST_MAIN(PictureLoaderTest)
#include "test_pictureloader.moc"
