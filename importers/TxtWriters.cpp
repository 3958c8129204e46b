#include "importers/TxtWriters.h"

#include <utility>

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/ImportersHelpers.h"
#include "importers/LineEnds.h"
#include "importers/TxtImport.h"
#include "platform/winapi/LargeMemory.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"
#include "textlib/TitleHeuristics.h"

namespace importers {
namespace {

const std::string ParagraphStart = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;";
const std::string JoinedFileMark = "FC JOINED FILE N=";
constexpr size_t KeywordTitleMaxLength = 40;
constexpr size_t NumberingTitleMaxLength = 8;
constexpr int64_t NearStart = 2000;
constexpr int64_t NearLastTitle = 1000;

bool StartsWithAnyCase(const std::string& text, const std::string& word) {
    return text.size() >= word.size() &&
           core::EqualsFolded(std::string_view(text).substr(0, word.size()), word,
                              core::AnsiLowerTable());
}

bool StartsWithAny(const std::string& text, const core::TextList& words, bool anyCase) {
    for (const std::string& w : words)
        if (anyCase ? StartsWithAnyCase(text, w) : text.starts_with(w)) return true;
    return false;
}

// The heading names a chapter: it begins with a chapter word, or its last
// word is one ("The Missing Chapter").
bool IsLetter(char c) {
    const auto code = static_cast<unsigned char>(c);
    return textlib::IsUpperCaseLetter(code) || textlib::IsLowerCaseLetter(code);
}

bool NamesChapter(const std::string& text, const core::TextList& words) {
    if (StartsWithAny(text, words, true)) return true;
    size_t end = text.size();
    while (end > 0 && !IsLetter(text[end - 1])) --end;
    size_t start = end;
    while (start > 0 && IsLetter(text[start - 1])) --start;
    const std::string_view last = std::string_view(text).substr(start, end - start);
    for (const std::string& w : words)
        if (!last.empty() && core::EqualsFolded(last, w, core::AnsiLowerTable())) return true;
    return false;
}

bool ContainsAnyAnyCase(const std::string& text, const core::TextList& words) {
    for (const std::string& w : words)
        if (core::FindText(text, w, 1, 1) != 0) return true;
    return false;
}

// The heading's words as letters ("a") and numbers ("9"), its signs kept;
// every date has the one shape, however it writes its day ("April 8.",
// "April 10th.").
std::string HeadingShape(const std::string& text) {
    if (textlib::IsDateLine(text)) return "9 date";
    std::string shape;
    for (char c : text) {
        const char kind = IsLetter(c) ? 'a' : c >= '0' && c <= '9' ? '9' : c;
        if (shape.empty() || shape.back() != kind || (kind != 'a' && kind != '9')) shape += kind;
    }
    return shape;
}

bool AllOf(std::string_view text, std::string_view chars) {
    return !text.empty() && text.find_first_not_of(chars) == std::string_view::npos;
}

// A chapter's number alone, a dot or a bracket after it: a roman numeral or
// a number, opened by a numbering character ("XIV", "IV.", "12", "1.2").
bool IsChapterNumber(std::string_view text) {
    if (text.size() > NumberingTitleMaxLength) return false;
    if (!text.empty() && (text.back() == '.' || text.back() == ')')) text.remove_suffix(1);
    return !text.empty() && textlib::IsNumberingChar(std::string(1, text.front())) &&
           (AllOf(text, "0123456789.") || AllOf(text, "IVXLC"));
}

// A chapter's number with its dot before the chapter's title: "I. THE
// GENERAL", "12. Options".
bool OpensWithChapterNumber(const std::string& text) {
    const size_t blank = text.find(' ');
    if (blank == std::string::npos || blank < 2 || text[blank - 1] != '.' ||
        !IsChapterNumber(std::string_view(text).substr(0, blank)))
        return false;
    const size_t title = text.find_first_not_of(' ', blank);
    return title != std::string::npos && IsLetter(text[title]);
}

bool InCapitals(const std::string& text) {
    bool letter = false;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (textlib::IsLowerCaseLetter(code)) return false;
        letter = letter || textlib::IsUpperCaseLetter(code);
    }
    return letter;
}

// Where the book has headings that name its parts, a heading that names
// none (a line in capitals, a short line alone) is no chapter either before
// the first of them, where the title page and the front matter stand (the
// book's title and author, its publisher, a dedication, an epigraph's
// source, the date under a preface), or, when it is in capitals, after it:
// the book's title again, a letter's signature, a line of a song, its "THE
// END", a publisher's list of its books.
bool IsNoChapter(const std::string& text, size_t lineStart) {
    const size_t first = PlainTextImport().FirstPartHeading;
    return first != std::string::npos && (lineStart < first || InCapitals(text));
}

// Where the heading being written starts: the title tests note it, a
// heading handed on without them stands before the input's position.
size_t HeadingLineStart(const textlib::TxtInputFile& in) {
    const size_t noted = textlib::TxtImport().LastHeadingStart;
    return noted != std::string::npos && noted <= in.Position() ? noted : in.Position() - 1;
}

}  // namespace

