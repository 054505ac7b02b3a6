// Writing and strictly reading the job file. Qt's JSON reader is lenient where a job must not
// be: it takes raw control characters inside strings and duplicate keys (the last wins), and
// reads every number as a double. A scan of the raw text refuses the first two before Qt reads
// it; every value is then checked for its kind and range here.
#include "ui/main/jobfile.h"

#include "ui/texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace varnholt::ui {

namespace {

// Turns a job into JSON text and back. Tables pair each key of the file with a member of the
// entries or a control of the run's page, and the writer, the reader and the defaults loop over
// the same tables. Reading goes through the size, the raw scan, Qt's parser, the header and then
// the single values. The value readers share one problem string: the first fault fills it, later
// reads return fillers, and a job is handed out only if it is still empty at the end. The writer
// reports no faults; it puts defaults in place of missing run settings and unlisted choices.
constexpr QLatin1String kFormatName("varnholt-job");
// Deeper than any job nests, and shallow enough that nothing deep is worked through.
constexpr int kDeepestNesting = 32;

// The file holds the name, not the enum's number, so the enum may be reordered freely, while
// changing a name makes existing files unreadable.
template <typename Choice> struct ChoiceName {
    Choice choice;
    const char* name;
};
// The first row of each such table is also what OneOf returns after a problem, so a table must not
// be empty.
constexpr ChoiceName<calc::MeasureFrom> kFromNames[] = {
    {calc::MeasureFrom::LeftPost, "leftPost"},
    {calc::MeasureFrom::RightPost, "rightPost"},
    {calc::MeasureFrom::Middle, "middle"},
};
constexpr ChoiceName<calc::ReferenceEdge> kEdgeNames[] = {
    {calc::ReferenceEdge::Inner, "inner"},
    {calc::ReferenceEdge::Centre, "centre"},
    {calc::ReferenceEdge::Outer, "outer"},
};
constexpr ChoiceName<calc::Profile> kProfileNames[] = {
    {calc::Profile::Square, "square"},
    {calc::Profile::Round, "round"},
    {calc::Profile::Flat, "flat"},
};

// The text entries of the sheet and their keys.
struct TextEntry {
    const char* key;
    // A pointer to member lets one loop write the entries and another read them, without a line of
    // code for each field.
    std::string calc::SheetEntries::*member;
};
// Every key listed is required when reading. A new row therefore makes files written without it
// fail as incomplete, unless the reader is taught to do without it.
constexpr TextEntry kTextEntries[] = {
    {"postWidth", &calc::SheetEntries::postWidth},
    {"rise", &calc::SheetEntries::rise},
    {"going", &calc::SheetEntries::going},
    {"height", &calc::SheetEntries::height},
    {"fields", &calc::SheetEntries::fields},
    {"flatThickness", &calc::SheetEntries::flatThickness},
    {"stockLength", &calc::SheetEntries::stockLength},
    {"kerf", &calc::SheetEntries::kerf},
};

// The railing run's page: each file key under "run" with the name of its control on the page
// and the entry as the page first shows it.
struct RunText {
    const char* key;
    // The settings in memory go by this name, the file by the key. A control can be renamed on the
    // page without making existing files unreadable, as long as this column follows.
    const char* control;
    const char* byDefault;
};
// The defaults are texts as a user would type them, and an empty one is an entry like any other:
// "widths" is written as an empty text, not left out.
constexpr RunText kRunTexts[] = {
    {"length", "runLengthEdit", "3600"},
    {"postWidth", "runPostWidthEdit", "60"},
    {"largestSpacing", "runSpacingEdit", "1300"},
    {"widths", "runWidthsEdit", ""},
    {"rise", "runRiseEdit", "170"},
    {"going", "runGoingEdit", "290"},
    {"barHeight", "barHeightEdit", "900"},
    {"barAcross", "barAcrossEdit", ""},
    {"postLength", "postLengthEdit", "1000"},
    {"postSize", "postSizeEdit", "60"},
    {"postThickness", "postThicknessEdit", "3"},
    {"topRailSize", "topRailSizeEdit", "40"},
    {"topRailThickness", "topRailThicknessEdit", "4"},
    {"topRailOverhangStart", "topRailStartEdit", "0"},
    {"topRailOverhangEnd", "topRailEndEdit", "0"},
    {"topRailHoleSize", "topRailHoleEdit", ""},
    {"bottomRailSize", "bottomRailSizeEdit", "40"},
    {"bottomRailThickness", "bottomRailThicknessEdit", "4"},
    {"bottomRailOverhangStart", "bottomRailStartEdit", "0"},
    {"bottomRailOverhangEnd", "bottomRailEndEdit", "0"},
    {"bottomRailHoleSize", "bottomRailHoleEdit", ""},
    {"handrailSize", "handrailSizeEdit", "42"},
    {"handrailThickness", "handrailThicknessEdit", "2"},
    {"handrailOverhangStart", "handrailStartEdit", "0"},
    {"handrailOverhangEnd", "handrailEndEdit", "0"},
};

// A drop-down list's values by name, in the list's order.
constexpr const char* kLayoutNames[] = {"equalFields", "ownWidths"};
constexpr const char* kMarksFromNames[] = {"fieldPost", "runStart"};
constexpr const char* kMarksPostNames[] = {"leftPost", "rightPost", "middle"};
constexpr const char* kMarksEdgeNames[] = {"inner", "centre", "outer"};
constexpr const char* kBarShapeNames[] = {"square", "round", "flat"};
// Posts, rails and handrail choose from these five, the bars only from the three above. Index 3 is
// "squareTube" here and past the end there, so the two lists cannot stand in for each other.
constexpr const char* kShapeNames[] = {"square", "round", "flat", "squareTube", "roundTube"};
constexpr const char* kRailNames[] = {"none", "between", "through"};
constexpr const char* kMaterialNames[] = {"steel", "stainless", "aluminium"};

// In memory a choice is its index in the drop-down list, in the file its name. If the list is
// reordered and its names with it, existing files keep their meaning.
struct RunChoice {
    const char* key;
    const char* control;
    std::span<const char* const> names;
    // Must be one of names, since IndexOf turns it into the index the page starts with.
    const char* byDefault;
};
constexpr RunChoice kRunChoices[] = {
    {"layout", "runLayoutCombo", kLayoutNames, "equalFields"},
    {"marksFrom", "marksFromCombo", kMarksFromNames, "fieldPost"},
    {"marksPost", "marksPostCombo", kMarksPostNames, "leftPost"},
    {"marksEdge", "marksEdgeCombo", kMarksEdgeNames, "inner"},
    {"barProfile", "barShapeCombo", kBarShapeNames, "square"},
    {"postProfile", "postShapeCombo", kShapeNames, "squareTube"},
    {"topRail", "topRailLayoutCombo", kRailNames, "none"},
    {"topRailProfile", "topRailShapeCombo", kShapeNames, "flat"},
    {"bottomRail", "bottomRailLayoutCombo", kRailNames, "none"},
    {"bottomRailProfile", "bottomRailShapeCombo", kShapeNames, "flat"},
    {"handrailProfile", "handrailShapeCombo", kShapeNames, "roundTube"},
    {"material", "materialCombo", kMaterialNames, "steel"},
};

// There is no column for a default: RunDefaults leaves each of these unticked.
struct RunTick {
    const char* key;
    const char* control;
};
constexpr RunTick kRunTicks[] = {
    {"stair", "runStairGroup"},
    {"topRailUpright", "topRailStandingCheck"},
    {"topRailHoled", "topRailHoledCheck"},
    {"bottomRailUpright", "bottomRailStandingCheck"},
    {"bottomRailHoled", "bottomRailHoledCheck"},
    {"handrail", "handrailGroup"},
};

// "squareTube" in kShapeNames gives 3. A name that is not listed gives the number of names, one
// past the last valid index.
int IndexOf(std::span<const char* const> names, const char* name) {
    return static_cast<int>(
        std::find_if(names.begin(), names.end(),
                     [name](const char* at) { return qstrcmp(at, name) == 0; }) -
        names.begin());
}

template <typename Choice, std::size_t count>
QString NameOf(const ChoiceName<Choice> (&names)[count], Choice choice) {
    for (const ChoiceName<Choice>& entry : names) {
        if (entry.choice == choice) {
            return QString::fromLatin1(entry.name);
        }
    }
    // A value without a row becomes an empty text, which the reader refuses as no valid choice. A
    // new enum value needs its row before jobs can use it.
    return {};
}

// Lines count from 1: an offset just after the second line break gives 3. The offset is cut to the
// size first, so that counting cannot run past the end.
int LineAt(const QByteArray& bytes, qsizetype offset) {
    offset = std::min(offset, bytes.size());
    return static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, '\n')) + 1;
}

