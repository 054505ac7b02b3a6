// Page decoding: character sets, byte-order marks and picture references, as byte tables.
#include "toolkit/base/pagedecoder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using varnholt::toolkit::DecodePage;
using varnholt::toolkit::DecodePageBytes;
using varnholt::toolkit::ReferencePictures;
using namespace std::string_literals;

// Feeds byte strings to DecodePageBytes and markup to ReferencePictures, and compares the results
// with literal expectations. The bulk are two tables of rows, each run through a
// value-parameterised fixture, so a row is a test of its own and shares no state with the others.
// Single tests add what the tables leave out: a charset name with format characters, another
// system codeset, and DecodePage, which returns an error beside the prepared page.
struct DecodingCase {
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    // A row with zero bytes needs the s suffix on its literal: "\xFF\xFE<\0h\0"s holds six bytes,
    // while the plain literal would stop at the first zero and leave three.
    std::string bytes;
    std::string text; // expected UTF-8 text
    // Empty when the page decodes; in the rows that expect an error, the expected text is empty
    // too.
    std::string error;
};

// Without this generator GoogleTest would number the rows, and inserting one would rename those
// after it.
std::string PrintName(const testing::TestParamInfo<DecodingCase>& info) {
    return info.param.name;
}

// A std::string rather than a literal, so that the rows can append bytes with +. The head is
// already closed here, so the bytes appended show that the declared charset stays in force after
// it.
const std::string kUtf8Head = "<html><head><meta http-equiv=\"Content-Type\" "
                              "content=\"text/html; charset=utf-8\"></head>";

class DecodingTest : public testing::TestWithParam<DecodingCase> {};

// One body serves every row of the table, so a new rule for decoding needs only a new row.
TEST_P(DecodingTest, DecodesAsTheDeclarationsSay) {
    const DecodingCase& c = GetParam();
    // The second argument is the codeset that the charset name "ansi" stands for. Fixing it keeps
    // the results independent of the machine: AnsiIsTheSystemCodeset expects C3 A4 to come out
    // unchanged, which holds for UTF-8.
    const auto result = DecodePageBytes(c.bytes, "UTF-8");
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.text, c.text);
}

// Undeclared E4 is U+00E4 and comes out as C3 A4, while undeclared C3 A4 is read as two characters
// and grows to C3 83 C2 A4. windows-1252 is not a recognised name, so E4 is read as UTF-8 and
// replaced. In InvalidUtf8 the lone C3 and the cut-off E2 82 give one replacement each, but the
// surrogate ED A0 80 gives three. Its literal is split before the "a" because a hex escape would
// swallow that letter as another digit.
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
    // The name is unknown, so the rest is read as UTF-8, as in the latin1 row, and the page comes
    // out byte for byte.
    EXPECT_EQ(result.text, "<head><meta content='charset=%s%n'>x");
}

TEST(PageDecoder, AnsiFollowsTheGivenCodeset) {
    // Byte 80 is the euro sign in CP1252 but invalid alone in UTF-8, so the expected E2 82 AC can
    // only come from the codeset passed here.
    const auto result = DecodePageBytes("<head><meta content='charset=ansi'>\x80", "CP1252");
    EXPECT_EQ(result.text, "<head><meta content='charset=ansi'>\xE2\x82\xAC");
}

struct PictureCase {
    const char* name;
    std::string html;
    // References are written in double quotes however the address was quoted, and the src name
    // comes out in lower case; other attributes stay as written.
    std::string prepared;
    // In page order, so that the number in varnholt-picture:N is the index of its address here.
    // Duplicates and empty addresses keep their own entries.
    std::vector<std::string> addresses;
};

std::string PrintPictureName(const testing::TestParamInfo<PictureCase>& info) {
    return info.param.name;
}

// Separate from DecodingTest because a table runs every TEST_P of its fixture, and the two
// parameter types differ.
class PictureReferenceTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureReferenceTest, EveryPictureElementGetsItsOwnReference) {
    const PictureCase& c = GetParam();
    const auto page = ReferencePictures(c.html);
    EXPECT_EQ(page.html, c.prepared);
    EXPECT_EQ(page.pictureAddresses, c.addresses);
}

// Pictures in scripts and comments take no number, so the image after them gets 0. An unterminated
// quote takes the rest of the page as its address, "a><p>b", and leaves the prepared element
// without its closing bracket.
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

TEST(PageDecoder, RefusedPageHasNoContent) {
    // The mark alone decides: what follows is plain ASCII, yet the page is refused.
    const auto decoded = DecodePage("\xFF\xFE<img src=a>", "UTF-8");
    EXPECT_EQ(decoded.error, "UCS-2LE document encoding not supported!");
    EXPECT_EQ(decoded.page.html, "");
    // The markup does name a picture, so an empty list shows that refused pages yield no
    // addresses.
    EXPECT_TRUE(decoded.page.pictureAddresses.empty());
}

} // namespace
