// The job file: every entry survives writing and reading, and every file that is not a job as
// written is refused with a message that says what is wrong where.
#include "ui/main/jobfile.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace varnholt::ui {
namespace {

using calc::MeasureFrom;
using calc::Profile;
using calc::ReferenceEdge;

// Turns text into a std::string in UTF-8, so that gtest prints it readably on failure and it
// compares directly with the literals in the tables, umlauts and German quotation marks included.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Compares member by member, so an entry added to Job, its sheet entries or its run needs a line
// here too, or its loss goes unnoticed by this comparison. The EXPECTs carry on after a
// difference, so one run shows all that differ up to the stock rows. The ASSERTs further down
// leave only this helper, not the test that called it.
void ExpectSameJob(const Job& read, const Job& written) {
    EXPECT_EQ(read.s, written.s);
    EXPECT_EQ(read.a, written.a);
    EXPECT_EQ(read.g, written.g);
    const calc::SheetEntries& r = read.entries;
    const calc::SheetEntries& w = written.entries;
    EXPECT_EQ(r.from, w.from);
    EXPECT_EQ(r.edge, w.edge);
    EXPECT_EQ(r.postWidth, w.postWidth);
    EXPECT_EQ(r.stair, w.stair);
    EXPECT_EQ(r.rise, w.rise);
    EXPECT_EQ(r.going, w.going);
    EXPECT_EQ(r.cutList, w.cutList);
    EXPECT_EQ(r.height, w.height);
    EXPECT_EQ(r.fields, w.fields);
    EXPECT_EQ(r.profile, w.profile);
    EXPECT_EQ(r.flatThickness, w.flatThickness);
    EXPECT_EQ(r.stockLength, w.stockLength);
    EXPECT_EQ(r.kerf, w.kerf);
    EXPECT_EQ(Utf8(read.line), Utf8(written.line));
    EXPECT_EQ(read.run.texts, written.run.texts);
    EXPECT_EQ(read.run.choices, written.run.choices);
    EXPECT_EQ(read.run.ticks, written.run.ticks);
    // Equal sizes together with every written name being found mean that no extra row was read
    // either. Both checks are ASSERTs because at() below needs the name to be there.
    ASSERT_EQ(read.run.stock.size(), written.run.stock.size());
    for (const auto& [name, entries] : written.run.stock) {
        ASSERT_TRUE(read.run.stock.contains(name)) << name;
        EXPECT_EQ(read.run.stock.at(name).stockLength, entries.stockLength) << name;
        EXPECT_EQ(read.run.stock.at(name).kerf, entries.kerf) << name;
    }
}

// One row of the round-trip table. The name ends up in the test's own name, so it must be unique
// in the table and made of letters, digits and underscores only.
struct RoundTrip {
    const char* name;
    Job job;
};

// The base job that the tables start from: S 12, A 120 and G 1000, with default sheet entries, no
// job line and the run left at its defaults. Edited looks for the written form of these values,
// such as "S": 12 or "A": 120, and the expected line numbers count the lines this job is written
// in, so a change here reaches far into the tables below.
Job Level() {
    return Job{12, 120, 1000, {}, QString()};
}

// The job comes by value, so each row changes a copy of its own. The change is a plain function
// pointer, which a lambda converts to only if it captures nothing; rows therefore hold their
// values as literals.
Job With(Job job, void (*change)(Job&)) {
    change(job);
    return job;
}

// The run's page: its controls' entries, choices (by index in the list) and ticks.
Job WithRun(void (*change)(RunSettings&)) {
    // Starting from Level leaves S, A, G and the sheet's entries at their known values, so a
    // difference after the round trip points to the run.
    Job job = Level();
    change(job.run);
    return job;
}

// Stores a text under the control's object name, the name under which the sheet's widgets are
// found. The index operator adds a key that is not there yet, so a misspelt name makes a new entry
// instead of failing here. The text is decoded as UTF-8, the name as Latin-1, which is enough for
// these names.
void Set(RunSettings& run, const char* control, const char* text) {
    run.texts[QLatin1String(control)] = QString::fromUtf8(text);
}

// Every part of the run in one profile (the bars in what of it they can be).
Job EveryPartIn(int shape) {
    // The shape is an index from 0 to 4: square, round, flat, square tube, round tube, as the rows
    // calling this are named.
    Job job = Level();
    for (const char* control :
         {"postShapeCombo", "topRailShapeCombo", "bottomRailShapeCombo", "handrailShapeCombo"}) {
        job.run.choices[QLatin1String(control)] = shape;
    }
    // The bars go no further than index 2: shapes 0, 1 and 2 are taken as they are, while the
    // tubes 3 and 4 both become 2, so run_square_tube_parts has flat bars between tube posts and
    // rails.
    job.run.choices[QStringLiteral("barShapeCombo")] = std::min(shape, 2);
    // The two rails get different layouts, so a mix-up of top and bottom in writing or reading
    // shows in the comparison.
    job.run.choices[QStringLiteral("topRailLayoutCombo")] = 1;
    job.run.choices[QStringLiteral("bottomRailLayoutCombo")] = 2;
    job.run.ticks[QStringLiteral("handrailGroup")] = true;
    return job;
}

// The job holds the material as an index, but the file holds a name: run_choice_by_its_index is
// refused for the number 2. Rows 0 to 2 therefore check the way from index to name and back for
// steel, stainless and aluminium.
Job InMaterial(int material) {
    Job job = Level();
    job.run.choices[QStringLiteral("materialCombo")] = material;
    return job;
}

// An empty fixture: it only gives the test its parameter type, and the rows come from RoundTrips
// through the instantiation below.
class JobRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Writes the row's job, reads the bytes back, compares the two jobs and writes the job read once
// more.
TEST_P(JobRoundTrip, EveryEntryAndChoiceSurvives) {
    const Job& job = GetParam().job;
    const QByteArray bytes = WriteJob(job);
    const JobReading reading = ReadJob(bytes);
    // An ASSERT, because the lines after it take the job out of the reading. The message carries
    // the reader's reason and the whole text, so a refused row can be understood from the log
    // alone.
    ASSERT_TRUE(reading.job) << Utf8(reading.problem) << "\n" << bytes.toStdString();
    ExpectSameJob(*reading.job, job);
    // The second writing also catches an entry that is written but not read back, even if
    // ExpectSameJob does not list it: where the row had changed it, the second text would show
    // another value.
    EXPECT_EQ(WriteJob(*reading.job), bytes); // and it writes the very same bytes again
}

// Rows mostly move entries away from their defaults on purpose, since an entry still at its
// default would come back right even if it were never written. The table is built when gtest
// registers the tests, before the first of them runs.
std::vector<RoundTrip> RoundTrips() {
    return {
        {"level_defaults", Level()},
        {"stair_from_right_post_centre", With(Level(),
                                              [](Job& j) {
                                                  // Level is written with leftPost and without a
                                                  // stair, so these values come back only if they
                                                  // really pass through the file.
                                                  j.entries.from = MeasureFrom::RightPost;
                                                  j.entries.edge = ReferenceEdge::Centre;
                                                  j.entries.postWidth = "60";
                                                  j.entries.stair = true;
                                                  j.entries.rise = "170";
                                                  j.entries.going = "290";
                                              })},
        {"equal_fields_cut_list_square", With(Level(),
                                              [](Job& j) {
                                                  // The kerf is 3 because the default is 2, and the
                                                  // height is filled because it is empty by default;
                                                  // either one lost on the way would come back as the
                                                  // default.
                                                  j.entries.cutList = true;
                                                  j.entries.height = "900";
                                                  j.entries.fields = "4";
                                                  j.entries.stockLength = "6000";
                                                  j.entries.kerf = "3";
                                              })},
        {"round_from_middle_outer", With(Level(),
                                         [](Job& j) {
                                             // With the left post of level_defaults and the right
                                             // post of the stair row, this completes the three
                                             // values that measureFrom may have.
                                             j.entries.from = MeasureFrom::Middle;
                                             j.entries.edge = ReferenceEdge::Outer;
                                             j.entries.cutList = true;
                                             j.entries.profile = Profile::Round;
                                         })},
        {"flat_with_thickness", With(Level(),
                                     [](Job& j) {
                                         // The thickness is an entry of its own beside the
                                         // profile, so both have to survive together.
                                         j.entries.cutList = true;
                                         j.entries.profile = Profile::Flat;
                                         j.entries.flatThickness = "8";
                                     })},
        {"empty_optional_entries", With(Level(),
                                        [](Job& j) {
                                            // An empty text is a valid entry and differs from a
                                            // missing one: the kerf must come back empty, not as
                                            // its default of 2, whereas a file that lacks an entry
                                            // is refused, as missing_entry shows.
                                            j.entries.fields.clear();
                                            j.entries.stockLength.clear();
                                            j.entries.kerf.clear();
                                        })},
        {"entries_as_typed_even_when_wrong", With(Level(),
                                                  [](Job& j) {
                                                      // Entries are kept as text and not judged as
                                                      // numbers: the blanks around 60, the minus sign and
                                                      // the decimal comma must all come back as they were
                                                      // typed. Whether they make sense is not the reader's
                                                      // question.
                                                      j.entries.postWidth = " 60 ";
                                                      j.entries.rise = "-5";
                                                      j.entries.going = "0";
                                                      j.entries.height = "12,5";
                                                      // The three characters quotation mark, closing brace
                                                      // and backslash. Written without escaping, the first
                                                      // would end the string and the second the object.
                                                      j.entries.kerf = "\"}\\";
                                                  })},
        {"job_line_with_umlauts_and_tabs",
         With(Level(),
              [](Job& j) { j.line = QStringLiteral("Tor 7\tMüller & Söhne, Straße <b>1</b>"); })},
        {"job_line_at_its_limit",
         With(Level(), [](Job& j) { j.line = QString(kLongestJobLine, u'ä'); })},
        {"entry_at_its_limit",
         With(Level(), [](Job& j) { j.entries.height = std::string(kLongestJobEntry, '9'); })},
        {"run_own_widths_marked_from_its_start", WithRun([](RunSettings& r) {
             // The list of widths is a single text too, so its mixture of blanks and a semicolon
             // is kept and not brought into one form.
             r.choices[QStringLiteral("runLayoutCombo")] = 1;
             Set(r, "runWidthsEdit", "1120 800; 950");
             r.choices[QStringLiteral("marksFromCombo")] = 1;
         })},
        {"run_equal_fields_stair_right_post_axis", WithRun([](RunSettings& r) {
             // Fills the run's entries for equal fields with a stair. The stair's rise and going
             // exist in the sheet's entries as well, where they stay empty here, so the two sets
             // must not be mixed up.
             Set(r, "runLengthEdit", "3600");
             Set(r, "runPostWidthEdit", "60");
             Set(r, "runSpacingEdit", "1300");
             r.ticks[QStringLiteral("runStairGroup")] = true;
             Set(r, "runRiseEdit", "170");
             Set(r, "runGoingEdit", "290");
             r.choices[QStringLiteral("marksPostCombo")] = 1;
             r.choices[QStringLiteral("marksEdgeCombo")] = 1;
         })},
        {"run_square_parts", EveryPartIn(0)},
        {"run_round_parts", EveryPartIn(1)},
        {"run_flat_parts", EveryPartIn(2)},
        {"run_square_tube_parts", EveryPartIn(3)},
        {"run_round_tube_parts", EveryPartIn(4)},
        {"run_in_steel", InMaterial(0)},
        {"run_in_stainless_steel", InMaterial(1)},
        {"run_in_aluminium", InMaterial(2)},
        {"run_rails_between_and_through_with_overhangs", WithRun([](RunSettings& r) {
             // The layouts are the other way round from those in EveryPartIn: 2 for the top rail
             // and 1 for the bottom one, so both rails are tried with both values.
             r.choices[QStringLiteral("topRailLayoutCombo")] = 2;
             Set(r, "topRailStartEdit", "50");
             Set(r, "topRailEndEdit", "75");
             r.choices[QStringLiteral("bottomRailLayoutCombo")] = 1;
             r.ticks[QStringLiteral("bottomRailStandingCheck")] = true;
         })},
        {"run_holed_rails_with_and_without_hole_size", WithRun([](RunSettings& r) {
             // Tick and hole size are separate entries. The top rail has both, the bottom rail has
             // the tick with an empty size, and the empty size must neither clear the tick nor be
             // filled in.
             r.choices[QStringLiteral("topRailLayoutCombo")] = 1;
             r.ticks[QStringLiteral("topRailHoledCheck")] = true;
             Set(r, "topRailHoleEdit", "13");
             r.choices[QStringLiteral("bottomRailLayoutCombo")] = 1;
             r.ticks[QStringLiteral("bottomRailHoledCheck")] = true;
             Set(r, "bottomRailHoleEdit", "");
         })},
        {"run_handrail_on_with_overhangs", WithRun([](RunSettings& r) {
             // The overhang of 0 at the end is a typed entry and must not turn into an empty one;
             // the size keeps its decimal comma.
             r.ticks[QStringLiteral("handrailGroup")] = true;
             Set(r, "handrailSizeEdit", "48,3");
             Set(r, "handrailStartEdit", "100");
             Set(r, "handrailEndEdit", "0");
         })},
        {"run_several_stock_profiles", WithRun([](RunSettings& r) {
             // Each row differs from the stock defaults, length 6000 and kerf 2, in at least one
             // entry, because a row equal to both is not written at all. The second has an empty
             // length with the default kerf, the third the default length with a kerf of 2,5: one
             // difference is enough to keep a row. The profile's name is the key in the file, so
             // the last name, with its quotation marks, checks that keys are escaped like values.
             r.stock["Vierkantrohr 60×60×3"] = {"6500", "3"};
             r.stock["Flach 40×4"] = {"", "2"};
             r.stock["Rundrohr ⌀42,4×2"] = {"6000", "2,5"};
             r.stock["Vierkant 12 \"x\""] = {"3000", "1"};
         })},
        {"run_empty_optional_entries", WithRun([](RunSettings& r) {
             // keys() returns a list of its own, so the entries can be changed while the loop runs
             // over it. Going through the keys also takes in controls added to the defaults later.
             for (const QString& control : r.texts.keys()) {
                 r.texts[control].clear();
             }
         })},
        {"run_entry_at_its_limit", WithRun([](RunSettings& r) {
             // Exactly the limit of 32767 characters, which must still be read; run_entry_too_long
             // tries one more and is refused.
             r.texts[QStringLiteral("runWidthsEdit")] = QString(kLongestJobEntry, u'9');
         })},
        {"negative_and_extreme_dimensions", Job{std::numeric_limits<std::int32_t>::min(),
                                                -1,
                                                std::numeric_limits<std::int32_t>::max(),
                                                {},
                                                {}}},
    };
}

// Makes one test of each row, so a failing job does not hide the others.
INSTANTIATE_TEST_SUITE_P(Jobs, JobRoundTrip, testing::ValuesIn(RoundTrips()),
                         [](const testing::TestParamInfo<RoundTrip>& row) {
                             // Names the test after its row instead of its index, as in
                             // Jobs/JobRoundTrip.EveryEntryAndChoiceSurvives/level_defaults, so a
                             // row can be picked with a filter and keeps its name when others are
                             // inserted.
                             return std::string(row.param.name);
                         });

TEST(JobFile, WritesTheHeaderAndIsPlainJson) {
    const QByteArray bytes = WriteJob(Level());
    // Fixes the spelling with one blank after the colon as well as the value. The pieces passed to
    // Edited are spelled in the same way and are found only as long as the writer keeps to it.
    EXPECT_TRUE(bytes.contains("\"format\": \"varnholt-job\"")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\"version\": 1"));
    EXPECT_TRUE(bytes.endsWith('\n'));
}