QString KeyText(const QByteArray& raw) {
    // Keys without a backslash need no decoding. The others are wrapped in a list of one text,
    // which Qt can parse as a complete document.
    if (!raw.contains('\\')) {
        return QString::fromUtf8(raw);
    }
    // An escaped key is read as Qt reads it, so that "\u0061" and "a" are the same key.
    return QJsonDocument::fromJson("[\"" + raw + "\"]").array().at(0).toString();
}

// The raw text's faults that Qt's reader lets through: a control character inside a string,
// a key twice in one object, and nesting deeper than any job. Anything else malformed is left
// to Qt's reader, which refuses it.
QString ScanProblem(const QByteArray& bytes) {
    struct Frame {
        bool object = false;
        // True after an opening brace and after a comma in an object, false once the key is read.
        // In {"a":"a"} the first text is noted as a key, while the second meets false and is
        // passed over as a value.
        bool expectKey = false;
        // Kept for each open object separately, because the same key may appear in different ones:
        // "postWidth" stands under both "sheet" and "run".
        QSet<QString> keys;
    };
    std::vector<Frame> frames;
    int line = 1;
    const qsizetype size = bytes.size();
    for (qsizetype at = 0; at < size; ++at) {
        const char c = bytes[at];
        switch (c) {
        case '\n':
            ++line;
            break;
        case '{':
        case '[':
            // Tested before the new level is added, so 32 open brackets pass and the 33rd is
            // refused.
            if (frames.size() >= kDeepestNesting) {
                return texts::kJobTooDeep.arg(line);
            }
            frames.push_back(Frame{c == '{', c == '{', {}});
            break;
        case '}':
        case ']':
            // A closing bracket with nothing open must not reach pop_back, which is undefined on
            // an empty vector. Whether the kinds of bracket match is left to Qt's reader.
            if (!frames.empty()) {
                frames.pop_back();
            }
            break;
        case ',':
            if (!frames.empty() && frames.back().object) {
                frames.back().expectKey = true;
            }
            break;
        case '"': {
            // The whole text is passed over in one go, so brackets and commas inside it do not
            // disturb the frames.
            qsizetype end = at + 1;
            while (end < size && bytes[end] != '"') {
                // Where char is signed, the bytes of a letter such as "ü" would be negative and be
                // taken for control characters; as unsigned they are 0x80 or more.
                const auto byte = static_cast<unsigned char>(bytes[end]);
                if (byte == '\\') {
                    // Skips the escaped character too, so that \" does not end the text. After a
                    // backslash at the very end this lands beyond the size, which the test after
                    // the loop catches.
                    end += 2;
                    continue;
                }
                if (byte < 0x20) {
                    return texts::kJobControlInString.arg(line).arg(byte);
                }
                ++end;
            }
            if (end >= size) {
                return {}; // unterminated: Qt's reader says so
            }
            if (!frames.empty() && frames.back().object && frames.back().expectKey) {
                const QString key = KeyText(bytes.mid(at + 1, end - at - 1));
                if (frames.back().keys.contains(key)) {
                    return texts::kJobDuplicateKey.arg(line).arg(key);
                }
                frames.back().keys.insert(key);
                frames.back().expectKey = false;
            }
            // Leaves the closing quote as the current character; the loop's own step then moves
            // past it.
            at = end;
            break;
        }
        default:
            break;
        }
    }
    return {};
}

