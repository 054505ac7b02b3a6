// Page decoding: character sets, byte-order marks and picture references, as byte tables.
#include "tests/support/ordinarypages.h"
#include "toolkit/base/pagedecoder.h"
#include "toolkit/base/texts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using varnholt::toolkit::DecodePage;
using varnholt::toolkit::DecodePageBytes;
using varnholt::toolkit::kLongestUnbrokenRun;
using varnholt::toolkit::kMostCellsPerPage;
using varnholt::toolkit::kMostCellsPerRow;
using varnholt::toolkit::kMostCellsPerTable;
using varnholt::toolkit::kMostElements;
using varnholt::toolkit::kMostNestedElements;
using varnholt::toolkit::kMostNestedTables;
using varnholt::toolkit::kMostPicturesPerParagraph;
using varnholt::toolkit::LimitStructure;
using varnholt::toolkit::ReferencePictures;
using namespace std::string_literals;

// One page and what decoding must make of it. For a refused page the text is empty and the error
// is set; for the others the error is empty.
struct DecodingCase {
    const char* name;
    std::string bytes;
    std::string text; // expected UTF-8 text
    std::string error;
};

// The name becomes part of the test's name, so it must be unique within the suite and made of
// letters, digits or underscores.
std::string PrintName(const testing::TestParamInfo<DecodingCase>& info) {
    return info.param.name;
}

// A head with an explicit head tag, the place where a meta element counts. It is pure ASCII, so it
// reads the same before and after the switch to UTF-8.
const std::string kUtf8Head = "<html><head><meta http-equiv=\"Content-Type\" "
                              "content=\"text/html; charset=utf-8\"></head>";

class DecodingTest : public testing::TestWithParam<DecodingCase> {};

// The second argument is the codeset that "charset=ansi" stands for. It does not act as the
// default for undeclared pages: a lone E4 is still read as ISO-8859-1 and becomes C3 A4.
TEST_P(DecodingTest, DecodesAsTheDeclarationsSay) {
    const DecodingCase& c = GetParam();
    const auto result = DecodePageBytes(c.bytes, "UTF-8");
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.text, c.text);
}

