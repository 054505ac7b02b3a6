// What each limit guards against, measured with Qt 6.4.2 on Debian 12 (offscreen, a 568 x 410
// view, the time from setting a page of about 1 MB until it is laid out and painted):
// - kMostNestedElements: Qt's layout time grows with the square of the nesting depth; 100,000
//   nested div froze the window for minutes. A page of div nests 199 deep takes 0.6 s.
// - kMostNestedTables: each table inside a table lays out its cells again, so the time grows
//   exponentially with their nesting; 22 nested tables never finished. 1 MB of tables nested 6
//   deep takes 1.2 s.
// - kMostCellsPerTable: a table's layout grows faster than its cells, each cell being laid out
//   against the table's others: 72,000 cells of 6 columns take 3.0 s as one table, 2.0 s in
//   tables of 36,000, 1.4 s of 12,000 and 1.2 s of 3,000; 80,000 cells of 50 columns 4.7 s as
//   one table, 2.0 s in tables of 13,000. The rows alone cost nothing more: 80,000 rows of one
//   cell take 1.3 s in tables of 1,000 rows or of 3,000, 1.55 s of 13,000. So a price list of
//   2,000 rows of 6 columns and a header stays one table.
// - kMostCellsPerRow: a row of 50,000 cells took 4.6 s; as rows of 50 in tables of at most
//   4,000 cells, 1.1 s. Every column of a table is laid out for every row.
// - kMostPicturesPerParagraph: one paragraph's layout grows with the square of its pictures,
//   line breaks inside it or not: 16,000 pictures in one paragraph take 8.8 s, 66,000 in
//   paragraphs of 400 1.5 s (of 500, 1.8 s). Formatted text does not: 120,000 bold and italic
//   words, 1 MB, take 0.8 s in one paragraph and 0.5 s in paragraphs of 800 pieces.
// - kLongestUnbrokenRun: a run without a break opportunity is broken glyph by glyph, at a cost
//   that grows with the square of its length: 1 MB of one word took 260 s; with a zero-width
//   space every 300 characters, 1.0 s (every 1,000 characters, 1.4 s).
// - kMostStyleMatches: Qt matches every selector that no element name or id indexes against
//   every element, walking up its ancestors for a descendant selector, at about a microsecond
//   for each step: 300 rules ".q0 *" over 150 nested div and 1,000 span took over 45 s.
// - kMostElements, kMostCellsPerPage: what remains grows with the page; 87,000 paragraphs take
//   0.6 s and 74,000 cells 1.0 s. A page with several times as many would keep the window from
//   answering for seconds, however it were simplified.
#include "toolkit/base/pagestructure.h"

#include "toolkit/base/pagemarkup.h"

#include <algorithm>
#include <limits>
#include <map>

namespace varnholt::toolkit {

using namespace markup;

namespace {

// The view's parser: which elements take no children, which are blocks, and where the start
// tags of tables' parts and of paragraphs and list items place their element.
bool IsChildless(std::string_view name) {
    return name == "img" || name == "br" || name == "hr" || name == "meta";
}

bool IsBlock(std::string_view name) {
    static constexpr std::string_view kBlocks[] = {
        "html", "body", "p",  "div",   "h1",    "h2",    "h3",      "h4",         "h5",     "h6",
        "ul",   "ol",   "li", "dl",    "dt",    "dd",    "pre",     "blockquote", "center", "table",
        "tr",   "td",   "th", "thead", "tbody", "tfoot", "caption", "hr"};
    for (const std::string_view block : kBlocks) {
        if (name == block)
            return true;
    }
    return false;
}

// Elements whose content the view does not lay out: they are no pieces of a paragraph.
bool ShowsNothing(std::string_view name) {
    return name == "style" || name == "script";
}

bool IsTablePart(std::string_view name) {
    return name == "tr" || name == "td" || name == "th" || name == "thead" || name == "tbody" ||
           name == "tfoot" || name == "caption";
}

// The elements under which the view places a start tag of this name: it closes what lies
// above the nearest of them, or everything when none is open. Empty: no such rule.
std::vector<std::string_view> PlacedUnder(std::string_view name) {
    if (name == "td" || name == "th")
        return {"tr"};
    if (name == "tr")
        return {"table", "thead", "tbody", "tfoot"};
    if (name == "thead" || name == "tbody" || name == "tfoot" || name == "caption")
        return {"table"};
    if (name == "dd")
        return {"dt", "dl"};
    if (name == "dt")
        return {"dl"};
    return {};
}

class StructureLimiter {
public:
    explicit StructureLimiter(std::string_view html) : html_(html) {
        out_.reserve(html.size() + html.size() / 64);
    }