// A job's stock row of the defaults is no row: it is neither written nor kept on reading.
TEST(JobFile, StockOfTheDefaultsIsNoRow) {
    // The empty braces make a row with the default length and kerf, the same 6000 and 2 that are
    // spelled out in the file's text below.
    Job job = Level();
    job.run.stock["Flach 40×4"] = {};
    // Comparing the whole text shows that the row leaves no trace, not even an empty object under
    // its name.
    EXPECT_EQ(WriteJob(job), WriteJob(Level()));
    QByteArray bytes = WriteJob(Level());
    // Level has no stock rows, so its stock object opens at the end of a line and closes on a
    // later one. The row is put in right after the opening brace, and the line end is given back
    // behind it.
    bytes.replace("\"stock\": {\n",
                  "\"stock\": {\"Flach 40×4\": {\"kerf\": \"2\", \"length\": \"6000\"}\n");
    const JobReading reading = ReadJob(bytes);
    ASSERT_TRUE(reading.job) << Utf8(reading.problem) << bytes.toStdString();
    EXPECT_TRUE(reading.job->run.stock.empty());
}

// A file written before jobs held the railing run opens with the run's page as it first shows.
TEST(JobFile, AFileWithoutTheRunOpensWithItsDefaults) {
    // The run is taken out of a parsed copy rather than cut from the text, so the rest stays valid
    // JSON and the only difference is the missing key.
    QJsonObject root = QJsonDocument::fromJson(WriteJob(Level())).object();
    root.remove(QStringLiteral("run"));
    const JobReading reading = ReadJob(QJsonDocument(root).toJson());
    ASSERT_TRUE(reading.job) << Utf8(reading.problem);
    ExpectSameJob(*reading.job, Level());
    // ExpectSameJob has compared the run with that of a fresh Job; this compares it with
    // RunDefaults, so the two sources of defaults are held together.
    EXPECT_EQ(reading.job->run.texts, RunDefaults().texts);
    // One value is checked against a number, 3 for the square tube, so the test does not merely
    // compare defaults with defaults.
    EXPECT_EQ(reading.job->run.choices.value(QStringLiteral("postShapeCombo")), 3);
}