// Tags appear unchanged in the expected text, as only the bytes are converted. "windows-1252"
// loses its hyphen, is not among the recognised names and is read as UTF-8, so E4 alone becomes a
// replacement character, while "C-P-1252" turns into the recognised cp1252. In the invalid UTF-8
// row, the lone C3 and the cut-off E2 82 give one replacement character each, and ED A0 80, an
// encoded surrogate, gives three. Literals holding a zero byte need the s suffix, or they would
// end there.
INSTANTIATE_TEST_SUITE_P(
    PageDecoder, DecodingTest,
    testing::Values(
        // Without any declaration the page is ISO-8859-1.
        DecodingCase{"UndeclaredE4IsAUmlaut", "<p>K\xE4se</p>", "<p>K\xC3\xA4se</p>", ""},
        DecodingCase{"UndeclaredUtf8IsReadByteForByte", "\xC3\xA4", "\xC3\x83\xC2\xA4", ""},
        DecodingCase{"EmptyPage", "", "", ""},
        // Byte-order marks.
        DecodingCase{"Utf8MarkIsDroppedAndMakesUtf8", "\xEF\xBB\xBF\xC3\xA4", "\xC3\xA4", ""},
        DecodingCase{"Utf8MarkBeatsMetaCharset",
                     "\xEF\xBB\xBF<head><meta content=\"text/html; charset=iso-8859-1\">"
                     "</head>\xC3\xA4",
                     "<head><meta content=\"text/html; charset=iso-8859-1\"></head>\xC3\xA4", ""},
        DecodingCase{"Ucs2LittleEndianMarkIsRefused", "\xFF\xFE<\0h\0"s, "",
                     "UCS-2LE document encoding not supported!"},
        DecodingCase{"Ucs2BigEndianMarkIsRefused", "\xFE\xFF\0<\0h"s, "",
                     "UCS-2BE document encoding not supported!"},
        DecodingCase{"HalfAMarkIsText", "\xFF<p>", "\xC3\xBF<p>", ""},
        // Where a meta element counts.
        DecodingCase{"MetaInExplicitHeadSwitchesToUtf8", kUtf8Head + "\xC3\xA4",
                     kUtf8Head + "\xC3\xA4", ""},
        DecodingCase{"MetaWithoutHeadTagIsIgnored",
                     "<html><meta content=\"text/html; charset=utf-8\">\xC3\xA4",
                     "<html><meta content=\"text/html; charset=utf-8\">\xC3\x83\xC2\xA4", ""},
        DecodingCase{"MetaAfterHeadIsIgnored",
                     "<head></head><meta content=\"charset=utf-8\">\xC3\xA4",
                     "<head></head><meta content=\"charset=utf-8\">\xC3\x83\xC2\xA4", ""},
        DecodingCase{"MetaAfterBodyTagIsIgnored",
                     "<head><body><meta content=\"charset=utf-8\">\xC3\xA4",
                     "<head><body><meta content=\"charset=utf-8\">\xC3\x83\xC2\xA4", ""},
        DecodingCase{"CharsetAttributeIsIgnored", "<head><meta charset=\"utf-8\"></head>\xC3\xA4",
                     "<head><meta charset=\"utf-8\"></head>\xC3\x83\xC2\xA4", ""},
        DecodingCase{"MetaInCommentIsIgnored",
                     "<head><!-- <meta content=\"charset=utf-8\"> --></head>\xC3\xA4",
                     "<head><!-- <meta content=\"charset=utf-8\"> --></head>\xC3\x83\xC2\xA4", ""},
        DecodingCase{"CharsetIsFoundInAnyCase",
                     "<HEAD><META CONTENT='TEXT/HTML; CHARSET=UTF-8'>\xC3\xA4",
                     "<HEAD><META CONTENT='TEXT/HTML; CHARSET=UTF-8'>\xC3\xA4", ""},
        DecodingCase{"NameEndsAtSemicolon", "<head><meta content='charset=cp1252;x'>\x80",
                     "<head><meta content='charset=cp1252;x'>\xE2\x82\xAC", ""},
        // Names: lower-cased, hyphens removed, only the recognised ones.
        DecodingCase{"WindowsNameKeepsTheBytes", "<head><meta content='charset=windows-1252'>\xE4",
                     "<head><meta content='charset=windows-1252'>\xEF\xBF\xBD", ""},
        DecodingCase{"Cp1252IsConverted", "<head><meta content='charset=cp1252'>\xE4\x80",
                     "<head><meta content='charset=cp1252'>\xC3\xA4\xE2\x82\xAC", ""},
        DecodingCase{"HyphensAndCapitalsDoNotMatter", "<head><meta content='charset=C-P-1252'>\x80",
                     "<head><meta content='charset=C-P-1252'>\xE2\x82\xAC", ""},
        DecodingCase{"UnknownNameReadsUtf8", "<head><meta content='charset=latin1'>\xC3\xA4",
                     "<head><meta content='charset=latin1'>\xC3\xA4", ""},
        DecodingCase{"EmptyNameReadsUtf8", "<head><meta content='charset='>\xC3\xA4",
                     "<head><meta content='charset='>\xC3\xA4", ""},
        DecodingCase{"Iso885915HasTheEuro", "<head><meta content='charset=iso-8859-15'>\xA4",
                     "<head><meta content='charset=iso-8859-15'>\xE2\x82\xAC", ""},
        DecodingCase{"Koi8IsKoi8R", "<head><meta content='charset=koi8'>\xC1",
                     "<head><meta content='charset=koi8'>\xD0\xB0", ""},
        DecodingCase{"Cp437BoxDrawing", "<head><meta content='charset=cp437'>\xC9",
                     "<head><meta content='charset=cp437'>\xE2\x95\x94", ""},
        DecodingCase{"Cp932Japanese", "<head><meta content='charset=cp932'>\x93\xFA",
                     "<head><meta content='charset=cp932'>\xE6\x97\xA5", ""},
        DecodingCase{"Cp1258LastCharacterIsNotLost", "<head><meta content='charset=cp1258'>a",
                     "<head><meta content='charset=cp1258'>a", ""},
        DecodingCase{"AnsiIsTheSystemCodeset", "<head><meta content='charset=ansi'>\xC3\xA4",
                     "<head><meta content='charset=ansi'>\xC3\xA4", ""},
        // Each piece of text is read in the character set in force at that point.
        DecodingCase{"SwitchInTheMiddle",
                     "<head>\xE4<meta content='charset=utf-8'>\xC3\xA4"
                     "<meta content='charset=cp1251'>\xE4</head>",
                     "<head>\xC3\xA4<meta content='charset=utf-8'>\xC3\xA4"
                     "<meta content='charset=cp1251'>\xD0\xB4</head>",
                     ""},
        DecodingCase{"SwitchToUcs2", "<head><meta content='charset=ucs-2le'>A\0"s,
                     "<head><meta content='charset=ucs-2le'>A", ""},
        // Bytes that are no text become replacement characters.
        DecodingCase{
            "InvalidUtf8",
            "\xEF\xBB\xBF"
            "a\xC3(\xE2\x82\xF0\x9F\x98\x80\xED\xA0\x80",
            "a\xEF\xBF\xBD(\xEF\xBF\xBD\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", ""},
        DecodingCase{"IncompleteCharacterAtTheEnd", "<head><meta content='charset=cp932'>\x93",
                     "<head><meta content='charset=cp932'>\xEF\xBF\xBD", ""},
        DecodingCase{"UnterminatedMarkup", "<head><meta content='charset=utf-8",
                     "<head><meta content='charset=utf-8", ""}),
    PrintName);

// A "%s" in the page must not reach a format function.
TEST(PageDecoder, CharsetNameIsNoFormat) {
    const auto result = DecodePageBytes("<head><meta content='charset=%s%n'>x", "UTF-8");
    EXPECT_EQ(result.text, "<head><meta content='charset=%s%n'>x");
}

// Byte 80 is the euro sign in CP1252 but no valid UTF-8, so the result shows that the codeset
// passed in was used.
TEST(PageDecoder, AnsiFollowsTheGivenCodeset) {
    const auto result = DecodePageBytes("<head><meta content='charset=ansi'>\x80", "CP1252");
    EXPECT_EQ(result.text, "<head><meta content='charset=ansi'>\xE2\x82\xAC");
}