// With no default label, a compiler that checks switches over enums can point out a value without
// a text. Such a value ends at the general text below.
QString ParseErrorText(QJsonParseError::ParseError error) {
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("ein Objekt { … } ist nicht geschlossen");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("nach einem Schlüssel fehlt der Doppelpunkt");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("eine Liste [ … ] ist nicht geschlossen");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("zwischen zwei Werten fehlt das Komma");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("ein Wert ist weder Zahl, Text, true, false, null, Objekt noch "
                              "Liste");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("die Datei endet mitten in einer Zahl");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("eine Zahl ist falsch geschrieben");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("eine Escape-Folge mit \\ ist ungültig");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("ein Text ist kein gültiges UTF-8");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("ein Text in Anführungszeichen ist nicht geschlossen");
    case QJsonParseError::MissingObject:
        return QStringLiteral("ein Objekt wurde erwartet");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("zu tief verschachtelt");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("zu groß");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("nach dem Ende des Objekts folgt noch etwas");
    case QJsonParseError::NoError:
        break;
    }
    return QStringLiteral("unbekannter Fehler");
}

// Reads the values of one object, remembering the first problem; later reads then do nothing.
class ObjectReader {
public:
    // The object and the problem are held by reference. Callers therefore keep the object in a
    // variable of its own; a reader built on a temporary would be left with a dangling reference.
    ObjectReader(const QJsonObject& object, QString path, QString& problem)
        : object_(object), path_(std::move(path)), problem_(problem) {}