// A valid job's text with one piece replaced.
QByteArray Edited(const char* from, const QByteArray& to) {
    // Always starts from a newly written Level, so the tables follow the writer's present form and
    // no row sees another row's change.
    QByteArray bytes = WriteJob(Level());
    // Finds the first match only. A piece that may occur more than once has to be given with its
    // neighbour, as yes_no_as_text does by running on into the stockLength that follows.
    const qsizetype at = bytes.indexOf(from);
    // The piece looked for is added to the failure, since this runs while the table is being built
    // and no test's name would point to the row.
    EXPECT_GE(at, 0) << from;
    // The new text may be shorter or longer than the old. It is a QByteArray and not a C string,
    // so that it can hold a NUL byte.
    return bytes.replace(at, qstrlen(from), to);
}

// One file to be refused, as raw bytes, because several rows are not valid JSON or not valid as
// text.
struct BadFile {
    const char* name;
    QByteArray bytes;
    const char* message; // the whole message
};

class JobBadFile : public testing::TestWithParam<BadFile> {};

// Checks both halves of a refusal: no job is handed out, not even a partly filled one, and the
// message is the expected one word for word. Rewording a message in the reader therefore means
// changing its row here.
TEST_P(JobBadFile, IsRefusedSayingWhatAndWhere) {
    const JobReading reading = ReadJob(GetParam().bytes);
    EXPECT_FALSE(reading.job);
    EXPECT_EQ(Utf8(reading.problem), GetParam().message);
}