// Every byte a code page leaves undefined becomes one replacement character in its place, also
// right after a letter that the converter holds back in case a combining mark follows.
struct CodePageCase {
    // The name does two jobs: it is spliced into the page as the declared charset and it names the
    // test, so it has to be a name the decoder recognises.
    const char* name;
    std::string letter;     // a letter of the code page's script, as bytes
    std::string letterText; // the same letter in UTF-8
    std::string undefined;  // the bytes the code page does not define
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages, in
// place of the members' raw bytes.
void PrintTo(const CodePageCase& c, std::ostream* os) {
    *os << c.name;
}

std::string PrintCodePageName(const testing::TestParamInfo<CodePageCase>& info) {
    return info.param.name;
}

class UndefinedByteTest : public testing::TestWithParam<CodePageCase> {};

// Three placements are tried for each undefined byte: between two letters, at the end of the page,
// and twice in a row. Together they catch a replacement that overtakes a held letter, a letter
// lost when the input ends, and two replacements merged into one.
TEST_P(UndefinedByteTest, StaysInTheOrderOfTheBytes) {
    const CodePageCase& c = GetParam();
    const std::string head = "<head><meta content='charset="s + c.name + "'>";
    const std::string replacement = "\xEF\xBF\xBD";
    for (const char byte : c.undefined) {
        // The cast through unsigned char keeps the trace readable. Where char is signed, byte 81
        // would otherwise print as ffffff81.
        SCOPED_TRACE(testing::Message()
                     << "byte " << std::hex << static_cast<int>(static_cast<unsigned char>(byte)));
        EXPECT_EQ(DecodePageBytes(head + c.letter + byte + c.letter, "UTF-8").text,
                  head + c.letterText + replacement + c.letterText);
        // With nothing after the bad byte, a converter that still holds the letter has to give it
        // out before the replacement character, not after it or not at all.
        EXPECT_EQ(DecodePageBytes(head + c.letter + byte, "UTF-8").text,
                  head + c.letterText + replacement);
        // Two bad bytes side by side must give two replacement characters, so the count of them
        // tells how many bytes were undefined.
        EXPECT_EQ(DecodePageBytes(head + "a" + byte + byte + "b", "UTF-8").text,
                  head + "a" + replacement + replacement + "b");
    }
}

// The letters match the script of the code page, because those are the ones a converter may hold
// back. In the East Asian pages the letter takes two bytes, such as 93 FA for E6 97 A5 in cp932,
// so a decoder that lost its place by one byte after the undefined one would garble the second
// letter.
INSTANTIATE_TEST_SUITE_P(
    PageDecoder, UndefinedByteTest,
    testing::Values(
        CodePageCase{"cp1250", "\xE4", "\xC3\xA4", "\x81\x83\x88\x90\x98"},
        CodePageCase{"cp1251", "\xE4", "\xD0\xB4", "\x98"},
        CodePageCase{"cp1252", "\xE4", "\xC3\xA4", "\x81\x8D\x8F\x90\x9D"},
        CodePageCase{"cp1253", "\xE1", "\xCE\xB1",
                     "\x81\x88\x8A\x8C\x8D\x8E\x8F\x90\x98\x9A\x9C\x9D\x9E\x9F\xAA\xD2\xFF"},
        CodePageCase{"cp1254", "\xE4", "\xC3\xA4", "\x81\x8D\x8E\x8F\x90\x9D\x9E"},
        CodePageCase{"cp1255", "\xFA", "\xD7\xAA",
                     "\x81\x8A\x8C\x8D\x8E\x8F\x90\x9A\x9C\x9D\x9E\x9F\xCA\xD9\xDA\xDB\xDC\xDD\xDE"
                     "\xDF\xFB\xFC\xFF"},
        CodePageCase{"cp1257", "\xE4", "\xC3\xA4",
                     "\x81\x83\x88\x8A\x8C\x90\x98\x9A\x9C\x9F\xA1\xA5"},
        CodePageCase{"cp1258", "\xE2", "\xC3\xA2", "\x81\x8A\x8D\x8E\x8F\x90\x9A\x9D\x9E"},
        CodePageCase{"cp874", "\xA1", "\xE0\xB8\x81",
                     "\x81\x82\x83\x84\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x98\x99\x9A\x9B"
                     "\x9C\x9D\x9E\x9F\xDB\xDC\xDD\xDE\xFC\xFD\xFE\xFF"},
        CodePageCase{"cp932", "\x93\xFA", "\xE6\x97\xA5", "\x80\xA0\xFD\xFE\xFF"},
        CodePageCase{"cp936", "\xC8\xD5", "\xE6\x97\xA5", "\xFF"},
        CodePageCase{"cp949", "\xC0\xCF", "\xEC\x9D\xBC", "\x80\xFF"},
        CodePageCase{"cp950", "\xA4\xE9", "\xE6\x97\xA5", "\xFF"}),
    PrintCodePageName);

// A combining mark joins the letter before it; the letter is not lost and nothing overtakes it.
TEST(PageDecoder, CombiningMarkAfterALetter) {
    // In the first row "a" and EC, the acute in cp1258, join into C3 A1. In the last row the
    // undefined FB stands between letter and mark, so they must not join: the letter comes first,
    // then the replacement, then the mark on its own. Some literals are split in two because a
    // hexadecimal escape takes in all hex digits that follow, and "b" is one.
    const struct {
        const char* charset;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"cp1258", "a\xEC", "\xC3\xA1"},                 // a + acute: á
        {"cp1258", "a\xEC\x81", "\xC3\xA1\xEF\xBF\xBD"}, // then an undefined byte
        {"cp1258",
         "\xE2\xEC"
         "b",
         "\xE1\xBA\xA5"
         "b"}, // â + acute: ấ
        {"cp1258",
         "\xEC"
         "a",
         "\xCC\x81"
         "a"},                                  // a mark with no letter before it
        {"cp1255", "\xF9\xD1", "\xEF\xAC\xAA"}, // shin + shin dot
        {"cp1255", "\xF9\xD1\xFB\xFA", "\xEF\xAC\xAA\xEF\xBF\xBD\xD7\xAA"},
        {"cp1255", "\xFA\xFB\xC8", "\xD7\xAA\xEF\xBF\xBD\xD6\xB8"}, // the mark stays after
    };
    for (const auto& c : cases) {
        const std::string head = "<head><meta content='charset="s + c.charset + "'>";
        // The failure message adds the charset and the bytes, since several rows share a charset
        // and these cases have no names.
        EXPECT_EQ(DecodePageBytes(head + c.bytes, "UTF-8").text, head + c.text)
            << c.charset << " " << testing::PrintToString(c.bytes);
    }
}

// The expected addresses are listed in page order. The number in "varnholt-picture:N" is the index
// into that list.
struct PictureCase {
    const char* name;
    std::string html;
    std::string prepared;
    std::vector<std::string> addresses;
};

std::string PrintPictureName(const testing::TestParamInfo<PictureCase>& info) {
    return info.param.name;
}

class PictureReferenceTest : public testing::TestWithParam<PictureCase> {};