    // The place as messages name it: "version" at the top level, "result.S" inside the result.
    QString Where(const char* key) const {
        return path_.isEmpty() ? QString::fromLatin1(key) : path_ + u'.' + QLatin1String(key);
    }

    std::optional<QJsonValue> Value(const char* key) {
        if (!problem_.isEmpty()) {
            return std::nullopt;
        }
        const auto found = object_.constFind(QLatin1String(key));
        // A missing key is a problem in itself. A key whose value is null is found and returned,
        // and then fails the check for its kind.
        if (found == object_.constEnd()) {
            problem_ = texts::kJobMissing.arg(Where(key));
            return std::nullopt;
        }
        return *found;
    }

    // Callers put an empty object in place of no value. Reading from that reports no further
    // missing keys, because the problem is already set by then.
    std::optional<QJsonObject> Object(const char* key) {
        const std::optional<QJsonValue> value = Value(key);
        if (value && !value->isObject()) {
            problem_ = texts::kJobNotAnObject.arg(Where(key));
            return std::nullopt;
        }
        return value ? std::optional(value->toObject()) : std::nullopt;
    }

    // A whole number from lowest to highest. Qt holds every number as a double, so 12.5,
    // 4294967297 and 2^63 arrive as doubles: they are refused by value, and every number
    // allowed here is a double exactly.
    std::int64_t Whole(const char* key, std::int64_t lowest, std::int64_t highest) {
        const std::optional<QJsonValue> value = Value(key);
        if (!value) {
            return 0;
        }
        if (!value->isDouble()) {
            problem_ = texts::kJobNotANumber.arg(Where(key));
            return 0;
        }
        const double number = value->toDouble();
        // Up to 17 significant digits tell any two doubles apart, so the message does not show a
        // refused number rounded to one that would be allowed.
        const QString shown = QString::number(number, 'g', 17);
        if (!std::isfinite(number) || number != std::trunc(number)) {
            problem_ = texts::kJobNotWhole.arg(Where(key), shown);
            return 0;
        }
        // Compared as doubles before the conversion below, since converting a double outside the
        // integer's range is undefined.
        if (number < static_cast<double>(lowest) || number > static_cast<double>(highest)) {
            problem_ = texts::kJobOutOfRange.arg(Where(key), shown).arg(lowest).arg(highest);
            return 0;
        }
        return static_cast<std::int64_t>(number);
    }

    // Only true and false are taken; 1 or "true" is refused. false is also the filler after a
    // problem, so the result means something only while the problem is empty.
    bool YesNo(const char* key) {
        const std::optional<QJsonValue> value = Value(key);
        if (value && !value->isBool()) {
            problem_ = texts::kJobNotAYesNo.arg(Where(key));
            return false;
        }
        return value && value->toBool();
    }

    QString Text(const char* key, int longest) {
        const std::optional<QJsonValue> value = Value(key);
        if (!value) {
            return {};
        }
        if (!value->isString()) {
            problem_ = texts::kJobNotAText.arg(Where(key));
            return {};
        }
        const QString text = value->toString();
        // The length counts UTF-16 units, so a character outside the basic plane counts as two. A
        // text of exactly the longest length still passes.
        if (text.size() > longest) {
            problem_ = texts::kJobTooLong.arg(Where(key)).arg(text.size()).arg(longest);
        } else if (text.contains(QChar(u'\0'))) {
            problem_ = texts::kJobNulInText.arg(Where(key));
        } else if (!QStringView(text).isValidUtf16()) {
            // Half a surrogate pair has no form in UTF-8, and the sheet's entries are handed on as
            // std::string in UTF-8.
            problem_ = texts::kJobBadUtf16.arg(Where(key));
        }
        return problem_.isEmpty() ? text : QString();
    }