bool NamesAPartOfTheBook(const std::string& heading) {
    const std::string text = core::TrimBlanks(heading);
    if (textlib::IsActHeading(text) || textlib::IsSectionNameLine(text) || IsChapterNumber(text))
        return true;
    return text.size() <= HeadingMaxLength &&
           (NamesChapter(text, core::Globals().ChapterWords) || OpensWithChapterNumber(text));
}

bool IsHeadingByWords(const std::string& line) {
    const std::string text = core::TrimBlanks(line);
    if (text.size() == 1) return textlib::IsUpperCaseLetter(static_cast<unsigned char>(text[0]));
    return text.size() < KeywordTitleMaxLength &&
           StartsWithAny(text, core::Globals().ChapterWords, true);
}

void Html0LineWriter::Reserve(size_t size) {
    winapi::ReserveOnLargePages(output_, size);
}

void Html0LineWriter::WriteLine(const std::string& line) {
    output_ += line;
    output_ += CrLf;
}

// Written piece by piece, and copied only when it has underscores to turn
// into italics: a paragraph may be the whole book.
void Html0LineWriter::WriteTxtParagraph(textlib::TxtInputFile&, const std::string& line, bool) {
    // A line of verse loses its mark.
    const size_t first = line.find_first_not_of(std::string_view(" \x1D", 2));
    if (first == std::string::npos) return;
    std::string_view text(line.data() + first, line.find_last_not_of(' ') + 1 - first);
    // A line of dashes or underscores alone is a rule: its underscores mark
    // no italics, its dash opens no dialogue.
    const bool rule = text.size() >= 3 && (text[0] == '-' || text[0] == '_') &&
                      text.find_first_not_of(text[0]) == std::string_view::npos;
    std::string italic;
    if (!rule && text.find('_') != std::string_view::npos) {
        italic = text;
        textlib::UnderscoresToItalic(italic, false);
        text = italic;
    }
    output_ += ParagraphStart;
    if (!rule && text[0] == '-') {
        output_ += "-&nbsp;";
        output_ += core::TrimBlanks(text.substr(1));
    } else {
        output_ += text;
    }
    output_ += "</DIV>";
    output_ += CrLf;
}

void Html0LineWriter::WriteBlock(const std::vector<std::string>& lines, int16_t count,
                                 const Block& block) {
    if (lines.size() < 2) return;
    const size_t last = count > 0 && static_cast<size_t>(count) < lines.size()
                            ? static_cast<size_t>(count)
                            : lines.size() - 1;
    std::string body;
    bool allBlank = true;
    for (size_t i = 1; i <= last; ++i) {
        std::string element = lines[i];
        textlib::UnderscoresToItalic(element, true);
        if (textlib::IsBlankLine(element)) continue;
        allBlank = false;
        if (i == last && block.withAuthor && !block.asParagraphs) break;
        body += ParagraphStart + element + "</DIV>" + CrLf;
    }
    if (allBlank) return;
    if (block.asParagraphs) {
        WriteLine(body + "<BR>");
        return;
    }
    body = "<FONT color=" + block.color + ">" + body + "</FONT>";
    if (block.withAuthor)
        body += "<SPAN id=txtaut><FONT color=" + core::Settings().TextAuthorColor + ">" +
                ParagraphStart + lines[last] + "</DIV>" + CrLf + "</FONT></SPAN>";
    WriteLine("<BR><SPAN id=" + std::string(block.spanId) + "><I>" + body + "</I></SPAN><BR>");
    textlib::TxtImport().EpigraphAllowed = std::string(block.spanId) == "epigraph";
}

