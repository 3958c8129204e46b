/*
 * Turns an XML book into an html0 page by searching and replacing text, without building an XML
 * tree. The description is read first for author, title and annotation, because the next step cuts
 * away everything up to the body. The body then passes through symbol, heading, paragraph and
 * bookmark steps, each relying on the form the one before it left. Contents lines travel through
 * one program-wide state, and the annotation goes through the same body steps, so it must be
 * converted before the body.
 */
#include "importers/XmlImport.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bookdoc/BookPages.h"
#include "bookdoc/Html0Dialect.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/Fb2Import.h"
#include "importers/Fb2Vocabulary.h"
#include "importers/ImportersHelpers.h"
#include "importers/ImportersMessages.h"
#include "importers/LineEnds.h"
#include "importers/TxtFinishing.h"
#include "textlib/CharsetDetection.h"
#include "textlib/HtmlTextState.h"
#include "textlib/Language.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace importers {
namespace {

// Both a replacement and a search key: Bookmarks finds headings by this exact text, letter case
// included. It holds no double quote, so the pattern in Headings that looks for a quote before ">"
// cannot hit it.
const std::string CentreOpen = "<DIV align=center>";
const std::string DivClose = "</DIV>";
// A description element shorter than this holds no text.
constexpr size_t ShortestElement = 5;
constexpr char AnchorSpaceChar = '_';

using TagPairs = std::vector<std::pair<std::string, std::string>>;

// Every tag of the list, letter case ignored, replaced in one pass; the first
// pair that matches at a "<" wins. None of the replacements forms another
// tag of the list, so this is the same as one pass per pair.
void ReplaceTagsNoCase(std::string& text, const TagPairs& pairs) {
    // The text between matches is appended in blocks, with copied marking the end of what out
    // already holds. Replacements are not scanned again.
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    size_t copied = 0;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
        const std::string_view rest(text.data() + at, text.size() - at);
        const auto match = std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) {
            return rest.size() >= pair.first.size() &&
                   core::EqualsNoCaseAscii(rest.substr(0, pair.first.size()), pair.first);
        });
        if (match == pairs.end()) {
            ++at;
            continue;
        }
        out.append(text, copied, at - copied);
        out += match->second;
        at += match->first.size();
        copied = at;
    }
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

void ReplacePattern(std::string& text, const std::string& pattern, const std::string& by) {
    text = core::RegExpReplace(text, pattern, by, false);
}

// Works on single bytes, so the text must already be in the working code page; in UTF-8 the same
// bytes are parts of longer characters. It runs before the other steps because they look for a
// plain "-" after a paragraph tag and a plain space after "<CHAPTER".
void PlainSymbols(std::string& text) {
    core::ShowStatusBusy(StatusText(ImportStatus::ReplacingNonStandard));
    // The order counts: single dashes become "-" first, so two long dashes in a row turn into "--"
    // and then into one "-".
    const std::pair<const char*, const char*> pairs[] = {
        {"\xA0", " "},    {"\x96", "-"}, {"\x97", "-"}, {"\xAD", ""},
        {"&#8212;", "-"}, {"--", "-"},   {"==", "-"},   {"\t", " "}};
    for (const auto& [find, by] : pairs) core::ReplaceAll(text, find, by);
}

// A quoted heading is built in three steps. From <CHAPTER title="One"> the first pattern makes
// <DIV align=center>"One">, the third makes <DIV align=center>"One</B></DIV>, and the tag list
// turns the remaining quote into <B>.
void Headings(std::string& text) {
    core::ShowStatusBusy(StatusText(ImportStatus::LookingForChapters));
    ReplacePattern(text, "<CHAPTER [^\"]*", CentreOpen);
    ReplacePattern(text, "<section [^\"]*", CentreOpen);
    ReplacePattern(text, "\" *>", "</B></DIV>");
    // The title pairs need the inner <p> tags as they were, so this has to happen before
    // Paragraphs replaces them.
    ReplaceTagsNoCase(text, {{CentreOpen + "\"", CentreOpen + "<B>"},
                             {"<title><p>", CentreOpen},
                             {"</p></title>", DivClose}});
}

void Paragraphs(std::string& text) {
    core::ShowStatusBusy(StatusText(ImportStatus::LookingForDialogs));
    // Dialogue lines go first, while the paragraph tag still stands before the dash: "<P> - Yes"
    // becomes the paragraph opening, "-&nbsp;" and "Yes", which keeps the dash on the line of its
    // first word.
    ReplacePattern(text, "<PARAGRAPH> *- *", ParagraphOpen + "-&nbsp;");
    ReplacePattern(text, "<P> *- *", ParagraphOpen + "-&nbsp;");
    core::ShowStatusBusy(StatusText(ImportStatus::LookingForParagraphs));
    ReplaceTagsNoCase(text, {{"<PARAGRAPH>", ParagraphOpen},
                             {"<P>", ParagraphOpen},
                             {"</PARAGRAPH>", DivClose},
                             {"</P>", DivClose},
                             {"<empty-line/>", "</BR>"},
                             {"<v>", ParagraphOpen},
                             {"</v>", DivClose}});
}