    // The names are copied out of the table so that IndexAmong can do the search and word the
    // message. After a problem its index 0 picks the first row, so the result is a valid enum
    // value in any case.
    template <typename Choice, std::size_t count>
    Choice OneOf(const char* key, const ChoiceName<Choice> (&names)[count]) {
        std::array<const char*, count> list{};
        std::transform(std::begin(names), std::end(names), list.begin(),
                       [](const ChoiceName<Choice>& entry) { return entry.name; });
        return names[IndexAmong(key, list)].choice;
    }

    // The index of the value's name among names; 0 after a problem.
    int IndexAmong(const char* key, std::span<const char* const> names) {
        const QString text = Text(key, 100);
        // Tests the problem rather than the text, because an empty text that was read properly
        // must still be refused as no valid choice.
        if (!problem_.isEmpty()) {
            return 0;
        }
        // Filled while searching. It is complete only when no name matched, which is the one case
        // that uses it.
        QStringList allowed;
        for (std::size_t index = 0; index < names.size(); ++index) {
            if (text == QLatin1String(names[index])) {
                return static_cast<int>(index);
            }
            allowed << u'„' + QString::fromLatin1(names[index]) + u'“';
        }
        // All three texts go into one call of arg, which replaces the placeholders in a single
        // pass. With separate calls, a "%2" in the file's own text would be taken for a
        // placeholder.
        problem_ = texts::kJobNotAChoice.arg(Where(key), text, allowed.join(QStringLiteral(", ")));
        return 0;
    }

private:
    const QJsonObject& object_;
    QString path_;
    QString& problem_;
};

// A control missing from run is written with its default. An empty RunSettings therefore gives the
// same bytes as RunDefaults, on which JobDocument::EnteredAnything relies.
QJsonObject RunObject(const RunSettings& run) {
    const RunSettings defaults = RunDefaults();
    QJsonObject object;
    for (const RunText& entry : kRunTexts) {
        const QString control = QLatin1String(entry.control);
        object.insert(QLatin1String(entry.key),
                      run.texts.value(control, defaults.texts.value(control)));
    }
    for (const RunChoice& entry : kRunChoices) {
        const QString control = QLatin1String(entry.control);
        const int index = run.choices.value(control, defaults.choices.value(control));
        // A drop-down list with nothing chosen has index -1. That, or an index past the end such
        // as 3 for the three rail layouts, is written as the default name, so the reader meets a
        // name it accepts.
        const bool listed = index >= 0 && static_cast<std::size_t>(index) < entry.names.size();
        object.insert(
            QLatin1String(entry.key),
            QLatin1String(listed ? entry.names[static_cast<std::size_t>(index)] : entry.byDefault));
    }
    for (const RunTick& entry : kRunTicks) {
        const QString control = QLatin1String(entry.control);
        object.insert(QLatin1String(entry.key),
                      run.ticks.value(control, defaults.ticks.value(control)));
    }
    // A profile's stock of the defaults is what no row gives: only the others are written.
    QJsonObject stock;
    const calc::StockEntries standard;
    for (const auto& [name, entries] : run.stock) {
        if (entries.stockLength != standard.stockLength || entries.kerf != standard.kerf) {
            stock.insert(
                QString::fromStdString(name),
                QJsonObject{{QStringLiteral("length"), QString::fromStdString(entries.stockLength)},
                            {QStringLiteral("kerf"), QString::fromStdString(entries.kerf)}});
        }
    }
    object.insert(QStringLiteral("stock"), stock);
    return object;
}

