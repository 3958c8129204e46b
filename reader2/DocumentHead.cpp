/*
 * Builds the text that opens the book file, from the XML declaration to the start of the Main
 * element, and gathers the contents entries that go into it. AddTocLabel appends entries to the
 * shared writer state while the pages are written, and MakeLrsDocumentHead puts in what has been
 * collected by then, so the pages have to come first. The page count is read from the same state.
 * Values pass through defaults, then escaping, then one conversion of the whole head to UTF-16.
 */
#include "reader2/DocumentHead.h"

#include "bookdoc/BookMetadata.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "lrf/BookInformation.h"
#include "lrf/ObjectFragments.h"
#include "platform/winapi/MarkupEscape.h"
#include "reader2/ReaderShared.h"
#include "reader2/WriterRoutines.h"
#include "reader2/WriterState.h"
#include "textlib/CodePageConversions.h"
#include "textlib/Language.h"
#include "textlib/LanguageDetect.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace reader2 {
namespace {

std::string Trimmed(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

// A name of the book: the given value, else the box; Latin letters when the
// contents are asked for in them; the default when nothing shows.
void FillName(std::string& value, const std::string& box, const char* fallback) {
    // A given value is kept as it stands; only the box is trimmed. The fallback comes last, so it
    // also replaces a value that shows nothing and is itself never transliterated.
    if (value.empty()) value = Trimmed(box);
    if (Options().LatinToc == 1) value = textlib::TransliterateCyrillic(value);
    if (textlib::IsEmptyText(value, false, true)) value = fallback;
}

void FillValues(LrsHeadValues& v, const ReaderBookBoxes& boxes) {
    FillName(v.Author, boxes.BookAuthorB, "unknown");
    FillName(v.Title, boxes.BookTitleB, "untitled");
    if (v.Category.empty()) v.Category = Trimmed(boxes.GenreC);
    if (v.Category.empty()) v.Category = "General Interest";
    if (v.FreeText.empty()) v.FreeText = bookdoc::GetAnnotationText();
    v.FreeText = Trimmed(v.FreeText);
}

std::string BookId(const ReaderBookBoxes& boxes) {
    // The prefix stands once: "abc" and "FC_abc" both give "FC_abc". An empty box asks the random
    // source at each call.
    const std::string typed = Trimmed(boxes.BookIdT);
    if (typed.empty()) return "FC_" + ReaderRandomId()();
    return typed.starts_with("FC_") ? typed : "FC_" + typed;
}

std::string PageSum() {
    const int32_t pages = ReaderWriter().LrsPageCount;
    return pages >= 1 ? "<SumPage>" + std::to_string(pages) + "</SumPage>" : "<SumPage></SumPage>";
}

std::string ContentsLines(bool emptyContents) {
    // There are three outcomes: an empty TOC element when the caller asks for it, even if entries
    // were collected; the entries inside a TOC element; or no element when there are none.
    std::string text = CrLf;
    const std::string& entries = ReaderWriter().TocEntriesText;
    if (emptyContents)
        text += std::string("<TOC></TOC>") + CrLf;
    else if (!entries.empty())
        text += std::string("<TOC>") + CrLf + entries + CrLf + "</TOC>" + CrLf;
    return text;
}

bool HasThumbnail() {
    return core::FileExists(core::JoinPath(core::Globals().TmpOutFolder, lrf::LrfThumbnailFile));
}

std::string HeadText(const LrsHeadValues& v, const std::string& bookId, bool emptyContents) {
    // Title and author stand in an attribute as well as in element text, so their quotes have to
    // be escaped too.
    const std::string t = EscapeXmlText(v.Title), a = EscapeXmlText(v.Author);
    std::string lines[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
        "<NyraZentel version=\"1.0\">",
        "<Property/>",
        "",
        "<BookInformation>",
        "<Info version=\"1.0\">",
        "",
        "<BookInfo>",
        "<Title reading=\"" + t + "\">" + t + "</Title>",
        "<Author reading=\"" + a + "\">" + a + "</Author>",
        "<BookID>" + EscapeXmlText(bookId) + "</BookID>",
        "<Publisher reading=\"\"></Publisher>",
        "<Label reading=\"\">Kavo Reader Book</Label>",
        "<Category>" + EscapeXmlText(v.Category) + "</Category>",
        "<Classification></Classification>",
        "<FreeText>" + EscapeXmlText(v.FreeText) + "</FreeText>",
        "</BookInfo>",
        "",
        "<DocInfo>",
    };
    std::string text;
    for (const std::string& line : lines) text += line + CrLf;
    // The thumbnail is named only if its file already lies in the output folder, so it must be
    // written there before the head is made.
    if (HasThumbnail())
        text += std::string("<CThumbnail file=\"") + lrf::LrfThumbnailFile + "\"/>" + CrLf;
    const std::string language = textlib::DetectBookLanguageCode(core::CurrentBookFile());
    std::string tail[] = {
        "<Language>" + language + "</Language>",
        "<Creator>Foliocrafter</Creator>",
        "<CreationDate>" + core::ShortDateText() + "</CreationDate>",
        "<Producer>Foliocrafter</Producer>",
        PageSum(),
        "</DocInfo>",
        "",
        "</Info>",
    };
    for (const std::string& line : tail) text += line + CrLf;
    text += ContentsLines(emptyContents);
    return text + "</BookInformation>" + CrLf + CrLf + "<Main>" + CrLf + CrLf;
}

// The entry's label: the title's text on one line, or "" when none.
std::string TocLabelText(const std::string& title) {
    // This comes before the collapsing of blanks, or a no-break space between two blanks would
    // keep them apart.
    std::string label = core::ReplaceText(title, "&nbsp;", " ");
    label = textlib::StripMarkup(label, "");
    textlib::CollapseRepeatedSymbol(label, " ", "", true);
    return Trimmed(label);
}

bool SubtitleTooFar() {
    const ReaderWriterState& s = ReaderWriter();
    // Both positions count from 1, and an unset one (0) never makes a subtitle too far. From a
    // page start of 1000 a subtitle at 1300 is still near, one at 1301 is not.
    return s.PageStartPos >= 1 && s.CurrentTitlePos >= 1 &&
           s.CurrentTitlePos - s.PageStartPos > 300;
}

}  // namespace

RandomIdSource& ReaderRandomId() {
    static RandomIdSource source = [] { return core::RandomAlnumString(13, false); };
    return source;
}

std::string EscapeXmlText(const std::string& text) {
    return winapi::EscapeMarkup(text, winapi::MarkupQuotes::BothNamed);
}

std::string MakeLrsDocumentHead(LrsHeadValues& values, const ReaderBookBoxes& boxes,
                                bool emptyContents, int32_t codePage) {
    // This has to precede HeadText, which writes the values as they stand.
    FillValues(values, boxes);
    const std::string head = HeadText(values, BookId(boxes), emptyContents);
    const int32_t page = codePage < 0 ? textlib::GetCurrentCodePage(false) : codePage;
    return textlib::CodePageToUtf16(head, page, true);
}

void AddTocLabel(const std::string& title, bool subtitle) {
    ReaderWriterState& s = ReaderWriter();
    // The two ids become the target of the entry, so the caller opens the block before it asks for
    // a label.
    if (Options().Toc == 0 || s.CurrentPageId.empty() || s.CurrentBlockId.empty()) return;
    std::string label = TocLabelText(title);
    if (label.empty()) return;
    if (subtitle && (SubtitleTooFar() || !HasTextBesidesSeparators(label))) return;
    int32_t limit = 50;
    // Shortening precedes transliteration, so the limit of 50 applies to the title's own letters
    // and the Latin label may come out longer.
    label = textlib::ShortenTextAtWord(label, limit, true, true);
    if (Options().LatinToc == 1) label = textlib::TransliterateCyrillic(label);
    s.TocEntriesText += "<TocLabel refobj=\"" + s.CurrentBlockId + "\" refpage=\"" +
                        s.CurrentPageId + "\">" + label + "</TocLabel>" + CrLf;
}

void MakeObjectsSection() {
    // Works in place on the shared text, so it is to run once, after the last object is added; a
    // second call would pass in the finished section.
    std::string& objects = ReaderWriter().LrsObjectsText;
    objects = lrf::WrapLrsObjectsSection(objects, textlib::GetCurrentCodePage(false));
}

}  // namespace reader2