void Html0LineWriter::WriteTxtEpigraphBlock(textlib::TxtInputFile&,
                                            const std::vector<std::string>& lines,
                                            bool asParagraphs, bool withAuthor, int16_t count) {
    WriteBlock(lines, count,
               {"epigraph", core::Settings().EpigraphColor, asParagraphs, withAuthor});
}

void Html0LineWriter::WriteTxtVerseBlock(textlib::TxtInputFile&,
                                         const std::vector<std::string>& lines, bool asParagraphs,
                                         bool& withAuthor, int16_t count) {
    // A verse never gets a text-author line.
    withAuthor = false;
    WriteBlock(lines, count, {"verse", core::Settings().VerseColor, asParagraphs, false});
}

std::string Html0LineWriter::AnchorTitle(const std::string& text) {
    const core::SettingsState& s = core::Settings();
    const std::string& subtitleLine = TxtLines().SubtitleLine;
    if (!subtitleLine.empty() && text.find(subtitleLine) != std::string::npos) return text;
    if (!s.Bookmarks && !s.Contents) return text;
    if (StartsWithAny(text, core::Globals().TxtTitleWords, false)) return text;
    PlainTextImportState& state = PlainTextImport();
    const std::string name = core::Globals().NoteAnchorPrefix + std::to_string(++state.TitleCount);
    // The entry is the title's words: a kept anchor or link inside the
    // title would stand inside the entry's own link.
    if (s.Contents)
        state.ContentsLines += "<DIV align=justify><A href=\"#" + name + "\">" +
                               textlib::TestForm(text) + "</A></DIV>" + CrLf;
    return "<A name=" + name + ">" + text + "</A>";
}

void Html0LineWriter::WriteHeading(std::string text, bool subtitle, bool noLeadingBreak,
                                   int64_t position) {
    const std::string shape = HeadingShape(textlib::ReplaceTags(text, ""));
    const core::SettingsState& s = core::Settings();
    text = "<DIV align=center><B><FONT color=" + (subtitle ? s.SubtitleColor : s.TitleColor) + ">" +
           text + "</FONT></B></DIV>" + CrLf;
    PlainTextImportState& state = PlainTextImport();
    if (subtitle) {
        WriteLine("<BR><SPAN id=subtitle>" + text + "</SPAN><BR>");
        textlib::TxtImport().EpigraphAllowed = false;
        return;
    }
    WriteLine((noLeadingBreak ? "" : "<BR>") + std::string("<SPAN id=title>") + text +
              "</SPAN><BR>");
    state.LastTitlePosition = position;
    state.LastTitleShape = shape;
    textlib::TxtImport().EpigraphAllowed = true;
}

namespace {

// A printed book's page mark, as a page of it marks where its pages began:
// "[Pg 10]", "[Page x]", "[p. 10]".
bool IsPrintedPageMark(const std::string& line) {
    const std::string bare = core::TrimBlanks(textlib::ReplaceTags(line, ""));
    if (bare.size() < 4 || bare.front() != '[' || bare.back() != ']') return false;
    std::string inside = core::LowerAscii(bare.substr(1, bare.size() - 2));
    bool word = false;
    for (const char* label : {"page", "pg.", "pg", "p."}) {
        if (!inside.starts_with(label)) continue;
        inside.erase(0, std::string_view(label).size());
        word = true;
        break;
    }
    inside = core::TrimBlanks(inside);
    return word && !inside.empty() &&
           inside.find_first_not_of("0123456789ivxlcdm") == std::string::npos;
}

}  // namespace