// Both halves are compared because they depend on each other: a number in the page is of use only
// if the address at that index is the one it replaced.
TEST_P(PictureReferenceTest, EveryPictureElementGetsItsOwnReference) {
    const PictureCase& c = GetParam();
    const auto page = ReferencePictures(c.html);
    EXPECT_EQ(page.html, c.prepared);
    EXPECT_EQ(page.pictureAddresses, c.addresses);
}

// The attribute is rewritten whole, as src or background with a double-quoted reference, while
// other attributes and the case of the tag name stay. An empty or absent value still takes a
// number, so numbers and addresses keep in step. In the last row the open quote swallows the rest
// of the page: the address is everything after it, and the tag gets no closing bracket.
INSTANTIATE_TEST_SUITE_P(
    PageDecoder, PictureReferenceTest,
    testing::Values(
        PictureCase{"ImageAddressKeptAsWritten",
                    "<img alt=x src=\"infos\\Bild %20 \xC3\xA4.png\" width=3>",
                    "<img alt=x src=\"varnholt-picture:0\" width=3>",
                    {"infos\\Bild %20 \xC3\xA4.png"}},
        PictureCase{"QuotesAndCase",
                    "<IMG SRC='a\"b'><img src=c.png/>",
                    "<IMG src=\"varnholt-picture:0\"><img src=\"varnholt-picture:1\"/>",
                    {"a\"b", "c.png"}},
        PictureCase{"SameFileTwiceAsksTwice",
                    "<img src=a.png><img src=a.png>",
                    "<img src=\"varnholt-picture:0\"><img src=\"varnholt-picture:1\">",
                    {"a.png", "a.png"}},
        PictureCase{"BodyBackground",
                    "<body bgcolor=red background=\"file:x.gif\">",
                    "<body bgcolor=red background=\"varnholt-picture:0\">",
                    {"file:x.gif"}},
        PictureCase{"ImageInputBecomesImage",
                    "<input TYPE=Image src=k.png name=go>",
                    "<img TYPE=Image src=\"varnholt-picture:0\" name=go>",
                    {"k.png"}},
        PictureCase{
            "OtherInputsStay", "<input type=text src=k.png>", "<input type=text src=k.png>", {}},
        PictureCase{"EmptyAndMissingValues",
                    "<img src=\"\"><img src>",
                    "<img src=\"varnholt-picture:0\"><img src=\"varnholt-picture:1\">",
                    {"", ""}},
        PictureCase{
            "ScriptAndCommentsAreNoPictures",
            "<script>'<img src=s>'</SCRIPT><!--<img src=c>--><img src=i>",
            "<script>'<img src=s>'</SCRIPT><!--<img src=c>--><img src=\"varnholt-picture:0\">",
            {"i"}},
        PictureCase{"UnterminatedQuoteRunsToTheEnd",
                    "<img src='a><p>b",
                    "<img src=\"varnholt-picture:0\"",
                    {"a><p>b"}}),
    PrintPictureName);

// The mark FF FE makes DecodePage give up before it looks for pictures, so the img element in the
// bytes leaves no address behind.
TEST(PageDecoder, RefusedPageHasNoContent) {
    const auto decoded = DecodePage("\xFF\xFE<img src=a>", "UTF-8");
    EXPECT_EQ(decoded.error, "UCS-2LE document encoding not supported!");
    EXPECT_EQ(decoded.page.html, "");
    EXPECT_TRUE(decoded.page.pictureAddresses.empty());
}

// ---- Structure limits ------------------------------------------------------------------------