// Every key of the table under "run", strictly as the sheet's.
RunSettings ReadRun(const QJsonObject& object, QString& problem) {
    RunSettings run;
    ObjectReader reader(object, QStringLiteral("run"), problem);
    for (const RunText& entry : kRunTexts) {
        // After a problem this stores an empty text. That does no harm, because ReadJob then drops
        // the whole job.
        run.texts.insert(QLatin1String(entry.control), reader.Text(entry.key, kLongestJobEntry));
    }
    for (const RunChoice& entry : kRunChoices) {
        run.choices.insert(QLatin1String(entry.control), reader.IndexAmong(entry.key, entry.names));
    }
    for (const RunTick& entry : kRunTicks) {
        run.ticks.insert(QLatin1String(entry.control), reader.YesNo(entry.key));
    }
    const QJsonObject stock = reader.Object("stock").value_or(QJsonObject());
    // The checks below set the problem themselves instead of going through a reader, and would
    // otherwise replace the first fault with a later one.
    if (!problem.isEmpty()) {
        return run;
    }
    if (stock.size() > kMostStockProfiles) {
        problem = texts::kJobTooMany.arg(QStringLiteral("run.stock"))
                      .arg(stock.size())
                      .arg(kMostStockProfiles);
        return run;
    }
    const calc::StockEntries standard;
    for (auto at = stock.constBegin(); at != stock.constEnd() && problem.isEmpty(); ++at) {
        const QString where = QStringLiteral("run.stock.") + at.key();
        // The profile's name comes from the file, so its length and characters are checked before
        // it appears in a message. Until then the message names only "run.stock".
        if (at.key().size() > kLongestProfileName) {
            problem = texts::kJobTooLong.arg(QStringLiteral("run.stock"))
                          .arg(at.key().size())
                          .arg(kLongestProfileName);
        } else if (at.key().contains(QChar(u'\0')) || !QStringView(at.key()).isValidUtf16()) {
            problem = texts::kJobBadProfileName.arg(QStringLiteral("run.stock"));
        } else if (!at.value().isObject()) {
            problem = texts::kJobNotAnObject.arg(where);
        }
        if (!problem.isEmpty()) {
            break;
        }
        // Needs a variable of its own, as the reader refers to it while both entries are read.
        const QJsonObject rowObject = at.value().toObject();
        ObjectReader row(rowObject, where, problem);
        calc::StockEntries entries;
        entries.stockLength = row.Text("length", kLongestJobEntry).toStdString();
        entries.kerf = row.Text("kerf", kLongestJobEntry).toStdString();
        // The same test as when writing. A row holding just the defaults is dropped, so it makes
        // no difference between the job as read and as written again.
        if (entries.stockLength != standard.stockLength || entries.kerf != standard.kerf) {
            run.stock[at.key().toStdString()] = std::move(entries);
        }
    }
    return run;
}

} // namespace

// Built from the same tables as the file, so a control added there gets its default here without
// further code.
RunSettings RunDefaults() {
    RunSettings run;
    for (const RunText& entry : kRunTexts) {
        run.texts.insert(QLatin1String(entry.control), QString::fromLatin1(entry.byDefault));
    }
    for (const RunChoice& entry : kRunChoices) {
        run.choices.insert(QLatin1String(entry.control), IndexOf(entry.names, entry.byDefault));
    }
    for (const RunTick& entry : kRunTicks) {
        run.ticks.insert(QLatin1String(entry.control), false);
    }
    return run;
}