    LimitedStructure Run() {
        size_t textBegin = 0;
        bool rawText = false; // the content of a script or style element, which shows nothing
        ScanTags(html_, [&](const Tag& tag) {
            const size_t begin = tag.nameBegin - (tag.closing ? 2 : 1);
            const std::string name = Lowered(tag.name);
            if (!rawText)
                Text(textBegin, begin);
            textBegin = tag.end;
            rawText = !tag.closing && (name == "script" || name == "style");
            // A style element is remembered from before its start tag to after its end tag,
            // whatever those tags become.
            if (name == "style" && !tag.closing)
                StyleTag(tag, begin);
            if (tag.closing)
                EndTag(name, begin, tag.end);
            else
                StartTag(tag, name, begin);
            if (name == "style" && tag.closing)
                StyleTag(tag, begin);
            return true;
        });
        if (!rawText)
            Text(textBegin, html_.size());
        out_.append(html_.substr(copied_));
        LimitedStructure limited;
        if (StyleCost() > kMostStyleMatches)
            DropStyleSheets();
        limited.tooCostly = keptElements_ > kMostElements || keptCells_ > kMostCellsPerPage;
        if (!limited.tooCostly)
            limited.html = std::move(out_);
        return limited;
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // Searches for the element a start tag closes go no deeper than this: a page may hold any
    // number of open elements that the view never sees. Not finding one closes nothing, which
    // can only make the nesting look deeper than it is.
    static constexpr size_t kSearchDepth = 2 * kMostNestedElements;
    static constexpr size_t kLongestRepeatedTableTag = 512;
    static constexpr size_t kLongestRepeatedHeader = 4096;
    // U+200B, the zero-width space: a place to break the line that shows nothing.
    static constexpr std::string_view kBreakOpportunity = "\xE2\x80\x8B";

    // A table's first row while it is read: whether it is a header to repeat.
    enum class HeaderRow { Awaited, Reading, Found, None };

    struct Open {
        std::string name;
        bool kept = true;
        size_t rows = 0;           // of a table
        size_t cells = 0;          // of a table, or of a row
        std::string_view startTag; // of a table, to start its continuation
        size_t table = kNone;      // index of the nearest table at or below this element
        // Of a table: its first row, when that holds header cells only, as the page has it.
        HeaderRow headerRow = HeaderRow::Awaited;
        size_t headerBegin = 0;
        std::string_view header;
        size_t headerCells = 0;
    };

    void StartTag(const Tag& tag, const std::string& name, size_t begin) {
        const bool selfClosed = tag.end >= 2 && html_[tag.end - 2] == '/';
        const bool childless = IsChildless(name) || selfClosed;

        // Parts of a flattened table are flattened with it; parts outside any table, which the
        // view would gather into a table of its own as slow as it is long, go as well.
        const Open* table = NearestTable();
        const bool partOfFlattened = IsTablePart(name) && (table == nullptr || !table->kept);
        // The closes the tag implies count only if the view sees the tag at all: they are
        // weighed first and made only once the tag is kept.
        const size_t remaining = partOfFlattened ? open_.size() : ImpliedCloseTarget(name);
        size_t depth = keptDepth_;
        size_t tables = keptTables_;
        for (size_t i = remaining; i < open_.size(); ++i) {
            depth -= open_[i].kept;
            tables -= open_[i].kept && open_[i].name == "table";
        }
        const bool kept = !partOfFlattened && (childless || depth < kMostNestedElements) &&
                          !(name == "table" && tables >= kMostNestedTables);
        if (!kept) {
            Flatten(name, begin, tag.end);
        } else {
            while (open_.size() > remaining)
                Pop();
            ++keptElements_;
            styleWeight_.elements += 1;
            styleWeight_.depths += keptDepth_ + 1;
            if (IsTablePart(name) && name != "th") {
                // Any other part of the table ends its first row.
                if (Open* partsTable = NearestTable())
                    EndHeaderRow(*partsTable, begin, name == "td");
            }
            Open* rowTable = name == "tr" ? NearestTable() : nullptr;
            if (rowTable != nullptr) {
                if (rowTable->cells >= kMostCellsPerTable) {
                    // The close ends what is open inside the table, as the view does.
                    while (&open_.back() != rowTable)
                        Pop();
                    ContinueTable(*rowTable, begin, "");
                } else if (rowTable->rows++ == 0 && rowTable->headerRow == HeaderRow::Awaited) {
                    rowTable->headerRow = HeaderRow::Reading;
                    rowTable->headerBegin = begin;
                }
            }
            if ((name == "td" || name == "th") && !open_.empty() && open_.back().name == "tr") {
                ++keptCells_;
                Open& row = open_.back();
                Open* cellTable = NearestTable();
                if (++row.cells > kMostCellsPerRow) {
                    // The row goes on in the next one, which counts as a row of its table.
                    row.cells = 1;
                    if (cellTable != nullptr) {
                        EndHeaderRow(*cellTable, begin, true);
                        ++cellTable->rows;
                    }
                    if (cellTable != nullptr && cellTable->cells >= kMostCellsPerTable)
                        ContinueTable(*cellTable, begin, "</tr>");
                    else
                        Insert(begin, "</tr>");
                    Insert(begin, "<tr>");
                }
                if (cellTable != nullptr)
                    ++cellTable->cells;
            }
            if (IsBlock(name)) {
                pictures_ = 0;
                run_ = 0;
            } else {
                run_ = name == "br" ? 0 : run_;
                if (name == "img")
                    CountPicture(begin);
            }
        }
        if (childless)
            return;
        Open open;
        open.name = name;
        open.kept = kept;
        if (name == "table") {
            // A continuation repeats the table's attributes, unless they are more than any
            // page needs: each copy must cost less than the rows it follows.
            open.startTag = tag.end - begin <= kLongestRepeatedTableTag
                                ? html_.substr(begin, tag.end - begin)
                                : std::string_view("<table>");
        }
        Push(std::move(open));
    }

    void EndTag(const std::string& name, size_t begin, size_t end) {
        const auto count = openCount_.find(name);
        if (count == openCount_.end() || count->second == 0)
            return; // the view passes over an end tag that closes nothing
        if ((IsTablePart(name) && name != "td" && name != "th") || name == "table") {
            if (Open* table = NearestTable())
                EndHeaderRow(*table, name == "tr" ? end : begin, false);
        }
        while (true) {
            const Open top = Pop();
            if (top.name != name)
                continue;
            if (!top.kept)
                Flatten(name, begin, end);
            else if (IsBlock(name) || ShowsNothing(name))
                run_ = 0;
            return;
        }
    }

    // How many open elements stay open when a start tag of this name comes, as the view
    // places it.
    size_t ImpliedCloseTarget(const std::string& name) const {
        const size_t size = open_.size();
        if (name == "p") {
            // A paragraph ends the paragraph it would fall into, with what is open inside it.
            for (size_t i = size; i-- > 0 && size - i <= kSearchDepth;) {
                if (IsBlock(open_[i].name))
                    return open_[i].name == "p" ? i : size;
            }
            return size;
        }
        if (name == "li")
            return size > 0 && open_.back().name == "li" ? size - 1 : size;
        if (name == "body")
            return size > 0 && open_.back().name == "head" ? size - 1 : size;
        const std::vector<std::string_view> parents = PlacedUnder(name);
        if (parents.empty())
            return size;
        for (size_t i = size; i-- > 0;) {
            if (size - i > kSearchDepth)
                return size;
            for (const std::string_view parent : parents) {
                if (open_[i].name == parent)
                    return i + 1;
            }
        }
        return 0;
    }

    Open* NearestTable() {
        if (open_.empty() || open_.back().table == kNone)
            return nullptr;
        return &open_[open_.back().table];
    }

    void Push(Open open) {
        open.table = open.name == "table" ? open_.size()
                     : open_.empty()      ? kNone
                                          : open_.back().table;
        ++openCount_[open.name];
        if (open.kept) {
            ++keptDepth_;
            keptTables_ += open.name == "table";
        }
        open_.push_back(std::move(open));
    }

    Open Pop() {
        Open top = std::move(open_.back());
        open_.pop_back();
        --openCount_[top.name];
        if (top.kept) {
            --keptDepth_;
            keptTables_ -= top.name == "table";
            if (IsBlock(top.name))
                pictures_ = 0;
        }
        return top;
    }

    void CountPicture(size_t at) {
        if (++pictures_ <= kMostPicturesPerParagraph)
            return;
        // An empty block ends the paragraph's line without a gap; what is open goes on after it.
        Insert(at, "<div></div>");
        pictures_ = 1;
    }

    // The table's first row ends at the given place; a cell that is no header cell, or a
    // row longer than one, makes it no header.
    void EndHeaderRow(Open& table, size_t at, bool noHeader) {
        if (table.headerRow != HeaderRow::Reading)
            return;
        const std::string_view row = html_.substr(table.headerBegin, at - table.headerBegin);
        const bool header = !noHeader && table.cells > 0 && row.size() <= kLongestRepeatedHeader;
        table.headerRow = header ? HeaderRow::Found : HeaderRow::None;
        if (header) {
            table.header = row;
            table.headerCells = table.cells;
        }
    }

    // Ends the table before this place and goes on in a new one with its attributes and its
    // header row, after closing what the close needs.
    void ContinueTable(Open& table, size_t at, std::string_view close) {
        EndHeaderRow(table, at, true);
        Insert(at, close);
        Insert(at, "</table>");
        Insert(at, table.startTag);
        Insert(at, table.header);
        table.rows = 1 + !table.header.empty();
        table.cells = table.headerCells;
        keptCells_ += table.headerCells;
    }

    // A flattened block or table part leaves a blank in its place: the words on either side
    // stay apart, as the view would have shown them.
    void Flatten(const std::string& name, size_t begin, size_t end) {
        Remove(begin, end);
        if (IsBlock(name) || IsTablePart(name)) {
            out_.push_back(' ');
            run_ = 0;
        }
    }

    // Text between tags: a run without a break opportunity gets one after every
    // kLongestUnbrokenRun characters, never inside a character or a character reference.
    void Text(size_t begin, size_t end) {
        bool inReference = false;
        for (size_t i = begin; i < end; ++i) {
            const char c = html_[i];
            if (IsAsciiSpace(c)) {
                run_ = 0;
                inReference = false;
                continue;
            }
            if ((static_cast<unsigned char>(c) & 0xC0) == 0x80)
                continue;         // inside a character
            bool mayBreak = true; // before this byte
            if (c == '&') {
                inReference = true;
            } else if (inReference) {
                inReference = IsAsciiAlphanumeric(c) || c == '#';
                mayBreak = !inReference && c != ';';
            }
            if (++run_ > kLongestUnbrokenRun && mayBreak) {
                Insert(i, kBreakOpportunity);
                run_ = 1;
            }
        }
    }

    // A style element's rules are weighed against the elements they are matched with; the
    // element is remembered, as it is written out, so that it can be dropped at the end.
    void StyleTag(const Tag& tag, size_t begin) {
        if (!tag.closing) {
            if (styleBegin_ != kNone)
                return;
            Insert(begin, {});
            styleBegin_ = out_.size();
            const size_t close = FindIgnoringCase(html_, "</style", tag.end);
            WeighRules(html_.substr(
                tag.end, (close == std::string_view::npos ? html_.size() : close) - tag.end));
            return;
        }
        if (styleBegin_ == kNone)
            return;
        Insert(tag.end, {});
        styleSheets_.emplace_back(styleBegin_, out_.size());
        styleBegin_ = kNone;
    }

    // Counts the selectors of a style sheet; one that looks at the element's ancestors (a
    // blank, '>', '+' or '~' between its parts) costs with the nesting depth.
    void WeighRules(std::string_view sheet) {
        size_t selectorBegin = 0;
        size_t braces = 0;
        for (size_t i = 0; i < sheet.size(); ++i) {
            const char c = sheet[i];
            if (c == '}') {
                braces -= braces > 0;
                selectorBegin = i + 1;
            } else if (c == '{') {
                if (braces++ == 0)
                    WeighSelectors(sheet.substr(selectorBegin, i - selectorBegin));
            } else if (c == ';' && braces == 0) {
                selectorBegin = i + 1; // after an at-rule without a block
            }
        }
    }

    void WeighSelectors(std::string_view selectors) {
        size_t begin = 0;
        while (begin <= selectors.size()) {
            size_t end = selectors.find(',', begin);
            if (end == std::string_view::npos)
                end = selectors.size();
            std::string_view selector = selectors.substr(begin, end - begin);
            while (!selector.empty() && IsAsciiSpace(selector.front()))
                selector.remove_prefix(1);
            while (!selector.empty() && IsAsciiSpace(selector.back()))
                selector.remove_suffix(1);
            if (!selector.empty()) {
                const bool looksAtAncestors =
                    selector.find_first_of(" \t\n\r\f>+~") != std::string_view::npos;
                ++(looksAtAncestors ? styleWeight_.ancestorRules : styleWeight_.rules);
            }
            begin = end + 1;
        }
    }

    // Saturates rather than wraps: a page may hold more than any product can count.
    static size_t Times(size_t a, size_t b) {
        return b != 0 && a > std::numeric_limits<size_t>::max() / b
                   ? std::numeric_limits<size_t>::max()
                   : a * b;
    }

    size_t StyleCost() const {
        const size_t plain = Times(styleWeight_.rules, styleWeight_.elements);
        const size_t ancestors = Times(styleWeight_.ancestorRules, styleWeight_.depths);
        return plain > std::numeric_limits<size_t>::max() - ancestors
                   ? std::numeric_limits<size_t>::max()
                   : plain + ancestors;
    }

    // The page keeps its words and loses the looks its style sheets gave them.
    void DropStyleSheets() {
        std::string kept;
        kept.reserve(out_.size());
        size_t copied = 0;
        for (const auto& [begin, end] : styleSheets_) {
            kept.append(out_, copied, begin - copied);
            copied = end;
        }
        if (styleBegin_ != kNone) // a style element that runs to the end of the page
            out_.resize(styleBegin_);
        kept.append(out_, std::min(copied, out_.size()));
        out_ = std::move(kept);
    }

    void Insert(size_t at, std::string_view text) {
        out_.append(html_.substr(copied_, at - copied_));
        out_.append(text);
        copied_ = at;
    }

    void Remove(size_t begin, size_t end) {
        out_.append(html_.substr(copied_, begin - copied_));
        copied_ = end;
    }

    std::string_view html_;
    std::string out_;
    size_t copied_ = 0;
    std::vector<Open> open_;
    std::map<std::string, size_t, std::less<>> openCount_;
    size_t keptDepth_ = 0;
    size_t keptTables_ = 0;
    size_t pictures_ = 0; // of the paragraph open
    size_t run_ = 0;      // characters since the last break opportunity
    size_t keptElements_ = 0;
    size_t keptCells_ = 0;
    struct {
        size_t rules = 0;         // selectors that look at the element alone
        size_t ancestorRules = 0; // selectors that look at its ancestors as well
        size_t elements = 0;
        size_t depths = 0; // of all elements together
    } styleWeight_;
    size_t styleBegin_ = kNone;                          // in out_, of the style element open
    std::vector<std::pair<size_t, size_t>> styleSheets_; // in out_
};

} // namespace

LimitedStructure LimitStructure(std::string_view html) {
    return StructureLimiter(html).Run();
}

} // namespace varnholt::toolkit