std::string Repeat(std::string_view text, size_t times) {
    std::string repeated;
    // The size is known beforehand, and some tests repeat a text a million times, so the memory is
    // taken once.
    repeated.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

size_t Count(std::string_view text, std::string_view what) {
    size_t count = 0;
    // The search goes on one character after each match, so overlapping matches count as well. For
    // the tags counted here that changes nothing, since "<" occurs only at their start.
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Pages as people write them, also sloppily, keep every tag.
TEST(LimitStructure, WrittenPagesAreLeftAlone) {
    // Two cells per row times half the limit fills a table exactly to kMostCellsPerTable, which
    // must not yet split it.
    const std::string rows = Repeat("<tr><td>Zeile<td><b>fett</b>", kMostCellsPerTable / 2);
    // Forty rules with two selectors each, all naming an element or a class at their end. Used
    // below with 4000 elements, such a sheet must be kept, in contrast to the universal selectors
    // tested further down.
    std::string sheet = "<style>";
    for (int i = 0; i < 40; ++i)
        sheet += ".k" + std::to_string(i) + " p, td.z" + std::to_string(i) + " {color:red}\n";
    sheet += "</style>";
    // Several pages sit exactly on a limit, so an off-by-one in a comparison shows here. Others
    // fix a lower bound for the constants: the table of 500 rows has 1500 cells and must stay
    // whole, and a word of 250 letters must get no break. Tags and long runs inside script and
    // style don't count, and end tags without a start tag stay as written.
    const std::string pages[] = {
        "<html><head><title>T</title></head><body><p>Text<p>mehr</body></html>",
        "<ul><li>a<li>b<ul><li>c<li>d</ul><li>e</ul>",
        Repeat("<p>Absatz ohne Ende ", 5000),
        "<ol>" + Repeat("<li>Punkt <a href=x>mit Verweis</a> ", 5000) + "</ol>",
        "<table border=1>" + rows + "</table>",
        Repeat("<table><tr><td>", kMostNestedTables) + "innen" +
            Repeat("</td></tr></table>", kMostNestedTables),
        Repeat("<div>", kMostNestedElements) + "tief" + Repeat("</div>", kMostNestedElements),
        "<p>" + Repeat("<img src=a.png>", kMostPicturesPerParagraph) + "</p>",
        "<p>" + Repeat("<img src=a.png><br>", kMostPicturesPerParagraph) + "</p>",
        // Formatted words cost the view little, however many share a paragraph.
        "<p>" + Repeat("<b>fett</b> und <i>schr\xC3\xA4g</i> ", 20000) + "</p>" +
            Repeat("<p>" + Repeat("<br/>", 100) + "</p>", 10),
        "<dl><dt>Wort<dd>Bedeutung<dt>Wort<dd>Bedeutung</dl></div></b></font>",
        Repeat("<span/>", 50) + Repeat("<a name=x />", 50),
        "<pre>" + Repeat("a < b ", 200) + "</pre><script>" + Repeat("<div>", 500) + "</script>",
        "<script>" + Repeat("x", 5000) + "</script><style>" + Repeat("y", 5000) + "</style>",
        // A table of 500 rows stays one table, its columns aligned.
        "<table border=1>" + Repeat("<tr><td>Rohr</td><td>3,2 mm</td><td>100 A</td></tr>", 500) +
            "</table>",
        "<table><tr>" + Repeat("<th>Spalte</th>", kMostCellsPerRow) + "</tr></table>",
        // 300 formatted words keep their lines.
        "<p>" + Repeat("<b>Stahl</b> <i>Eisen</i> <a href=x>Rohr</a> ", 100) + "</p>",
        "<p>Verweis: " + std::string(250, 'w') + " und \xC3\xA4" +
            std::string(kLongestUnbrokenRun / 2, 'a') + "</p>",
        "<html><head>" + sheet + "</head><body>" +
            Repeat("<div class=k1><p>Absatz</p></div>", 2000) + "</body></html>",
    };
    // The comparison is byte for byte, so even an added blank or a changed quote fails. The first
    // 80 characters tell which page it was.
    for (const std::string& page : pages)
        EXPECT_EQ(LimitStructure(page).html, page) << page.substr(0, 80);
    for (const auto& [name, page] : varnholt::testsupport::OrdinaryPages())
        EXPECT_EQ(LimitStructure(page).html, page) << name;
}

// Beyond the limits the tags go and the text stays.
TEST(LimitStructure, DeepNestingIsFlattened) {
    // Each row is one way to nest without end. The bold tag in the list row is never closed, so
    // its depth can't be brought down by end tags, and its empty close text makes the test leave
    // out the check for matching pairs.
    const struct {
        const char* name;
        std::string open;
        std::string close;
        size_t depth;
        std::string counted; // the start tag whose copies are counted
    } cases[] = {
        {"div", "<div>", "</div>", 100000, "<div>"},
        {"b", "<b>", "</b>", 100000, "<b>"},
        {"font with attributes", "<font color=red size=+1>", "</font>", 5000, "<font "},
        {"input, which the view lets hold others", "<input>", "</input>", 5000, "<input>"},
        {"list items inside bold, never closed", "<li><b>", "", 5000, "<b>"},
        {"quotes in quotes", "<blockquote>", "</blockquote>", 5000, "<blockquote>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string page = "<html><body>";
        // One x goes in at every level, so the count of x further down shows whether the text of
        // each level outlived its tags.
        for (size_t i = 0; i < c.depth; ++i)
            page += c.open + "x";
        for (size_t i = 0; i < c.depth; ++i)
            page += c.close;
        page += "Ende</body></html>";
        const std::string limited = LimitStructure(page).html;
        EXPECT_EQ(Count(limited, "x"), c.depth);
        EXPECT_NE(limited.find("Ende</body></html>"), std::string::npos);
        // The lower bound keeps the limiter from passing by dropping all tags. A quarter leaves
        // room for rows where other elements share the allowance, as the list items do with the
        // bold tags.
        EXPECT_GE(Count(limited, c.counted), kMostNestedElements / 4);
        EXPECT_LE(Count(limited, c.counted), kMostNestedElements);
        if (!c.close.empty()) {
            // If a start tag goes, its end tag must go with it. A leftover end tag could otherwise
            // close an element further out that was kept.
            EXPECT_EQ(Count(limited, c.close), Count(limited, c.counted));
        }
    }
}

TEST(LimitStructure, TablesNestedTooDeepLoseTheirTableTags) {
    // The depth has to exceed kMostNestedTables, or no table would be flattened and the exact
    // counts below would not hold.
    const size_t depth = 30;
    std::string page;
    for (size_t i = 0; i < depth; ++i)
        page += "<table border=1><tr><td>Zelle<td><b>";
    page += "innen";
    for (size_t i = 0; i < depth; ++i)
        page += "</b></td></tr></table>";
    const std::string limited = LimitStructure(page).html;
    EXPECT_EQ(Count(limited, "<table"), kMostNestedTables);
    EXPECT_EQ(Count(limited, "</table>"), kMostNestedTables);
    EXPECT_EQ(Count(limited, "<tr>"), kMostNestedTables);
    // Each level opens two cells, one before and one after "Zelle", hence twice the number of
    // tables that are kept.
    EXPECT_EQ(Count(limited, "<td>"), 2 * kMostNestedTables);
    EXPECT_EQ(Count(limited, "Zelle"), depth);
    EXPECT_EQ(Count(limited, "<b>"), depth); // the cells' content keeps its tags
    EXPECT_EQ(Count(limited, "</b>"), depth);
    EXPECT_NE(limited.find("innen"), std::string::npos);
}

// Rows of flattened tables are no rows for the view, so what they hold nests on.
TEST(LimitStructure, ContentOfFlattenedTablesStillCountsItsNesting) {
    // One table more than allowed is opened, so the rows that follow belong to a flattened table.
    // If those rows still reset the nesting count, as rows of a kept table may, all 5000 open bold
    // tags would pass.
    std::string page =
        Repeat("<table><tr><td>", kMostNestedTables + 1) + Repeat("<tr><td><b>x", 5000);
    const std::string limited = LimitStructure(page).html;
    EXPECT_EQ(Count(limited, "x"), 5000u);
    EXPECT_LE(Count(limited, "<b>"), kMostNestedElements);
}

// Runs of blanks as one.
std::string Collapsed(std::string_view text) {
    // Only the blank character is merged, and a leading run still leaves one blank. The expected
    // texts below therefore show where a removed tag left its blank without fixing how many there
    // were.
    std::string collapsed;
    for (const char c : text) {
        if (c != ' ' || collapsed.empty() || collapsed.back() != ' ')
            collapsed.push_back(c);
    }
    return collapsed;
}

TEST(LimitStructure, RowsAndCellsOutsideATableLoseTheirTagsButNotTheirBounds) {
    // The tags of the row, the cells, the caption and the tbody go because no table is open around
    // them, and blanks keep a, b and c apart. The real table in the middle keeps its tags, and
    // after its end the stray tbody and cell are outside again.
    EXPECT_EQ(Collapsed(LimitStructure("<p>vor</p><tr><td>a</td><th>b</th></tr><caption>c"
                                       "</caption><table><tr><td>d</td></tr></table><tbody><td>e")
                            .html),
              "<p>vor</p> a b c <table><tr><td>d</td></tr></table> e");
}

// Flattened blocks and cells leave a blank, so that the words on either side stay apart.
TEST(LimitStructure, FlattenedBlocksKeepTheirWordsApart) {
    // The open div tags use up the whole nesting allowance, so each block after them is over it.
    // The paragraph loses its tags in the same way as the div elements.
    const std::string deep = Repeat("<div>", kMostNestedElements);
    EXPECT_EQ(Collapsed(LimitStructure(deep + "<div>Stahl</div><div>Eisen</div><p>Rohr</p>").html),
              deep + " Stahl Eisen Rohr ");
    // The tables are left open at the deepest level allowed, so the next one is flattened together
    // with its rows and cells. Its cells have no end tags, which means the blanks must come from
    // the start tags as well.
    const std::string tables = Repeat("<table><tr><td>", kMostNestedTables);
    EXPECT_EQ(
        Collapsed(
            LimitStructure(tables + "<table><tr><td>Stahl<td>Eisen<tr><td>Rohr<td>Stab").html),
        tables + " Stahl Eisen Rohr Stab");
}

TEST(LimitStructure, LongRowsGoOnInNewRowsAndLongTablesInNewTables) {
    // A single row with far more cells than a row or a table may hold, so both kinds of split
    // happen within it.
    const size_t cells = 50000;
    const std::string page =
        "<table border=1><tr>" + Repeat("<td>x</td>", cells) + "</tr></table><p>danach</p>";
    const std::string limited = LimitStructure(page).html;
    // Splitting must fall between cells: each one is still found in one piece, start tag, text and
    // end tag.
    EXPECT_EQ(Count(limited, "<td>x</td>"), cells);
    EXPECT_NE(limited.find("</table><p>danach</p>"), std::string::npos);
    size_t mostCellsInARow = 0;
    size_t mostCellsInATable = 0;
    size_t rowCells = 0;
    size_t tableCells = 0;
    // The loop visits each "<" and looks at four characters, enough to tell "<tr", "<tab" and
    // "<td>" apart. The two counters run side by side, one started over by a row and one by a
    // table.
    for (size_t at = 0; (at = limited.find('<', at)) != std::string::npos; ++at) {
        const std::string_view tag = std::string_view(limited).substr(at, 4);
        // The comparison adds 1 for a cell and 0 for other tags, end tags included. For
        // "<tr><td>x</td><td>" the counter goes 0, 1, 1, 2.
        rowCells = tag.starts_with("<tr") ? 0 : rowCells + (tag == "<td>");
        tableCells = tag.starts_with("<tab") ? 0 : tableCells + (tag == "<td>");
        mostCellsInARow = std::max(mostCellsInARow, rowCells);
        mostCellsInATable = std::max(mostCellsInATable, tableCells);
    }
    // Equality shows that rows are filled up to the limit before a new one starts. The table's
    // bound below is looser and lets a table run over by as much as one full row.
    EXPECT_EQ(mostCellsInARow, kMostCellsPerRow);
    EXPECT_LE(mostCellsInATable, kMostCellsPerTable + kMostCellsPerRow);
    // The start tag is counted with its attribute, so a continuation that dropped the border would
    // leave the two counts unequal.
    EXPECT_EQ(Count(limited, "<table border=1>"), Count(limited, "</table>"));
}

// The longest run of characters in the page's text without a blank or a zero-width space.
size_t LongestRun(std::string_view html) {
    // Tags neither add to the run nor end it, so "<b>Stahl</b><i>Eisen</i>" is one run of 10. A
    // character reference counts as written, six characters for "&#228;".
    size_t longest = 0;
    size_t run = 0;
    bool inTag = false;
    for (size_t i = 0; i < html.size(); ++i) {
        const auto c = static_cast<unsigned char>(html[i]);
        // This simple scan takes any angle bracket as the edge of a tag, so it suits only pages
        // without such characters in their text or attribute values.
        if (c == '<' || c == '>') {
            inTag = c == '<';
        } else if (inTag) {
        } else if (c == ' ' || html.substr(i, 3) == "\xE2\x80\x8B") {
            // The first byte of the zero-width space sets the run back. Its other two bytes, 80
            // and 8B, are continuation bytes and fall through without being counted.
            run = 0;
        } else if ((c & 0xC0) != 0x80) {
            // Bytes of the form 10xxxxxx continue a character and are skipped, so the count is in
            // characters: ä, C3 A4, counts once.
            longest = std::max(longest, ++run);
        }
    }
    return longest;
}

std::string WithoutBreakOpportunities(std::string text) {
    // The zero-width space takes three bytes in UTF-8, hence the 3 in the erase below. What
    // remains must be the page as it was, if break opportunities were all that was added.
    for (size_t at; (at = text.find("\xE2\x80\x8B")) != std::string::npos;)
        text.erase(at, 3);
    return text;
}

TEST(LimitStructure, LongRunsWithoutABlankGetBreakOpportunities) {
    // The rows make the run long in different ways: sheer length, characters of more than one
    // byte, references that must not be cut, and words that are short but follow each other
    // through inline tags without a blank.
    const struct {
        const char* name;
        std::string page;
    } cases[] = {
        {"one letter", "<p>" + Repeat("x", 1 << 20) + "</p>"},
        {"umlauts, two bytes each", "<p>" + Repeat("\xC3\xA4", 50000) + "</p>"},
        {"character references", "<p>" + Repeat("&amp;&#228;", 20000) + "</p>"},
        {"across inline elements", "<p>" + Repeat("<b>Stahl</b><i>Eisen</i>", 150) + "</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string limited = LimitStructure(c.page).html;
        // A break waits for the end of a character reference.
        EXPECT_LE(LongestRun(limited), kLongestUnbrokenRun + std::string_view("&#228;").size());
        EXPECT_EQ(WithoutBreakOpportunities(limited), c.page);
        // The comparison above can't see a break put inside a reference, because it takes the
        // breaks out first. These counts can, since a reference with a break in it is no longer
        // found.
        EXPECT_EQ(Count(limited, "&amp;"), Count(c.page, "&amp;"));
        EXPECT_EQ(Count(limited, "&#228;"), Count(c.page, "&#228;"));
    }
    // Every block starts a new line, and a new run.
    const std::string blocks =
        Repeat("<div>" + std::string(kLongestUnbrokenRun, 'x') + "</div>", 100);
    // Each block holds a run of exactly the permitted length. Were the run carried over from one
    // div to the next, the second would already get a break and the page would differ.
    EXPECT_EQ(LimitStructure(blocks).html, blocks);
}

// A style sheet whose selectors would be matched with every element, up its ancestors, goes;
// the words stay.
TEST(LimitStructure, StyleSheetsMatchedTooOftenGo) {
    // Both sizes must be dropped. The smaller has 300 rules, so the decision can't rest on
    // thousands of rules alone; it has to take in the elements they would be matched with.
    for (const int rules : {300, 3000}) {
        SCOPED_TRACE(rules);
        std::string sheet = "<style>";
        for (int i = 0; i < rules; ++i)
            sheet += ".q" + std::to_string(i) + " * {color:red}\n";
        sheet += "</style>";
        // The spans lie 150 div elements deep, so a selector of the form ".q1 *" fits any of them
        // and has a long chain of ancestors to climb.
        const std::string body = Repeat("<div class=q1>", 150) +
                                 Repeat("<span>Stahl</span> ", 1000) + Repeat("</div>", 150);
        const std::string limited =
            LimitStructure("<html><head>" + sheet + "</head><body>" + body + "</body></html>").html;
        // The expected page goes through LimitStructure too, so whatever it does to the deep
        // nesting is the same on both sides. The sheet must leave no trace, not even its style
        // tags.
        EXPECT_EQ(limited,
                  LimitStructure("<html><head></head><body>" + body + "</body></html>").html);
    }
}

// A style element inside a long paragraph stays whole, whether it stays or goes.
TEST(LimitStructure, StyleSheetsInLongParagraphsStayWhole) {
    // The counts run from two below the picture limit to one above it, so the point where the
    // paragraph goes on in a new line falls before, at and after the style element.
    for (const size_t before : {kMostPicturesPerParagraph - 2, kMostPicturesPerParagraph - 1,
                                kMostPicturesPerParagraph, kMostPicturesPerParagraph + 1}) {
        SCOPED_TRACE(before);
        // The short sheet has one rule and the long one 20000 with a universal selector. This
        // tries the style element both as one that is kept and as one that may be dropped.
        for (const std::string& sheet :
             {"<style>p {color:red}</style>"s, "<style>" + Repeat(".a * {}", 20000) + "</style>"}) {
            const std::string page =
                "<p>" + Repeat("<img src=a.png>", before) + sheet + "x<img src=a.png></p>";
            const std::string limited = LimitStructure(page).html;
            // Neither sheet holds an x, so this one is the letter after the style element, and it
            // must appear once, neither lost with the sheet nor doubled.
            EXPECT_EQ(Count(limited, "x"), 1u);
            EXPECT_EQ(Count(limited, "<style>"), Count(limited, "</style>"));
            // 11 is the length of "<div></div>", the piece that starts a new line. With at most
            // two pictures over the limit, one such piece is all that may be added.
            EXPECT_LE(limited.size(), page.size() + 11);
            // Only the short sheet is required to survive, in one piece. For the long one it is
            // enough that its start and end tags go or stay together.
            if (sheet.size() < 100) {
                EXPECT_NE(limited.find(sheet), std::string::npos);
            }
        }
    }
}

TEST(LimitStructure, PagesTooCostlyEvenSimplifiedAreRefused) {
    // Both pages go just over a limit. Half the cell limit plus one rows of two cells comes to at
    // least one cell too many, and the second page has one element more than kMostElements.
    const struct {
        const char* name;
        std::string page;
    } cases[] = {
        {"too many cells", "<table>" + Repeat("<tr><td>a<td>b", kMostCellsPerPage / 2 + 1)},
        {"too many elements", "<p>" + Repeat("<b>x</b> ", kMostElements + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(LimitStructure(c.page).tooCostly);
        // The same page through the full decoder must come back as a refusal: the message, the
        // kind of failure and no content, so a caller has nothing half-simplified to show.
        const auto decoded = DecodePage(c.page, "UTF-8");
        EXPECT_EQ(decoded.error, varnholt::toolkit::texts::kPageTooCostly);
        EXPECT_EQ(decoded.refusal, varnholt::toolkit::TFailureKind::EOutOfResources);
        EXPECT_EQ(decoded.page.html, "");
        // Just within the limits the page is shown.
        EXPECT_FALSE(LimitStructure(c.page.substr(0, c.page.size() / 2)).tooCostly);
    }
}

TEST(LimitStructure, LongTablesGoOnAsNewTablesWithTheSameAttributes) {
    // Each row has two cells, so this many rows fill a table to its limit. Two full tables and 50
    // rows more make three tables and two splits.
    const size_t rowsPerTable = kMostCellsPerTable / 2;
    const size_t rows = 2 * rowsPerTable + 50;
    const std::string page = "<table border=1 width=\"100%\"><tbody>" +
                             Repeat("<tr><td>a</td><td>b</td></tr>", rows) +
                             "</tbody></table><p>danach</p>";
    const std::string limited = LimitStructure(page).html;
    // The full start tag is searched for, so each continuation must carry both attributes, written
    // as in the original.
    EXPECT_EQ(Count(limited, "<table border=1 width=\"100%\">"), 3u);
    EXPECT_EQ(Count(limited, "</table>"), 3u);
    EXPECT_EQ(Count(limited, "<tr>"), rows);
    EXPECT_EQ(Count(limited, "<td>a</td><td>b</td>"), rows);
    const size_t second = limited.find("</table><table");
    ASSERT_NE(second, std::string::npos);
    // The text before the first split holds exactly the rows that fit. Splitting a row too early
    // or too late shows here, though the totals above would still be right.
    EXPECT_EQ(Count(limited.substr(0, second), "<tr>"), rowsPerTable);
    // The end tag of the tbody stays just before the last end of the table, and the paragraph
    // after it is untouched.
    EXPECT_NE(limited.find("</tbody></table><p>danach</p>"), std::string::npos);
}

// Each part of a split table starts with the table's header row; a first row that holds a
// data cell is no header and is not repeated.
TEST(LimitStructure, SplitTablesRepeatTheirHeaderRow) {
    const std::string header = "<tr><th>Profil</th><th>Preis</th></tr>";
    const std::string row = "<tr><td>Rohr</td><td>3,20</td></tr>";
    // The rows alone hold twice the limit of cells, and the first row adds two more, so there are
    // two splits in every case below.
    const size_t rows = kMostCellsPerTable; // two cells each: two and a bit tables
    // A header inside a thead is repeated without the thead tags. A header row that has no end tag
    // is repeated up to the next row's start tag, which is why that expected text ends in "<tr>".
    // In the last case the continuation begins directly with a data row.
    const struct {
        const char* name;
        std::string page;
        std::string repeated; // what each continuation starts with
    } cases[] = {
        {"header row", "<table border=1>" + header + Repeat(row, rows) + "</table>",
         "<table border=1>" + header},
        {"header in a thead",
         "<table><thead>" + header + "</thead><tbody>" + Repeat(row, rows) + "</tbody></table>",
         "<table>" + header},
        {"header row ended by the next row", "<table><tr><th>Profil<th>Preis" + Repeat(row, rows),
         "<table><tr><th>Profil<th>Preis<tr>"},
        {"first row with a data cell",
         "<table><tr><th>Profil</th><td>Preis</td></tr>" + Repeat(row, rows) + "</table>",
         "<table><tr><td>Rohr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string limited = LimitStructure(c.page).html;
        EXPECT_EQ(Count(limited, "</table><table"), 2u);
        // The text is searched together with the end of the table before it, so it must stand
        // right at the start of both continuations. The original header at the top of the page is
        // not counted.
        EXPECT_EQ(Count(limited, "</table>" + c.repeated), 2u);
        // Repeating the header must not cost or double a data row, so each of them is found once,
        // in one piece.
        EXPECT_EQ(Count(limited, row), rows);
        size_t cells = 0;
        size_t mostCells = 0;
        for (size_t at = 0; (at = limited.find("<t", at)) != std::string::npos; ++at) {
            const std::string_view tag = std::string_view(limited).substr(at, 4);
            // Both kinds of cell count. "<thead>" and "<tbody>" also start with "<t" but match
            // none of the comparisons, so they change nothing.
            cells = tag == "<tab" ? 0 : cells + (tag == "<td>" || tag == "<th>");
            mostCells = std::max(mostCells, cells);
        }
        // The allowance of two is for the cells of the repeated header, which may come on top of a
        // full table.
        EXPECT_LE(mostCells, kMostCellsPerTable + 2);
    }
}

// Only pictures make a paragraph costly: beyond the limit it goes on in a new line, line
// breaks or not; formatted words and line breaks stay as they are.
TEST(LimitStructure, ParagraphsWithManyPicturesGoOnInANewLine) {
    // The number of pictures per repetition drives the expected count of new lines. It is 0 for
    // the rows that must stay unchanged however long the paragraph gets.
    const struct {
        const char* name;
        std::string piece;
        size_t pictures; // per repetition
    } cases[] = {
        {"pictures", "<img src=a.png>", 1},
        {"pictures on lines of their own", "<img src=a.png><br>", 1},
        {"bold and italic words", "<b>x</b><i>y</i> ", 0},
        {"line breaks", "z<br>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t times = 50000;
        const std::string page = "<p>" + Repeat(c.piece, times) + "</p>";
        const std::string limited = LimitStructure(page).html;
        // The new line comes before the picture that would be one too many, hence the minus one: a
        // paragraph with exactly the limit gets none, and one picture more gets one.
        EXPECT_EQ(Count(limited, "<div></div>"),
                  c.pictures == 0 ? 0 : (times * c.pictures - 1) / kMostPicturesPerParagraph);
        std::string without = limited;
        for (size_t at; (at = without.find("<div></div>")) != std::string::npos;)
            without.erase(at, 11);
        // With the inserted pieces removed, the page must be the original again, so nothing was
        // dropped or moved to make room for them.
        EXPECT_EQ(without, page);
    }
}

} // namespace
