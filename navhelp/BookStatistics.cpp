/*
 * Counts punctuation in a text and structure elements in a document, and turns either set of
 * counts into a page. The symbol part rests on one row order: CountSymbols counts each byte into
 * its row of CountedSymbols, and SymbolStatisticsPage pairs that row with the label at the same
 * index. The book part pairs figures and labels by position too. A row added or moved on one side
 * therefore needs the same change on the other.
 */
#include "navhelp/BookStatistics.h"

#include "core/Paths.h"
#include "navhelp/BookInfoPage.h"
#include "platform/html/Dom.h"

namespace navhelp {
namespace {

struct StatLabel {
    const char* English;
    const char* Russian;
    // When set, the row also shows the character itself, since several bracket rows share one
    // label.
    bool Bracket;
};

// Row labels of the symbol statistics, in the order of CountedSymbols().
const StatLabel SymbolLabels[SymbolRowCount] = {
    {"points&nbsp;", "точки:&nbsp;", false},
    {"comas&nbsp;", "запятые:&nbsp;", false},
    {"colons&nbsp;", "двоеточия&nbsp;", false},
    {"semicolons&nbsp;", "точки с запятой&nbsp;", false},
    {"dots&nbsp;", "многоточия:&nbsp;", false},
    {"dashes&nbsp;", "тире:&nbsp;", false},
    {"quotations&nbsp;", "кавычки:&nbsp;", false},
    {"exclamations&nbsp;", "восклицания&nbsp;", false},
    {"questions&nbsp;", "вопросы&nbsp;", false},
    {"brackets&nbsp;", "скобки&nbsp;", true},
    {"brackets&nbsp;", "скобки&nbsp;", true},
    {"brackets&nbsp;", "скобки&nbsp;", true},
    {"brackets&nbsp;", "скобки&nbsp;", true},
    {"brackets&nbsp;", "скобки&nbsp;", true},
    {"brackets&nbsp;", "скобки&nbsp;", true},
    {"french brackets&nbsp;", "скобки&nbsp;", true},
    {"french brackets&nbsp;", "скобки&nbsp;", true},
    {"brackets&nbsp;", "скобки&nbsp;", true},
    {"brackets&nbsp;", "скобки&nbsp;", true},
};

// In the order of the figures in BookStatisticsPage, whose number bounds the loop there: an extra
// label would not be shown, and a missing one would be read past the end.
const StatLabel BookLabels[] = {
    {"paragraphs&nbsp;", "параграфы&nbsp;", false},
    {"headers&nbsp;", "большие заголовки&nbsp;", false},
    {"titles&nbsp;", "заголовки&nbsp;", false},
    {"subtitles&nbsp;", "подзаголовки&nbsp;", false},
    {"epigraphs&nbsp;", "эпиграфы&nbsp;", false},
    {"verses&nbsp;", "стихи&nbsp;", false},
    {"text author&nbsp;", "автор текста&nbsp;", false},
    {"emphasizes&nbsp;", "наклонные&nbsp;", false},
    {"bold&nbsp;", "жирные&nbsp;", false},
    {"pictures&nbsp;", "картинки&nbsp;", false},
};

std::string LabelText(const StatLabel& l, bool russian) {
    return russian ? core::AnsiText(l.Russian) : std::string(l.English);
}

// The bracket is written unescaped, which works because the bracket rows include neither the ASCII
// angle brackets nor the ampersand.
std::string BracketRow(const std::string& label, char bracket, int32_t count) {
    return "<DIV>" + label + "<FONT color=#000000>" + std::string(1, bracket) +
           "</FONT>&nbsp;<FONT color=#FF0000>" + std::to_string(count) + "</FONT></DIV>";
}

// The row of each byte value: -1 for bytes not counted.
std::array<int8_t, 256> SymbolRowTable() {
    std::array<int8_t, 256> rows{};
    // The array starts as zeros, and 0 is a real row, the one for points; without this fill every
    // uncounted byte would add to it.
    rows.fill(-1);
    const auto& symbols = CountedSymbols();
    for (int r = 0; r < SymbolRowCount; ++r)
        rows[static_cast<unsigned char>(symbols[static_cast<size_t>(r)])] = static_cast<int8_t>(r);
    return rows;
}

}  // namespace

const std::array<char, SymbolRowCount>& CountedSymbols() {
    // Ellipsis, guillemets and single angle quotes are the same bytes in the
    // three Windows code pages of the books.
    static const std::array<char, SymbolRowCount> symbols = {
        '.', ',', ':', ';', '\x85', '-',    '"',    '!',    '?',   '(',
        ')', '[', ']', '{', '}',    '\xAB', '\xBB', '\x8B', '\x9B'};
    return symbols;
}

// Works byte by byte and so expects a single-byte code page; in UTF-8, parts of other letters
// could match the counted bytes above 127. Three points in a row count as three points, as only
// the byte 0x85 is an ellipsis.
SymbolCounts CountSymbols(std::string_view text) {
    // Built on the first call and reused afterwards.
    static const std::array<int8_t, 256> rows = SymbolRowTable();
    SymbolCounts counts{};
    for (char c : text) {
        // Where char is signed, 0x85 is -123 and would index before the table; the cast makes it
        // 133.
        const int8_t r = rows[static_cast<unsigned char>(c)];
        if (r >= 0) ++counts[static_cast<size_t>(r)];
    }
    return counts;
}

std::string SymbolStatisticsPage(const SymbolCounts& counts, bool russian) {
    std::string rows;
    for (int r = 0; r < SymbolRowCount; ++r) {
        const StatLabel& l = SymbolLabels[r];
        const int32_t n = counts[static_cast<size_t>(r)];
        rows += l.Bracket
                    ? BracketRow(LabelText(l, russian), CountedSymbols()[static_cast<size_t>(r)], n)
                    : InfoRow(LabelText(l, russian), std::to_string(n));
    }
    return InfoPageFrame(rows);
}

BookCounts CountBookElements(const html::Document& doc) {
    BookCounts c;
    auto tags = [&](const char* tag) { return doc.GetElementsByTagName(tag).Length(); };
    auto named = [&](const char* name) { return doc.GetElementsByName(name).Length(); };
    // Takes in each DIV, also those counted again below by name, so the page shows Paragraphs()
    // and not this number.
    c.Div = tags("DIV");
    c.H2 = tags("H2");
    c.Img = tags("IMG");
    c.I = tags("I");
    c.Em = tags("EM");
    c.B = tags("B");
    c.Strong = tags("STRONG");
    c.Title = named("title");
    c.Subtitle = named("subtitle");
    c.Epigraph = named("epigraph");
    c.Verse = named("verse");
    c.TextAuthor = named("txtaut");
    return c;
}

std::string BookStatisticsPage(const BookCounts& c, bool russian) {
    const int32_t figures[] = {c.Paragraphs(), c.H2,         c.Title,    c.Subtitle,     c.Epigraph,
                               c.Verse,        c.TextAuthor, c.I + c.Em, c.B + c.Strong, c.Img};
    std::string rows;
    for (size_t r = 0; r < std::size(figures); ++r)
        rows += InfoRow(LabelText(BookLabels[r], russian), std::to_string(figures[r]));
    return InfoPageFrame(rows);
}

std::string BookBodyText(const html::Document& doc) {
    const html::Element* body = doc.Body();
    // Without a body the text is empty, and CountSymbols then gives zero for each row.
    return body ? body->InnerText() : std::string();
}

}  // namespace navhelp