void Html0LineWriter::WriteTxtTitle(textlib::TxtInputFile& in, const std::string& line, bool,
                                    bool noLeadingBreak, bool& subtitle, bool direct) {
    const std::string text = core::TrimBlanks(line);
    const bool asked = subtitle;
    subtitle = false;
    if (text.empty() || text.starts_with(EndLine)) return;
    // A heading of a shape the book repeats is a title wherever it stands,
    // the name under it its subtitle.
    if (const auto pattern = std::exchange(textlib::TxtImport().PatternHeading, std::nullopt)) {
        const int64_t p = static_cast<int64_t>(in.Position()) + 1;
        const std::string whole = std::exchange(textlib::TxtImport().PatternHeadingText, "");
        const std::string& heading = whole.empty() ? text : whole;
        if (*pattern == textlib::PatternLine::Name)
            return WriteHeading(heading, true, noLeadingBreak, p);
        return WriteHeading(AnchorTitle(heading), false, noLeadingBreak, p);
    }
    // A single capital letter alone between blank lines heads a dictionary's
    // part, as a roman numeral heads a chapter.
    const bool letterHeading = text.size() == 1 &&
                               textlib::IsUpperCaseLetter(static_cast<unsigned char>(text[0])) &&
                               in.LastLineStandsAlone();
    if (text.size() == 1 && !textlib::IsDigitOrRomanCode(static_cast<unsigned char>(text[0])) &&
        !letterHeading) {
        WriteTxtParagraph(in, text, false);
        return;
    }
    if (text.find(JoinedFileMark) != std::string::npos)
        return WriteHeading(text, true, noLeadingBreak, 0);
    if (IsPrintedPageMark(text)) {
        WriteTxtParagraph(in, text, false);
        return;
    }
    if (direct) return WriteHeading(text, asked, noLeadingBreak, 0);
    // A separator between the text's parts, never a title.
    if (textlib::IsAsteriskRow(text)) return WriteHeading(text, true, noLeadingBreak, 0);
    if (ContainsAnyAnyCase(text, core::Globals().JunkLineWords)) {
        WriteTxtParagraph(in, text, false);
        return;
    }
    WriteTitleOrSubtitle(in, text, {asked, noLeadingBreak, letterHeading});
}

void Html0LineWriter::WriteTitleOrSubtitle(textlib::TxtInputFile& in, const std::string& text,
                                           const HeadingFlags& flags) {
    const core::GlobalDefinitions& g = core::Globals();
    const bool noBreak = flags.noLeadingBreak;
    // Its words without the marks of a page or a link before them.
    const std::string bare = core::TrimBlanks(textlib::ReplaceTags(textlib::TestForm(text), ""));
    const int64_t p = static_cast<int64_t>(in.Position()) + 1;
    PlainTextImportState& state = PlainTextImport();
    bool sub = flags.asked;
    // A play's scenes follow each other closely: none is the subtitle of
    // the one before.
    if (bare.size() < KeywordTitleMaxLength &&
        (NamesChapter(bare, g.ChapterWords) || textlib::IsActHeading(bare))) {
        state.KeywordTitleSeen = true;
        return WriteHeading(AnchorTitle(text), false, noBreak, p);
    }
    if (text.size() < KeywordTitleMaxLength && StartsWithAny(text, g.TitleLineWords, true))
        return WriteHeading(text, true, noBreak, p);
    // A chapter headed by its number, alone or before its title, and a part
    // of the book named by its section's name are chapters of the contents,
    // however close behind the title before them.
    if (flags.letterHeading || NamesAPartOfTheBook(bare))
        return WriteHeading(AnchorTitle(text), false, noBreak, p);
    // A date under a letter or a diary's day of a book whose parts are
    // named dates it; it heads nothing.
    if (textlib::IsDateLine(bare) && state.FirstPartHeading != std::string::npos &&
        HeadingLineStart(in) > state.FirstPartHeading)
        return WriteTxtParagraph(in, text, false);
    // The next of a series of numbered headings ("April 8." after "April 5.")
    // is a title as the one before it, however close behind it.
    const std::string shape = HeadingShape(text);
    if (shape.find('9') != std::string::npos && shape == state.LastTitleShape)
        return WriteHeading(AnchorTitle(text), false, noBreak, p);
    if (IsNoChapter(bare, HeadingLineStart(in))) return WriteHeading(text, true, noBreak, p);
    const int64_t sinceLast = p - state.LastTitlePosition;
    if (!state.KeywordTitleSeen && p < NearStart) sub = false;
    if ((state.KeywordTitleSeen && sinceLast < NearLastTitle) ||
        (p > NearStart && sinceLast < NearLastTitle))
        return WriteHeading(text, true, noBreak, p);
    WriteHeading(sub ? text : AnchorTitle(text), sub, noBreak, p);
}

}  // namespace importers
