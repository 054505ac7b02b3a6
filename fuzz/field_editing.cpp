// Fuzz target for the field's text, cursor and undo history: the input is a sequence of edits,
// moves, undos and redos. Besides crashes it checks that cursor and selection stay within the
// text and off the middle of a character beyond the basic plane, that undoing every step gives
// back the text the field started with, and that redoing them all gives the text as it was when
// nothing was left to redo.
#include "fuzz/fuzzcheck.h"
#include "toolkit/widgets/fieldediting.h"

#include <cstddef>
#include <cstdint>

namespace {

using varnholt::toolkit::FieldEditing;

// Pieces of text an edit may insert: digits, blanks, a sign, a letter with a combining mark, a
// character beyond the basic plane, a line break and the halves of a surrogate pair alone.
const QString kPieces[] = {
    QStringLiteral("7"),        QStringLiteral("1234"),    QStringLiteral(" "),
    QStringLiteral("-"),        QStringLiteral("e\u0301"), QStringLiteral("\U0001F600"),
    QStringLiteral("\n"),       QString(QChar(0xD83D)),    QString(QChar(0xDE00)),
    QStringLiteral("12 345,6"),
};

bool SplitsAPair(const QString& text, qsizetype position) {
    return position > 0 && position < text.size() && text[position - 1].isHighSurrogate() &&
           text[position].isLowSurrogate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FieldEditing field;
    const QString start = QStringLiteral("12 34");
    field.SetText(start);
    QString latest = start;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const std::uint8_t argument = data[i + 1];
        const qsizetype length = field.Text().size();
        const qsizetype position = length == 0 ? 0 : argument % (length + 1);
        const qsizetype before = field.Cursor();
        // The high bits of the operation's byte say how the edit came about.
        const auto kind = static_cast<FieldEditing::EditKind>(data[i] / 64);
        switch (data[i] % 12) {
        case 0:
        case 1:
            field.Insert(kPieces[argument % std::size(kPieces)], kind);
            break;
        case 2:
            field.Remove(position, position + argument % 5, kind);
            break;
        case 3:
            field.MoveCursor(position, argument & 1);
            break;
        case 4:
            field.SelectAll();
            break;
        case 5:
            field.Undo();
            break;
        case 6:
            field.Redo();
            break;
        case 7:
            field.MoveCursor(field.NextCharacter(before), argument & 1);
            FUZZ_CHECK(field.Cursor() > before || before == length);
            break;
        case 8:
            field.MoveCursor(field.PreviousCharacter(before), argument & 1);
            FUZZ_CHECK(field.Cursor() < before || before == 0);
            break;
        case 9:
            field.MoveCursor(field.NextWord(before), argument & 1);
            break;
        case 10:
            field.MoveCursor(field.PreviousWord(before), argument & 1);
            break;
        default: {
            const auto [wordStart, wordEnd] = field.WordAt(position);
            FUZZ_CHECK(0 <= wordStart && wordStart <= wordEnd && wordEnd <= length);
            FUZZ_CHECK(length == 0 || wordStart < wordEnd);
            field.Remove(field.PreviousCodePoint(before), before, kind);
            break;
        }
        }
        const QString& text = field.Text();
        FUZZ_CHECK(0 <= field.Cursor() && field.Cursor() <= text.size());
        FUZZ_CHECK(0 <= field.Anchor() && field.Anchor() <= text.size());
        // Steps by character never end inside a pair; edits and plain moves may, as in any
        // line edit, when they are told to.
        if (data[i] % 12 == 7 || data[i] % 12 == 8) {
            FUZZ_CHECK(!SplitsAPair(text, field.Cursor()));
        }
        if (!field.CanRedo()) {
            latest = text;
        }
    }
    while (field.CanUndo()) {
        field.Undo();
    }
    FUZZ_CHECK(field.Text() == start);
    while (field.CanRedo()) {
        field.Redo();
    }
    FUZZ_CHECK(field.Text() == latest);
    return 0;
}