// The anchor is written unquoted in <A name=...> and inside double quotes in href, so it may hold
// neither blanks nor double quotes. "Part One?" with counter 3 gives "part_one_|3".
std::string AnchorOf(const std::string& name, int32_t counter) {
    std::string anchor = name;
    std::replace(anchor.begin(), anchor.end(), ' ', AnchorSpaceChar);
    anchor = textlib::TransliterateCyrillic(
        winapi::LowerInCodePage(anchor, textlib::GetLanguageCodePage()));
    // The counter keeps anchors apart when two headings differ in markup but have the same text.
    anchor += "|" + std::to_string(counter);
    std::replace(anchor.begin(), anchor.end(), '?', AnchorSpaceChar);
    std::replace(anchor.begin(), anchor.end(), '"', '\'');
    return anchor;
}

// The bookmarked form of a centred heading; its contents line is collected.
std::string Bookmarked(const std::string& element) {
    // The element must start with CentreOpen and end with its only DivClose, as Bookmarks cuts it;
    // the replacements below rely on both being there.
    XmlImportState& state = XmlImport();
    std::string name = core::TrimBlanks(textlib::ReplaceTags(element, ""));
    if (name.empty()) name = "no name";
    ++state.BookmarkCounter;
    core::ShowStatusBusy(StatusText(ImportStatus::MakingBookmarks) +
                         std::to_string(state.BookmarkCounter));
    const std::string anchor = AnchorOf(name, state.BookmarkCounter);
    std::string marked = element;
    marked.replace(0, CentreOpen.size(), CentreOpen + "<A name=" + anchor + ">");
    marked.replace(marked.find(DivClose), DivClose.size(), "</A>" + DivClose);
    // Headings get their anchors even with the contents setting off; only the list stays empty.
    if (core::Settings().Contents)
        state.ContentsList +=
            "<DIV align=justify><A href=\"#" + anchor + "\">" + name + "</A></DIV>" + CrLf;
    return "<FONT color=" + core::Settings().TitleColor + ">" + marked + "</FONT>";
}

// One pass over the centred headings: every copy of a heading takes the
// bookmarked form of its first one. The two characters after a heading are
// passed over, so a centred line that follows at once keeps its form.
void Bookmarks(std::string& text) {
    // Starting afresh also drops whatever the annotation's conversion collected, so the contents
    // list names body headings only.
    XmlImportState& state = XmlImport();
    state = XmlImportState();
    // Keyed by the whole element, markup included. A repeated heading reuses the first anchor and
    // adds no second contents line.
    std::unordered_map<std::string, std::string> done;
    std::string out;
    out.reserve(text.size() + text.size() / 20);
    size_t copied = 0, from = 0;
    for (;;) {
        const size_t start = text.find(CentreOpen, from);
        if (start == std::string::npos) break;
        const size_t close = text.find(DivClose, start + CentreOpen.size());
        if (close == std::string::npos) break;
        const size_t end = close + DivClose.size();
        const std::string element = text.substr(start, end - start);
        auto found = done.find(element);
        if (found == done.end()) found = done.emplace(element, Bookmarked(element)).first;
        out.append(text, copied, start - copied);
        out += found->second;
        copied = end;
        // This may point past the end of the text; find then returns npos and the loop ends. The
        // two skipped characters are not lost, since copied stays at the heading's end.
        from = end + 2;
    }
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

// The text of a description element when it holds more than its tags.
bool DescriptionElement(const std::string& description, const std::string& open,
                        const std::string& close, std::string& element) {
    // Takes the first such element only. The result keeps its opening tag but not the closing one,
    // so callers strip tags themselves; on failure element is left unchanged.
    const size_t start = core::FindNoCaseAscii(description, open);
    if (start == std::string::npos) return false;
    const size_t end = core::FindNoCaseAscii(description, close, start + 1);
    if (end == std::string::npos || end <= start + ShortestElement) return false;
    element = description.substr(start, end - start);
    return true;
}

// The headings and the annotation of the description.
struct XmlHead {
    std::string Headings, Annotation;
};

// Fills the shared author and title as well as the returned head. Without a complete description
// all of them stay as they were, which is why the caller clears them beforehand.
XmlHead ReadDescription(const std::string& text) {
    XmlHead head;
    const size_t open = core::FindNoCaseAscii(text, "<description>");
    // A description at the very start is not one.
    const size_t close = open == std::string::npos || open == 0
                             ? std::string::npos
                             : core::FindNoCaseAscii(text, "</description>", open);
    if (close == std::string::npos) return head;
    const std::string description = text.substr(open, close - open);
    const core::SettingsState& s = core::Settings();
    textlib::HtmlTextState& book = textlib::HtmlText();
    std::string element;
    if (DescriptionElement(description, "<author>", "</author>", element)) {
        // Tags become blanks rather than nothing, so neighbouring first and last name elements do
        // not run together.
        book.CurrentAuthor = textlib::ReplaceTags(element, " ");
        head.Headings += MakeBookHeading("BookAuthor", s.BookAuthorColor, book.CurrentAuthor);
    }
    // A plain <title> counts only when the description has no <book-title> tag at all.
    if (DescriptionElement(description, "<book-title>", "</book-title>", element) ||
        (core::FindNoCaseAscii(description, "<book-title>") == std::string::npos &&
         DescriptionElement(description, "<title>", "</title>", element))) {
        book.CurrentTitle = textlib::ReplaceTags(element, " ");
        head.Headings += MakeBookHeading("BookTitle", s.BookTitleColor, book.CurrentTitle);
    }
    if (DescriptionElement(description, "<annotation>", "</annotation>", element)) {
        ReplaceNoCase(element, "<annotation>", "");
        // A test copy: an annotation of nothing but tags and one "&nbsp;" ends up empty here and
        // is left out of the book.
        std::string plain = core::TrimBlanks(textlib::ReplaceTags(element, ""));
        core::ReplaceAll(plain, "&nbsp;", "");
        if (!plain.empty()) head.Annotation = ConvertXmlBodyToHtml0(element);
    }
    return head;
}

// An exact <BODY> anywhere wins over an earlier one with attributes. Without a body tag the text
// stays whole; with one that is never closed by ">" nothing remains.
void CutToXmlBody(std::string& text) {
    if (size_t at = core::FindNoCaseAscii(text, "<BODY>"); at != std::string::npos) {
        text.erase(0, at + 6);
    } else if (size_t open = core::FindNoCaseAscii(text, "<BODY"); open != std::string::npos) {
        const size_t gt = text.find('>', open);
        text.erase(0, gt == std::string::npos ? text.size() : gt + 1);
    }
}

}  // namespace