// A valid job with its run changed.
QByteArray RunEdited(void (*change)(QJsonObject& run)) {
    // Works on the parsed object, unlike Edited, so the result is always well-formed JSON and the
    // refusal must come from the check of the values, not from that of the syntax.
    QJsonObject root = QJsonDocument::fromJson(WriteJob(Level())).object();
    // toObject gives a value, not a view into root: changes to it reach the file only through the
    // insert below.
    QJsonObject run = root.value(QStringLiteral("run")).toObject();
    change(run);
    root.insert(QStringLiteral("run"), run);
    return QJsonDocument(root).toJson();
}

// Builds rows that are all valid, so that only their number can be the reason for a refusal.
QJsonObject StockRows(int count) {
    QJsonObject stock;
    for (int index = 0; index < count; ++index) {
        // The names run from Flach 40×1 upwards and are all different, since insert replaces the
        // value of a key that is already there; a count of 101 thus gives 101 keys.
        stock.insert(QStringLiteral("Flach 40×%1").arg(index + 1),
                     QJsonObject{{QStringLiteral("length"), QStringLiteral("6500")},
                                 {QStringLiteral("kerf"), QStringLiteral("2")}});
    }
    return stock;
}

// Nested(2) gives {"x": [[]]}. Every bracket is closed, so a deep one can be refused only for its
// depth.
QByteArray Nested(int depth) {
    return "{\"x\": " + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

std::vector<BadFile> BadFiles() {
    return {
        {"empty_file", "",
         "Das ist kein gültiges JSON (Zeile 1: ein Wert ist weder Zahl, Text, true, false, null, "
         "Objekt noch Liste)."},
        {"not_json", "Tor 7, 12 mm Stäbe\n",
         "Das ist kein gültiges JSON (Zeile 1: ein Wert ist weder Zahl, Text, true, false, null, "
         "Objekt noch Liste)."},
        {"cut_short", WriteJob(Level()).left(60),
         "Das ist kein gültiges JSON (Zeile 4: ein Objekt { … } ist nicht geschlossen)."},
        {"garbage_after_the_end", WriteJob(Level()) + "x",
         "Das ist kein gültiges JSON (Zeile 73: nach dem Ende des Objekts folgt noch etwas)."},
        {"a_list", "[1, 2]", "Das ist keine Auftragsdatei: Sie enthält kein JSON-Objekt."},
        {"no_header", "{}", "„format“ fehlt."},
        {"other_format", Edited("varnholt-job", "varnholt-page"),
         "Das ist keine Auftragsdatei von Varnholt: „format“ ist nicht „varnholt-job“."},
        {"newer_version", Edited("\"version\": 1", "\"version\": 2"),
         "Der Auftrag stammt aus einer neueren Version von Varnholt (Format-Version 2); diese "
         "Version liest Aufträge bis Format-Version 1."},
        {"newer_version_is_not_half_read",
         "{\"format\": \"varnholt-job\", \"version\": 7, \"run\": {\"fields\": []}}",
         "Der Auftrag stammt aus einer neueren Version von Varnholt (Format-Version 7); diese "
         "Version liest Aufträge bis Format-Version 1."},
        {"version_zero", Edited("\"version\": 1", "\"version\": 0"),
         "„version“ ist 0, erlaubt sind 1 bis 2147483647."},
        {"version_as_text", Edited("\"version\": 1", "\"version\": \"1\""),
         "„version“ ist keine Zahl."},
        {"missing_entry", Edited("\"rise\": \"\",", ""), "„sheet.rise“ fehlt."},
        {"missing_result", Edited("\"result\"", "\"Result\""), "„result“ fehlt."},
        {"result_a_list",
         "{\"format\": \"varnholt-job\", \"version\": 1, \"result\": [12, 120, 1000]}",
         "„result“ ist kein Objekt { … }."},
        {"half_millimetre", Edited("\"S\": 12", "\"S\": 12.5"),
         "„result.S“ ist keine ganze Zahl, sondern 12.5."},
        {"two_to_the_32_plus_1", Edited("\"S\": 12", "\"S\": 4294967297"),
         "„result.S“ ist 4294967297, erlaubt sind -2147483648 bis 2147483647."},
        {"two_to_the_63", Edited("\"G\": 1000", "\"G\": 9223372036854775808"),
         "„result.G“ ist 9.2233720368547758e+18, erlaubt sind -2147483648 bis 2147483647."},
        {"huge_exponent", Edited("\"A\": 120", "\"A\": 1e999"),
         "Das ist kein gültiges JSON (Zeile 5: eine Zahl ist falsch geschrieben)."},
        {"number_as_text", Edited("\"S\": 12", "\"S\": \"12\""), "„result.S“ ist keine Zahl."},
        {"yes_no_as_text",
         Edited("\"stair\": false,\n        \"stockLength\"",
                "\"stair\": \"nein\",\n        \"stockLength\""),
         "„sheet.stair“ ist weder true noch false."},
        {"entry_as_number", Edited("\"kerf\": \"2\"", "\"kerf\": 2"),
         "„sheet.kerf“ ist kein Text in Anführungszeichen."},
        {"unknown_choice", Edited("\"measureFrom\": \"leftPost\"", "\"measureFrom\": \"top\""),
         "„sheet.measureFrom“ ist „top“, erlaubt sind „leftPost“, „rightPost“, „middle“."},
        {"job_line_too_long",
         Edited("\"job\": \"\"", "\"job\": \"" + QByteArray(kLongestJobLine + 1, 'x') + '"'),
         "„job“ ist 201 Zeichen lang, erlaubt sind höchstens 200."},
        {"entry_too_long",
         Edited("\"height\": \"\"", "\"height\": \"" + QByteArray(kLongestJobEntry + 1, '9') + '"'),
         "„sheet.height“ ist 32768 Zeichen lang, erlaubt sind höchstens 32767."},
        {"raw_tab_in_a_string", Edited("\"job\": \"\"", "\"job\": \"Tor\t7\""),
         "Zeile 3: In einer Zeichenkette steht ein ungeschütztes Steuerzeichen (Code 9)."},
        {"raw_nul_in_a_string",
         Edited("\"job\": \"\"", QByteArray("\"job\": \"Tor\0"
                                            "7\"",
                                            12)),
         "Zeile 3: In einer Zeichenkette steht ein ungeschütztes Steuerzeichen (Code 0)."},
        {"raw_line_end_in_a_string", Edited("\"job\": \"\"", "\"job\": \"Tor\n7\""),
         "Zeile 3: In einer Zeichenkette steht ein ungeschütztes Steuerzeichen (Code 10)."},
        {"escaped_nul", Edited("\"job\": \"\"", "\"job\": \"Tor\\u00007\""),
         "„job“ enthält ein Nullzeichen."},
        {"lone_surrogate", Edited("\"job\": \"\"", "\"job\": \"\\ud800\""),
         "„job“ enthält ein einzelnes Ersatzzeichen (\\ud800–\\udfff)."},
        {"duplicate_key", Edited("\"S\": 12", "\"S\": 12, \"S\": 14"),
         "Zeile 7: Der Schlüssel „S“ steht zweimal im selben Objekt."},
        {"duplicate_key_escaped", Edited("\"S\": 12", "\"S\": 12, \"\\u0053\": 14"),
         "Zeile 7: Der Schlüssel „S“ steht zweimal im selben Objekt."},
        {"duplicate_unknown_key", Edited("\"S\": 12", "\"S\": 12, \"x\": 1, \"x\": 2"),
         "Zeile 7: Der Schlüssel „x“ steht zweimal im selben Objekt."},
        {"deep_nesting", Nested(100), "Zeile 1: zu tief verschachtelt."},
        {"run_a_list",
         [] {
             // The lambda is called on the spot, because RunEdited hands out the run as an object
             // and cannot put a list in its place.
             QJsonObject root = QJsonDocument::fromJson(WriteJob(Level())).object();
             root.insert(QStringLiteral("run"), QJsonArray{1, 2});
             return QJsonDocument(root).toJson();
         }(),
         "„run“ ist kein Objekt { … }."},
        {"run_missing_entry", RunEdited([](QJsonObject& r) { r.remove(QStringLiteral("going")); }),
         "„run.going“ fehlt."},
        {"run_entry_as_number",
         RunEdited([](QJsonObject& r) { r.insert(QStringLiteral("length"), 3600); }),
         "„run.length“ ist kein Text in Anführungszeichen."},
        {"run_tick_as_text", RunEdited([](QJsonObject& r) {
             // The word for yes is text, and a tick has to be true or false; it is not
             // interpreted.
             r.insert(QStringLiteral("handrail"), QStringLiteral("ja"));
         }),
         "„run.handrail“ ist weder true noch false."},
        {"run_choice_by_its_index",
         RunEdited([](QJsonObject& r) { r.insert(QStringLiteral("material"), 2); }),
         "„run.material“ ist kein Text in Anführungszeichen."},
        {"run_unknown_choice_name", RunEdited([](QJsonObject& r) {
             // The file holds fixed English names whatever the sheet shows, so the German word is
             // refused and the message lists the names that are allowed.
             r.insert(QStringLiteral("material"), QStringLiteral("Stahl"));
         }),
         "„run.material“ ist „Stahl“, erlaubt sind „steel“, „stainless“, „aluminium“."},
        {"run_unknown_rail_layout", RunEdited([](QJsonObject& r) {
             // The blank at the end is intended: names are compared exactly and not trimmed, and
             // the message quotes the blank so that it can be seen.
             r.insert(QStringLiteral("topRail"), QStringLiteral("through "));
         }),
         "„run.topRail“ ist „through “, erlaubt sind „none“, „between“, „through“."},
        {"run_unknown_profile", RunEdited([](QJsonObject& r) {
             // Part of two allowed names, squareTube and roundTube, but equal to neither, so it
             // must not be matched to one of them.
             r.insert(QStringLiteral("postProfile"), QStringLiteral("tube"));
         }),
         "„run.postProfile“ ist „tube“, erlaubt sind „square“, „round“, „flat“, „squareTube“, "
         "„roundTube“."},
        {"run_entry_too_long", RunEdited([](QJsonObject& r) {
             // One character above the limit that run_entry_at_its_limit reaches.
             r.insert(QStringLiteral("widths"), QString(kLongestJobEntry + 1, u'9'));
         }),
         "„run.widths“ ist 32768 Zeichen lang, erlaubt sind höchstens 32767."},
        {"run_a_million_widths", RunEdited([](QJsonObject& r) {
             // Two characters a million times are 2000000, and the rest of the job adds 1911. The
             // entry is far above its own limit as well, but the message speaks of the file: its
             // size is checked first. The expected total changes with every character the writer
             // adds to or drops from a job.
             r.insert(QStringLiteral("widths"), QStringLiteral("1 ").repeated(1000000));
         }),
         "„Datei“ ist 2001911 Zeichen lang, erlaubt sind höchstens 1048576."},
        {"run_stock_a_list",
         RunEdited([](QJsonObject& r) { r.insert(QStringLiteral("stock"), QJsonArray{}); }),
         "„run.stock“ ist kein Objekt { … }."},
        {"run_stock_missing", RunEdited([](QJsonObject& r) { r.remove(QStringLiteral("stock")); }),
         "„run.stock“ fehlt."},
        {"run_too_many_stock_rows", RunEdited([](QJsonObject& r) {
             // One row more than the 100 allowed, which gives the 101 in the message.
             r.insert(QStringLiteral("stock"), StockRows(kMostStockProfiles + 1));
         }),
         "„run.stock“ hat 101 Einträge, erlaubt sind höchstens 100."},
        {"run_stock_row_a_number", RunEdited([](QJsonObject& r) {
             // The message's path goes on into the stock and names the profile, so the row at
             // fault can be found among many.
             r.insert(QStringLiteral("stock"), QJsonObject{{QStringLiteral("Flach 40×4"), 6000}});
         }),
         "„run.stock.Flach 40×4“ ist kein Objekt { … }."},
        {"run_stock_row_without_kerf", RunEdited([](QJsonObject& r) {
             // A row needs both entries: a missing kerf is refused and not replaced by the
             // default.
             r.insert(
                 QStringLiteral("stock"),
                 QJsonObject{{QStringLiteral("Flach 40×4"),
                              QJsonObject{{QStringLiteral("length"), QStringLiteral("6500")}}}});
         }),
         "„run.stock.Flach 40×4.kerf“ fehlt."},
        {"run_stock_length_as_number", RunEdited([](QJsonObject& r) {
             // A number is refused even where its value would do, because lengths are kept as text
             // just as they were typed.
             r.insert(QStringLiteral("stock"),
                      QJsonObject{{QStringLiteral("Flach 40×4"),
                                   QJsonObject{{QStringLiteral("length"), 6500},
                                               {QStringLiteral("kerf"), QStringLiteral("2")}}}});
         }),
         "„run.stock.Flach 40×4.length“ ist kein Text in Anführungszeichen."},
        {"run_stock_profile_name_too_long", RunEdited([](QJsonObject& r) {
             // The profile's name is a key, and it has a limit of its own, 200. The message names
             // only run.stock and does not repeat the overlong name.
             r.insert(QStringLiteral("stock"),
                      QJsonObject{{QString(kLongestProfileName + 1, u'F'),
                                   QJsonObject{{QStringLiteral("length"), QStringLiteral("6500")},
                                               {QStringLiteral("kerf"), QStringLiteral("2")}}}});
         }),
         "„run.stock“ ist 201 Zeichen lang, erlaubt sind höchstens 200."},
        {"run_stock_profile_name_with_a_nul", RunEdited([](QJsonObject& r) {
             // The NUL is written as an escape by toJson, so the text passes the check for raw
             // control characters and the name itself has to be refused. The message leaves the
             // name out.
             r.insert(QStringLiteral("stock"),
                      QJsonObject{{QStringLiteral("Flach") + QChar(u'\0'),
                                   QJsonObject{{QStringLiteral("length"), QStringLiteral("6500")},
                                               {QStringLiteral("kerf"), QStringLiteral("2")}}}});
         }),
         "In „run.stock“ enthält ein Profilname ein Nullzeichen oder ein einzelnes Ersatzzeichen."},
        {"larger_than_a_job", QByteArray(kLargestJobFile + 1, ' '),
         "„Datei“ ist 1048577 Zeichen lang, erlaubt sind höchstens 1048576."},
    };
}

// The prefix Files is used again for the good files; the fixture's name keeps the two sets of
// tests apart.
INSTANTIATE_TEST_SUITE_P(Files, JobBadFile, testing::ValuesIn(BadFiles()),
                         [](const testing::TestParamInfo<BadFile>& row) {
                             return std::string(row.param.name);
                         });

// One file that must be accepted although it does not look as WriteJob would write it.
struct GoodFile {
    const char* name;
    QByteArray bytes;
};

class JobGoodFile : public testing::TestWithParam<GoodFile> {};

TEST_P(JobGoodFile, IsReadAsTheJob) {
    const JobReading reading = ReadJob(GetParam().bytes);
    // Stops here on a refusal and shows its reason, since the next lines need the job.
    ASSERT_TRUE(reading.job) << Utf8(reading.problem);
    // S and G are those of Level, so each row has to keep both numbers; 12.0 must be read as the
    // whole number 12.
    EXPECT_EQ(reading.job->s, 12);
    EXPECT_EQ(reading.job->g, 1000);
}

// The counterpart of BadFiles: it shows how far the reader's strictness goes. Order, spacing, a
// byte-order mark and unknown keys are accepted, while known keys must be there with the right
// type.
std::vector<GoodFile> GoodFiles() {
    return {
        // A byte-order mark is what some editors write in front of UTF-8; it changes nothing.
        {"byte_order_mark", "\xEF\xBB\xBF" + WriteJob(Level())},
        // Keys this version does not know are a later version's additions: ignored.
        {"unknown_keys", Edited("\"S\": 12", "\"S\": 12, \"P\": 60.5, \"parts\": [{\"x\": [1, 2]}]")
                             .replace("\"format\"", "\"material\": \"Stahl\", \"format\"")},
        {"whole_number_written_with_a_point", Edited("\"S\": 12", "\"S\": 12.0")},
        {"keys_in_another_order_on_one_line",
         "{\"version\":1,\"job\":\"\",\"sheet\":{\"kerf\":\"2\",\"stockLength\":\"6000\","
         "\"flatThickness\":\"\",\"profile\":\"square\",\"fields\":\"1\",\"height\":\"\","
         "\"cutList\":false,\"going\":\"\",\"rise\":\"\",\"stair\":false,\"postWidth\":\"\","
         "\"referenceEdge\":\"inner\",\"measureFrom\":\"leftPost\"},"
         "\"result\":{\"G\":1000,\"A\":120,\"S\":12},\"format\":\"varnholt-job\"}"},
        // An unknown key may hold many items, as a later version's fields would.
        {"a_long_list_under_an_unknown_key",
         Edited("\"S\": 12",
                "\"S\": 12, \"fields\": [" + QByteArray("1,").repeated(200000) + "1]")},
    };
}

INSTANTIATE_TEST_SUITE_P(Files, JobGoodFile, testing::ValuesIn(GoodFiles()),
                         [](const testing::TestParamInfo<GoodFile>& row) {
                             return std::string(row.param.name);
                         });

TEST(JobFile, PlainJobLineKeepsOneLineOfText) {
    // The tab becomes one blank, and so does each of carriage return and line feed, hence the two
    // blanks before Hof. The Unicode line separator U+2028 counts as a line end too and becomes
    // one blank. The tags stay as they are: the line is plain text, and nothing is removed from
    // it.
    EXPECT_EQ(Utf8(PlainJobLine(QStringLiteral("Tor 7\tLinks\r\nHof\u2028<b>x</b>"))),
              "Tor 7 Links  Hof <b>x</b>");
}

} // namespace
} // namespace varnholt::ui