// QJsonObject keeps its keys in an order of its own, whatever the order of insertion, so equal
// jobs give equal bytes. JobDocument compares such bytes to find unsaved changes; anything that
// varies from call to call, such as a time of writing, would make each job look modified.
QByteArray WriteJob(const Job& job) {
    const calc::SheetEntries& entries = job.entries;
    QJsonObject sheet{
        {QStringLiteral("measureFrom"), NameOf(kFromNames, entries.from)},
        {QStringLiteral("referenceEdge"), NameOf(kEdgeNames, entries.edge)},
        {QStringLiteral("stair"), entries.stair},
        {QStringLiteral("cutList"), entries.cutList},
        {QStringLiteral("profile"), NameOf(kProfileNames, entries.profile)},
    };
    for (const TextEntry& entry : kTextEntries) {
        sheet.insert(QLatin1String(entry.key), QString::fromStdString(entries.*entry.member));
    }
    const QJsonObject document{
        {QStringLiteral("format"), kFormatName},
        {QStringLiteral("version"), kJobFormatVersion},
        {QStringLiteral("result"), QJsonObject{{QStringLiteral("S"), job.s},
                                               {QStringLiteral("A"), job.a},
                                               {QStringLiteral("G"), job.g}}},
        {QStringLiteral("job"), job.line},
        {QStringLiteral("sheet"), sheet},
        {QStringLiteral("run"), RunObject(job.run)},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

JobReading ReadJob(const QByteArray& bytes) {
    JobReading reading;
    // LoadJob already reads with this limit; testing it here keeps it in force for bytes that come
    // from elsewhere.
    if (bytes.size() > kLargestJobFile) {
        reading.problem =
            texts::kJobTooLong.arg(QStringLiteral("Datei")).arg(bytes.size()).arg(kLargestJobFile);
        return reading;
    }
    reading.problem = ScanProblem(bytes);
    if (!reading.problem.isEmpty()) {
        return reading;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        reading.problem =
            texts::kJobNotJson.arg(LineAt(bytes, error.offset)).arg(ParseErrorText(error.error));
        return reading;
    }
    if (!document.isObject()) {
        reading.problem = texts::kJobNotObject;
        return reading;
    }
    const QJsonObject root = document.object();
    // The readers below all write to this one string, which is what stops them together at the
    // first fault.
    QString& problem = reading.problem;
    ObjectReader top(root, QString(), problem);
    // The header first: a newer file is refused before any of it is read.
    if (top.Text("format", 100) != kFormatName && problem.isEmpty()) {
        problem = texts::kJobWrongFormat;
    }
    const std::int64_t version = top.Whole("version", 1, std::numeric_limits<std::int32_t>::max());
    // Only a higher version is refused. A lower one, down to 1, is read by the same rules as the
    // present one.
    if (problem.isEmpty() && version > kJobFormatVersion) {
        problem = texts::kJobNewerVersion.arg(version).arg(kJobFormatVersion);
    }

    Job job;
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    // Held in a variable because the reader keeps a reference to it; the same goes for the sheet
    // and the run below.
    const QJsonObject resultObject = top.Object("result").value_or(QJsonObject());
    ObjectReader result(resultObject, QStringLiteral("result"), problem);
    // The range given to Whole is that of the 32-bit type, so the conversion loses nothing.
    job.s = static_cast<std::int32_t>(result.Whole("S", lowest, highest));
    job.a = static_cast<std::int32_t>(result.Whole("A", lowest, highest));
    job.g = static_cast<std::int32_t>(result.Whole("G", lowest, highest));
    job.line = top.Text("job", kLongestJobLine);

    const QJsonObject sheetObject = top.Object("sheet").value_or(QJsonObject());
    ObjectReader sheet(sheetObject, QStringLiteral("sheet"), problem);
    calc::SheetEntries& entries = job.entries;
    entries.from = sheet.OneOf("measureFrom", kFromNames);
    entries.edge = sheet.OneOf("referenceEdge", kEdgeNames);
    entries.stair = sheet.YesNo("stair");
    entries.cutList = sheet.YesNo("cutList");
    entries.profile = sheet.OneOf("profile", kProfileNames);
    for (const TextEntry& entry : kTextEntries) {
        entries.*entry.member = sheet.Text(entry.key, kLongestJobEntry).toStdString();
    }
    // A file of a program before the railing run has none: the run's page as it first shows.
    if (problem.isEmpty() && root.contains(QStringLiteral("run"))) {
        // Once "run" is there it must be complete: null in its place or a single missing key
        // refuses the file. Without it job.run stays empty, and writing the job fills in the
        // defaults.
        const QJsonObject runObject = top.Object("run").value_or(QJsonObject());
        job.run = ReadRun(runObject, problem);
    }
    // The job is handed out only here, so a caller that finds no problem may use it without a
    // further test. Fillers from failed reads do not get out.
    if (problem.isEmpty()) {
        reading.job = std::move(job);
    }
    return reading;
}

QString PlainJobLine(const QString& line) {
    QString plain = line;
    for (QChar& c : plain) {
        // The line and paragraph separators have categories of their own and need naming beside
        // the control characters. Each one becomes one space, so the length stays the same: a tab
        // gives one space, a carriage return with line feed two.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return plain;
}

} // namespace varnholt::ui
