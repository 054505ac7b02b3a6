// Checks the pages shipped in pages/: every menu entry finds its file, every page decodes cleanly
// with the program's own decoder (and the same under an independent reading of the rules), and
// every picture a page names loads through the program's picture loader.
#include "toolkit/base/failure.h"
#include "toolkit/base/pagedecoder.h"
#include "toolkit/widgets/pictureloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>
#include <algorithm>
#include <string_view>

namespace {

const QString pagesDir = QStringLiteral(VARNHOLT_PAGES_DIR);

struct CatalogueEntry {
    const char* caption;
    const char* path;     // as the program stores it, with its backslash
    const char* mustShow; // text with umlauts or ß that only a correct decoding shows
};

const CatalogueEntry catalogue[] = {
    {"Zollrohre", "infos\\zollrohre.html", "Außendurchmesser"},
    {"Wolfrahmelektroden", "infos\\wolramelekt.html", "WIG-Schweißen"},
    {"Vermessingen", "infos\\9.html", "Messingbürste"},
    {"Rost Oberfäche", "infos\\8.html", "Rost-Oberfläche"},
    {"Katzenkopf", "infos\\1.html", "Katzenköpfe"},
    {"Handwerksgruß", "infos\\3.html", "Handwerksgruß"},
    {"Geheime Künste", "infos\\2.html", "Geheime Künste"},
    {"Feierarbend", "infos\\4.html", "Feierabendstück"},
    {"Walz", "infos\\5.html", "Gesellenprüfung"},
    {"Ohrring", "infos\\6.html", "„Schlitzohr“"},
    {"Stock in Eisen", "infos\\7.html", "Nägel"},
    {"Info", "info.html", "Stäbe"},
};

QString localPath(QString address) {
    address.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(pagesDir).filePath(address);
}

QByteArray readAll(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

const QByteArray utf8Mark("\xEF\xBB\xBF");

// The charset a page declares in a meta element of a head it opens itself, or an empty string.
// Only the content attribute counts, as in the program.
QString declaredCharset(const QByteArray& bytes) {
    static const QRegularExpression head(QStringLiteral("<head[\\s>](.*?)(</head|<body)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression meta(QStringLiteral("<meta\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression content(QStringLiteral("\\bcontent\\s*=\\s*\"([^\"]*)\""),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression charset(QStringLiteral("charset=([^\\s\",;]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(bytes);
    const auto headMatch = head.match(text);
    if (!headMatch.hasMatch())
        return {};
    QString found;
    for (const auto& metaMatch : meta.globalMatch(headMatch.captured(1))) {
        const auto contentMatch = content.match(metaMatch.captured(0));
        const auto charsetMatch = charset.match(contentMatch.captured(1));
        if (contentMatch.hasMatch() && charsetMatch.hasMatch())
            found = charsetMatch.captured(1);
    }
    return found;
}

// The program compares charset names lower-cased and without hyphens, and reads any name it does
// not know as UTF-8 byte for byte; a shipped page must use a name it knows.
QByteArray codecForCharset(QString name) {
    name = name.toLower().remove(QLatin1Char('-'));
    if (name == QLatin1String("iso88591"))
        return "ISO-8859-1";
    if (name == QLatin1String("iso885915"))
        return "ISO-8859-15";
    if (name == QLatin1String("cp1252"))
        return "windows-1252";
    if (name == QLatin1String("utf8"))
        return "UTF-8";
    return {};
}

enum class PageEncoding { Utf8WithMark, DeclaredInHead, UndeclaredLatin1 };

struct DecodedPage {
    PageEncoding encoding = PageEncoding::UndeclaredLatin1;
    QByteArray codec;
    QString text;
    bool decoderError = false;
};

DecodedPage decodePage(const QByteArray& bytes) {
    DecodedPage page;
    QByteArray body = bytes;
    if (bytes.startsWith(utf8Mark)) {
        page.encoding = PageEncoding::Utf8WithMark;
        page.codec = "UTF-8";
        body = bytes.mid(utf8Mark.size());
    } else if (const QString declared = declaredCharset(bytes); !declared.isEmpty()) {
        page.encoding = PageEncoding::DeclaredInHead;
        page.codec = codecForCharset(declared);
        if (page.codec.isEmpty())
            return page;
    } else {
        page.codec = "ISO-8859-1";
    }
    QStringDecoder decoder(page.codec.constData());
    page.text = decoder(body);
    page.decoderError = decoder.hasError();
    return page;
}

bool hasBodyBackground(const QString& html) {
    static const QRegularExpression body(QStringLiteral("<body\\b[^>]*\\bbackground\\s*="),
                                         QRegularExpression::CaseInsensitiveOption);
    return body.match(html).hasMatch();
}

// The page as the program decodes it, and the picture addresses its view will ask for.
struct ProgramPage {
    QString text;
    QString error;
    QStringList pictureAddresses;
};

ProgramPage decodeAsTheProgram(const QByteArray& bytes) {
    const auto decoded = varnholt::toolkit::DecodePageBytes(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
        varnholt::toolkit::SystemCodeset());
    ProgramPage page{
        QString::fromStdString(decoded.text), QString::fromStdString(decoded.error), {}};
    for (const auto& address : varnholt::toolkit::ReferencePictures(decoded.text).pictureAddresses)
        page.pictureAddresses.append(QString::fromStdString(address));
    return page;
}

} // namespace

class ShippedPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyEntryFindsItsPage_data();
    void everyEntryFindsItsPage();
    void pageDecodesCleanly_data() { everyEntryFindsItsPage_data(); }
    void pageDecodesCleanly();
    void pictureLoads_data();
    void pictureLoads();
    void independentDecodingAgrees_data() { everyEntryFindsItsPage_data(); }
    void independentDecodingAgrees();
    void everyKindOfPageShips();
    void structureIsLeftAlone_data() { everyEntryFindsItsPage_data(); }
    void structureIsLeftAlone();
};

void ShippedPagesTest::initTestCase() {
    // The program resolves picture addresses against its working directory, the pages folder.
    QVERIFY(QDir::setCurrent(pagesDir));
}

void ShippedPagesTest::everyEntryFindsItsPage_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mustShow");
    for (const auto& entry : catalogue)
        QTest::newRow(entry.caption)
            << QString::fromLatin1(entry.path) << QString::fromUtf8(entry.mustShow);
}

void ShippedPagesTest::everyEntryFindsItsPage() {
    QFETCH(QString, path);
    QVERIFY2(QFileInfo(localPath(path)).isFile(), qPrintable(localPath(path)));
}

void ShippedPagesTest::pageDecodesCleanly() {
    QFETCH(QString, path);
    QFETCH(QString, mustShow);
    const ProgramPage page = decodeAsTheProgram(readAll(localPath(path)));
    QCOMPARE(page.error, QString());
    QCOMPARE(page.text.indexOf(QChar::ReplacementCharacter), -1);
    QVERIFY2(page.text.contains(mustShow), qPrintable(mustShow));
}

void ShippedPagesTest::structureIsLeftAlone() {
    // The limits that keep pathological pages from freezing the view lie beyond these pages.
    QFETCH(QString, path);
    const QByteArray bytes = readAll(localPath(path));
    const std::string text =
        varnholt::toolkit::DecodePageBytes(
            std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
            varnholt::toolkit::SystemCodeset())
            .text;
    QCOMPARE(QString::fromStdString(varnholt::toolkit::LimitStructure(text)),
             QString::fromStdString(text));
}

void ShippedPagesTest::independentDecodingAgrees() {
    // A second reading by the rules alone, through Qt's converters: a page that only the
    // program's decoder reads as intended would show wrongly once that decoder is fixed.
    QFETCH(QString, path);
    const QByteArray bytes = readAll(localPath(path));
    const DecodedPage independent = decodePage(bytes);
    QVERIFY2(!independent.codec.isEmpty(), "declares a charset the program does not convert");
    QVERIFY(!independent.decoderError);
    QCOMPARE(decodeAsTheProgram(bytes).text, independent.text);
}

void ShippedPagesTest::pictureLoads_data() {
    QTest::addColumn<QString>("address");
    int rows = 0;
    for (const auto& entry : catalogue) {
        const ProgramPage page =
            decodeAsTheProgram(readAll(localPath(QString::fromLatin1(entry.path))));
        for (const QString& address : page.pictureAddresses) {
            QTest::addRow("%s \"%s\"", entry.path, qPrintable(address)) << address;
            ++rows;
        }
    }
    if (rows == 0)
        QTest::newRow("no page names a picture") << QString();
}

void ShippedPagesTest::pictureLoads() {
    QFETCH(QString, address);
    QVERIFY2(!address.isEmpty(), "an empty picture address, or no page names a picture");
    QVERIFY2(QDir::isRelativePath(address), "pictures are named relative to the pages folder");
    try {
        const QImage image = varnholt::toolkit::LoadPictureFile(address.toStdString());
        QVERIFY(!image.isNull());
    } catch (const varnholt::toolkit::Failure& failure) {
        QFAIL(failure.what());
    }
}

void ShippedPagesTest::everyKindOfPageShips() {
    // The shipped pages double as a sample of what the information window must cope with.
    bool utf8WithMark = false, declaredInHead = false, undeclaredLatin1 = false;
    bool backslashAddress = false, slashAddress = false, bodyBackground = false;
    for (const auto& entry : catalogue) {
        const QByteArray bytes = readAll(localPath(QString::fromLatin1(entry.path)));
        const DecodedPage page = decodePage(bytes);
        utf8WithMark |= page.encoding == PageEncoding::Utf8WithMark;
        declaredInHead |= page.encoding == PageEncoding::DeclaredInHead && page.codec != "UTF-8";
        undeclaredLatin1 |= page.encoding == PageEncoding::UndeclaredLatin1 &&
                            std::any_of(bytes.begin(), bytes.end(), [](char c) {
                                return static_cast<unsigned char>(c) > 0x7F;
                            });
        const ProgramPage programPage = decodeAsTheProgram(bytes);
        for (const QString& address : programPage.pictureAddresses) {
            backslashAddress |= address.contains(QLatin1Char('\\'));
            slashAddress |= address.contains(QLatin1Char('/'));
        }
        bodyBackground |= hasBodyBackground(programPage.text);
    }
    QVERIFY2(utf8WithMark, "a page in UTF-8 with byte-order mark");
    QVERIFY2(declaredInHead, "a page with an 8-bit charset declared in its head");
    QVERIFY2(undeclaredLatin1, "a page in ISO-8859-1 without declaration");
    QVERIFY2(backslashAddress, "a picture named as infos\\name");
    QVERIFY2(slashAddress, "a picture named as infos/name");
    QVERIFY2(bodyBackground, "a body background picture");
}

QTEST_GUILESS_MAIN(ShippedPagesTest)
#include "tst_shippedpages.moc"
