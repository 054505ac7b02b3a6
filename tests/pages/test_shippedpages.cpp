// Checks the pages shipped in pages/: every menu entry finds its file, every page decodes cleanly
// with the program's own decoder (and the same under an independent reading of the rules), every
// picture a page names loads through the program's picture loader, fits the view and is described
// in words, and the text a reader sees keeps to the pages' typography, with the program's own
// texts marked as such.
#include "toolkit/base/failure.h"
#include "toolkit/base/pagedecoder.h"
#include "toolkit/widgets/pictureloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <string_view>

namespace {

const QString pagesDir = QStringLiteral(VARNHOLT_PAGES_DIR);

// The width of the information window's view; a wider picture would scroll sideways.
constexpr int viewWidth = 568;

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

// The page laid out by Qt's rich text engine, as the information window's view takes it.
void showPage(QTextDocument& document, const QByteArray& bytes) {
    document.setHtml(decodeAsTheProgram(bytes).text);
}

bool isMarked(const QTextCharFormat& format) {
    return format.background().style() != Qt::NoBrush;
}

// The page's own text as a reader sees it, with entities resolved and no-break spaces kept; the
// program's own texts, which the pages mark, stand as "[…]", since they are quoted as they are.
QString pageOwnText(const QTextDocument& document) {
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (!isMarked(piece.charFormat()))
                text += piece.text();
            else if (!text.endsWith(QStringLiteral("[…]")))
                text += QStringLiteral("[…]");
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QString around(const QString& text, qsizetype position, qsizetype length) {
    const qsizetype from = std::max<qsizetype>(0, position - 20);
    return text.mid(from, position - from + length + 20).simplified();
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
    void everyPictureIsShown();
    void everyPictureIsDescribed();
    void typography_data();
    void typography();
    void everyQuotationIsClosed();
    void programTextIsMarked_data();
    void programTextIsMarked();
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
    QCOMPARE(QString::fromStdString(varnholt::toolkit::LimitStructure(text).html),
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
        // Room is left for the page margins and the vertical scroll bar.
        QVERIFY2(image.width() <= viewWidth - 40, qPrintable(QString::number(image.width())));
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

void ShippedPagesTest::everyPictureIsShown() {
    // A picture that no page names is left over from an old version of a page.
    QStringList named;
    for (const auto& entry : catalogue) {
        const ProgramPage page =
            decodeAsTheProgram(readAll(localPath(QString::fromLatin1(entry.path))));
        for (QString address : page.pictureAddresses)
            named.append(address.replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    QStringList unused;
    const QDir pictures(QDir(pagesDir).filePath(QStringLiteral("infos")));
    for (const QString& fileName : pictures.entryList({QStringLiteral("*.png")}, QDir::Files))
        if (!named.contains(QStringLiteral("infos/") + fileName))
            unused.append(fileName);
    QCOMPARE(unused.join(u'\n'), QString());
}

void ShippedPagesTest::everyPictureIsDescribed() {
    // A reader who cannot see a picture is told in words what it shows.
    static const QRegularExpression picture(QStringLiteral("<img\\b[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression description(
        QStringLiteral("\\balt\\s*=\\s*\"[^\"]*\\S[^\"]*\""),
        QRegularExpression::CaseInsensitiveOption);
    QStringList undescribed;
    for (const auto& entry : catalogue) {
        const ProgramPage page =
            decodeAsTheProgram(readAll(localPath(QString::fromLatin1(entry.path))));
        for (const auto& match : picture.globalMatch(page.text))
            if (!description.match(match.captured(0)).hasMatch())
                undescribed.append(QStringLiteral("%1: %2").arg(QString::fromLatin1(entry.path),
                                                                match.captured(0)));
    }
    QCOMPARE(undescribed.join(u'\n'), QString());
}

void ShippedPagesTest::typography_data() {
    QTest::addColumn<QString>("pattern");
    QTest::newRow("straight double quote, also as inch mark") << QStringLiteral("\"");
    QTest::newRow("guillemets instead of „…“") << QStringLiteral("[«»]");
    QTest::newRow("English closing quote ”") << QStringLiteral("”");
    QTest::newRow("plain space between number and unit")
        << QStringLiteral("\\d (mm|cm|m|km|°C|%|A|ml|g|Jahre)(?![\\p{L}\\d])");
    QTest::newRow("unit glued to its number")
        << QStringLiteral("\\d(mm|cm|km|°C|ml)(?![\\p{L}\\d])");
    QTest::newRow("plain space after §") << QStringLiteral("§ ");
    QTest::newRow("hyphen in a range of values")
        << QStringLiteral("\\d\\s*-\\s*\\d+(,\\d+)?\\s*(mm|cm|km|°C|%|A|ml|g)(?![\\p{L}\\d])");
    QTest::newRow("spaced dash between two numbers")
        << QStringLiteral("\\d[ \\x{00A0}]+[–-][ \\x{00A0}]+\\d");
    QTest::newRow("entity the view does not know") << QStringLiteral("&#?[A-Za-z0-9]+;");
    QTest::newRow("UTF-8 bytes in an 8-bit page") << QStringLiteral("[\\x{0080}-\\x{009F}]|Ã|Â|â€");
}

void ShippedPagesTest::typography() {
    QFETCH(QString, pattern);
    const QRegularExpression rule(pattern, QRegularExpression::UseUnicodePropertiesOption);
    QVERIFY2(rule.isValid(), qPrintable(rule.errorString()));
    QStringList offences;
    for (const auto& entry : catalogue) {
        QTextDocument document;
        showPage(document, readAll(localPath(QString::fromLatin1(entry.path))));
        const QString text = pageOwnText(document);
        for (const auto& match : rule.globalMatch(text))
            offences.append(QStringLiteral("%1: %2").arg(
                QString::fromLatin1(entry.path),
                around(text, match.capturedStart(), match.capturedLength())));
    }
    QCOMPARE(offences.join(u'\n'), QString());
}

void ShippedPagesTest::everyQuotationIsClosed() {
    QStringList unbalanced;
    for (const auto& entry : catalogue) {
        QTextDocument document;
        showPage(document, readAll(localPath(QString::fromLatin1(entry.path))));
        const QString text = document.toRawText();
        if (text.count(u'„') != text.count(u'“'))
            unbalanced.append(QString::fromLatin1(entry.path));
    }
    QCOMPARE(unbalanced.join(u'\n'), QString());
}

void ShippedPagesTest::programTextIsMarked_data() {
    // Texts the program shows in its own spelling; a page that quotes them unmarked would seem
    // to make their mistakes itself.
    QTest::addColumn<QString>("shown");
    for (const char* shown :
         {"Katzenkopf ?", "Sück davon !", "Innenmaß Ramen", "mit einen Abstand von",
          "Bitte ALLE Felder aufüllen", "Der Stababstand mus kleiner", "Rost Oberfäche",
          "Feierarbend", "Wolfrahmelektroden", "Stock in Eisen"})
        QTest::newRow(shown) << QString::fromUtf8(shown);
}

void ShippedPagesTest::programTextIsMarked() {
    QFETCH(QString, shown);
    QStringList unmarked;
    for (const auto& entry : catalogue) {
        QTextDocument document;
        showPage(document, readAll(localPath(QString::fromLatin1(entry.path))));
        const QString text = document.toRawText();
        for (QTextCursor found = document.find(shown, 0, QTextDocument::FindCaseSensitively);
             !found.isNull();
             found = document.find(shown, found, QTextDocument::FindCaseSensitively)) {
            // Every character marked, and the marked run it belongs to set in „…“.
            const auto markedAt = [&document](int position) {
                QTextCursor character(&document);
                character.setPosition(position + 1);
                return position >= 0 && position < document.characterCount() - 1 &&
                       isMarked(character.charFormat());
            };
            const int start = found.selectionStart();
            const int end = found.selectionEnd();
            bool marked = true;
            for (int position = start; position < end; ++position)
                marked = marked && markedAt(position);
            int runStart = start;
            while (markedAt(runStart - 1))
                --runStart;
            int runEnd = end;
            while (markedAt(runEnd))
                ++runEnd;
            marked = marked && text.mid(runStart - 1, 1) == QStringLiteral("„") &&
                     text.mid(runEnd, 1) == QStringLiteral("“");
            if (!marked)
                unmarked.append(QStringLiteral("%1: %2").arg(QString::fromLatin1(entry.path),
                                                             around(text, start, end - start)));
        }
    }
    QCOMPARE(unmarked.join(u'\n'), QString());
}

QTEST_MAIN(ShippedPagesTest)
#include "test_shippedpages.moc"
