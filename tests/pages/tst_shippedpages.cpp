// Checks the pages shipped in pages/: every menu entry finds its file, every page decodes cleanly
// under the program's character-set rules, and every picture a page names exists and loads.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>
#include <algorithm>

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

struct PictureReference {
    QString attribute;
    QString address;
};

QList<PictureReference> picturesNamedBy(const QString& html) {
    static const QRegularExpression picture(
        QStringLiteral("<(img|input|body)\\b[^>]*\\b(src|background)\\s*=\\s*\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    QList<PictureReference> found;
    for (const auto& match : picture.globalMatch(html))
        found.append({match.captured(1).toLower() + QLatin1Char(' ') + match.captured(2).toLower(),
                      match.captured(3)});
    return found;
}

// The extensions the program loads pictures by, with the reader format each stands for.
QByteArray formatForExtension(const QString& suffix) {
    const QString lower = suffix.toLower();
    if (lower == QLatin1String("jpe") || lower == QLatin1String("jfif") ||
        lower == QLatin1String("jpg"))
        return "jpeg";
    static const QStringList direct = {"png", "xpm",  "bmp", "cur", "ico", "icns", "jpeg",
                                       "tif", "tiff", "gif", "pbm", "pgm", "ppm"};
    return direct.contains(lower) ? lower.toLatin1() : QByteArray();
}

} // namespace

class ShippedPagesTest : public QObject {
    Q_OBJECT

private slots:
    void everyEntryFindsItsPage_data();
    void everyEntryFindsItsPage();
    void pageDecodesCleanly_data() { everyEntryFindsItsPage_data(); }
    void pageDecodesCleanly();
    void pictureLoads_data();
    void pictureLoads();
    void picturesAreQuotedAttributes_data() { everyEntryFindsItsPage_data(); }
    void picturesAreQuotedAttributes();
    void everyKindOfPageShips();
};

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
    const DecodedPage page = decodePage(readAll(localPath(path)));
    QVERIFY2(!page.codec.isEmpty(), "declares a charset the program does not convert");
    QVERIFY(!page.decoderError);
    QCOMPARE(page.text.indexOf(QChar::ReplacementCharacter), -1);
    QVERIFY2(page.text.contains(mustShow), qPrintable(mustShow));
}

void ShippedPagesTest::pictureLoads_data() {
    QTest::addColumn<QString>("address");
    int rows = 0;
    for (const auto& entry : catalogue) {
        const DecodedPage page = decodePage(readAll(localPath(QString::fromLatin1(entry.path))));
        for (const auto& picture : picturesNamedBy(page.text)) {
            QTest::addRow("%s, %s \"%s\"", entry.path, qPrintable(picture.attribute),
                          qPrintable(picture.address))
                << picture.address;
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
    const QString fileName = localPath(address);
    QVERIFY2(QFileInfo(fileName).isFile(), qPrintable(fileName));
    const QByteArray format = formatForExtension(QFileInfo(fileName).suffix());
    QVERIFY2(!format.isEmpty(), "extension outside the program's picture table");
    QImageReader reader(fileName, format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
}

void ShippedPagesTest::picturesAreQuotedAttributes() {
    // pictureLoads only sees double-quoted addresses; anything else would slip past it.
    QFETCH(QString, path);
    static const QRegularExpression unquoted(QStringLiteral("\\b(src|background)\\s*=\\s*[^\"\\s]"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString text = decodePage(readAll(localPath(path))).text;
    QCOMPARE(unquoted.match(text).captured(0), QString());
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
        for (const auto& picture : picturesNamedBy(page.text)) {
            backslashAddress |= picture.address.contains(QLatin1Char('\\'));
            slashAddress |= picture.address.contains(QLatin1Char('/'));
            bodyBackground |= picture.attribute == QLatin1String("body background");
        }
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