XmlImportState& XmlImport() {
    static XmlImportState state;
    return state;
}

// The order is fixed: Bookmarks searches for the centred form that Headings writes, so it comes
// last.
std::string ConvertXmlBodyToHtml0(std::string& text) {
    PlainSymbols(text);
    Headings(text);
    Paragraphs(text);
    if (core::Settings().Bookmarks) Bookmarks(text);
    return text;
}

std::string ConvertXmlToHtml0(core::BookSession& book, const std::string& inputPath) {
    const std::string outputPath = core::JoinPath(
        book.BookFolder, core::FileOperation(core::FaFileNameNoExtension, inputPath) + ".html0");
    core::ShowStatusBusy(StatusText(ImportStatus::XmlConverting));
    std::string text = core::ReadWholeFile(inputPath);
    // Everything from the first "<binary" on is dropped, so embedded data does not end up as text
    // on the page.
    if (size_t binary = core::FindNoCaseAscii(text, "<binary");
        binary != std::string::npos && binary > 0)
        text.erase(binary);
    KeepFb2Vocabulary(text, true);
    // The whole text, description included, in the working code page.
    textlib::DetectCharsetAndConvert(text, false);
    // Bookmarks resets this state only when its setting is on. Without the reset here, the
    // contents of the previous book could be inserted below.
    XmlImport() = XmlImportState();
    textlib::HtmlText().CurrentAuthor.clear();
    textlib::HtmlText().CurrentTitle.clear();
    const XmlHead head = ReadDescription(text);
    CutToXmlBody(text);
    ConvertXmlBodyToHtml0(text);
    bookdoc::RemoveSignatureBlock(text);
    // Each insertion goes to the very front, so the last one stands first: the finished page runs
    // headings, contents, body, annotation, signature.
    if (core::Settings().Contents && !XmlImport().ContentsList.empty()) {
        XmlImport().ContentsList = MakeContentsBlock(XmlImport().ContentsList);
        text.insert(0, XmlImport().ContentsList);
    }
    text.insert(0, head.Headings);
    if (!head.Annotation.empty())
        text +=
            "<BR><DIV align=justify><I>&nbsp;&nbsp;&nbsp;&nbsp;" + head.Annotation + "</I></DIV>";
    bookdoc::AppendSignatureBlock(text, true);
    // Runs on the assembled text, so it also sees the <BR> placed before the annotation.
    bookdoc::BrToEmptyParagraphs(text);
    core::WriteWholeFile(outputPath, MakeImportPageHead() + text + CrLf + CrLf + "</BODY></HTML>");
    return outputPath;
}

}  // namespace importers
