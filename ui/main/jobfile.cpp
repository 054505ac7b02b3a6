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
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace varnholt::ui {

namespace {

constexpr QLatin1String kFormatName("varnholt-job");
// Deeper than any job nests, and shallow enough that nothing deep is worked through.
constexpr int kDeepestNesting = 32;

template <typename Choice> struct ChoiceName {
    Choice choice;
    const char* name;
};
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
    std::string calc::SheetEntries::*member;
};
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

template <typename Choice, std::size_t count>
QString NameOf(const ChoiceName<Choice> (&names)[count], Choice choice) {
    for (const ChoiceName<Choice>& entry : names) {
        if (entry.choice == choice) {
            return QString::fromLatin1(entry.name);
        }
    }
    return {};
}

int LineAt(const QByteArray& bytes, qsizetype offset) {
    offset = std::min(offset, bytes.size());
    return static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, '\n')) + 1;
}

QString KeyText(const QByteArray& raw) {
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
        bool expectKey = false;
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
            if (frames.size() >= kDeepestNesting) {
                return texts::kJobTooDeep.arg(line);
            }
            frames.push_back(Frame{c == '{', c == '{', {}});
            break;
        case '}':
        case ']':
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
            qsizetype end = at + 1;
            while (end < size && bytes[end] != '"') {
                const auto byte = static_cast<unsigned char>(bytes[end]);
                if (byte == '\\') {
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
            at = end;
            break;
        }
        default:
            break;
        }
    }
    return {};
}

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
    ObjectReader(const QJsonObject& object, QString path, QString& problem)
        : object_(object), path_(std::move(path)), problem_(problem) {}

    QString Where(const char* key) const {
        return path_.isEmpty() ? QString::fromLatin1(key) : path_ + u'.' + QLatin1String(key);
    }

    std::optional<QJsonValue> Value(const char* key) {
        if (!problem_.isEmpty()) {
            return std::nullopt;
        }
        const auto found = object_.constFind(QLatin1String(key));
        if (found == object_.constEnd()) {
            problem_ = texts::kJobMissing.arg(Where(key));
            return std::nullopt;
        }
        return *found;
    }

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
        const QString shown = QString::number(number, 'g', 17);
        if (!std::isfinite(number) || number != std::trunc(number)) {
            problem_ = texts::kJobNotWhole.arg(Where(key), shown);
            return 0;
        }
        if (number < static_cast<double>(lowest) || number > static_cast<double>(highest)) {
            problem_ = texts::kJobOutOfRange.arg(Where(key), shown).arg(lowest).arg(highest);
            return 0;
        }
        return static_cast<std::int64_t>(number);
    }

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
        if (text.size() > longest) {
            problem_ = texts::kJobTooLong.arg(Where(key)).arg(text.size()).arg(longest);
        } else if (text.contains(QChar(u'\0'))) {
            problem_ = texts::kJobNulInText.arg(Where(key));
        } else if (!QStringView(text).isValidUtf16()) {
            problem_ = texts::kJobBadUtf16.arg(Where(key));
        }
        return problem_.isEmpty() ? text : QString();
    }

    template <typename Choice, std::size_t count>
    Choice OneOf(const char* key, const ChoiceName<Choice> (&names)[count]) {
        const QString text = Text(key, 100);
        if (!problem_.isEmpty()) {
            return names[0].choice;
        }
        QStringList allowed;
        for (const ChoiceName<Choice>& entry : names) {
            if (text == QLatin1String(entry.name)) {
                return entry.choice;
            }
            allowed << u'„' + QString::fromLatin1(entry.name) + u'“';
        }
        problem_ = texts::kJobNotAChoice.arg(Where(key), text, allowed.join(QStringLiteral(", ")));
        return names[0].choice;
    }

private:
    const QJsonObject& object_;
    QString path_;
    QString& problem_;
};

} // namespace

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
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

JobReading ReadJob(const QByteArray& bytes) {
    JobReading reading;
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
    QString& problem = reading.problem;
    ObjectReader top(root, QString(), problem);
    // The header first: a newer file is refused before any of it is read.
    if (top.Text("format", 100) != kFormatName && problem.isEmpty()) {
        problem = texts::kJobWrongFormat;
    }
    const std::int64_t version = top.Whole("version", 1, std::numeric_limits<std::int32_t>::max());
    if (problem.isEmpty() && version > kJobFormatVersion) {
        problem = texts::kJobNewerVersion.arg(version).arg(kJobFormatVersion);
    }

    Job job;
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    const QJsonObject resultObject = top.Object("result").value_or(QJsonObject());
    ObjectReader result(resultObject, QStringLiteral("result"), problem);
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
    if (problem.isEmpty()) {
        reading.job = std::move(job);
    }
    return reading;
}

QString PlainJobLine(const QString& line) {
    QString plain = line;
    for (QChar& c : plain) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return plain;
}

} // namespace varnholt::ui
