#include "lrf/LrsBody.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "hyphen/LetterClasses.h"
#include "lrf/BookInformation.h"
#include "lrf/InlineTags.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrfMessages.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBodyHooks.h"
#include "lrf/LrsBodyText.h"
#include "lrf/LrsCentredLines.h"
#include "lrf/LrsFrontPage.h"
#include "lrf/LrsItalic.h"
#include "lrf/LrsLineFitting.h"
#include "lrf/LrsLinks.h"
#include "lrf/LrsPageWriter.h"
#include "lrf/ObjectFragments.h"
#include "lrf/WidthTables.h"
#include "platform/winapi/LargeMemory.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Typography.h"

namespace lrf {
namespace {

void Status(const std::string& text) {
    core::ShowStatusBusy(text);
}

void ReplaceInOrder(std::string& text, std::initializer_list<core::ReplaceRow> rules) {
    core::ReplaceRowsInTurn(text, rules);
}

// --- preparation ---

void ResetWriterState(std::string& book, std::string& front, const std::string& indentPrefix,
                      const LrfExportRequest& request) {
    LrfState& s = Lrf();
    const auto& settings = core::Settings();
    s.LrsPageTopSpace = "<BlockSpace xspace=\"" + std::to_string(settings.LrfMarginLR) +
                        "\" yspace=\"" + std::to_string(settings.LrfMarginTB) + "\"/>";
    s.LrsBlockSpace =
        "<BlockSpace xspace=\"" + std::to_string(settings.LrfMarginLR) + "\" yspace=\"0\"/>";
    s.LrsOddPageHead.clear();
    s.LrsEvenPageHead.clear();
    s.LrfFrontAnnotation = false;
    core::ReplaceAll(book, "\r\n", "");
    NormalizeQuoteCharacters(book);
    front = WriteLrsFrontPage(book, indentPrefix, request);
    ResetLrsTagStacks();
    StartLrsBody();
    s.LrsPictureCount = 0;
    s.LrsTocLabels.clear();
    s.LrsObjectsText.clear();
    s.LrsFooterText.clear();
    ResetLrsLinkAndTagLists();
}

void ShapeText(std::string& book) {
    bookdoc::RemoveSignatureBlock(book);
    LrsBodyParts()->AddFb2DescriptionPage(book);
    core::RemoveTableTags(book, false);
    editops::SetParagraphIndent(book, 0, "", false);
    editops::ChangeDashStyle(book, core::Settings().LrfDashes, false);
    core::ReplaceAll(book, "&nbsp;", "\xA0");
    textlib::CollapseRepeatedSymbol(book, " ", "", true);
    bookdoc::ArrangeHtmlForExport(book, bookdoc::ExportRows::LrsBook);
    core::ReplaceAll(book, "\x85", "...");
    core::EraseByte(book, '\xAD');
}

// The length of the title span tag at `at` ("<SPAN id=title>" or
// "<SPAN id=subtitle>", in any letter case), or 0.
size_t TitleSpanAt(std::string_view book, size_t at) {
    for (std::string_view tag : {"<SPAN id=title>", "<SPAN id=subtitle>"})
        if (core::EqualsNoCaseAscii(book.substr(at, tag.size()), tag)) return tag.size();
    return 0;
}

// The end of the centred title at `at` (a centred division holding just a
// title span on one line), or 0.
size_t CentredTitleEnd(std::string_view book, size_t at, size_t& spanEnd, size_t& textEnd) {
    constexpr std::string_view Centre = "<DIV align=center>", Close = "</SPAN></DIV>";
    const size_t span = at + Centre.size();
    const size_t spanSize = TitleSpanAt(book, span);
    if (spanSize == 0) return 0;
    spanEnd = span + spanSize;
    const size_t close = core::FindNoCaseAscii(book, "</SPAN>", spanEnd);
    if (close == std::string_view::npos) return 0;
    if (book.substr(spanEnd, close - spanEnd).find_first_of("\r\n\f") != std::string_view::npos)
        return 0;
    if (!core::EqualsNoCaseAscii(book.substr(close, Close.size()), Close)) return 0;
    textEnd = close;
    return close + Close.size();
}

// A title span inside a centred division is a title all the same: the span
// goes outside.
void LiftTitleSpans(std::string& book) {
    constexpr std::string_view Centre = "<DIV align=center>";
    std::string out;
    size_t copied = 0;
    for (size_t at = core::FindNoCaseAscii(book, Centre); at != std::string::npos;) {
        size_t spanEnd = 0, textEnd = 0;
        const size_t end = CentredTitleEnd(book, at, spanEnd, textEnd);
        if (end == 0) {
            at = core::FindNoCaseAscii(book, Centre, at + 1);
            continue;
        }
        if (out.empty()) out.reserve(book.size() + book.size() / 64);
        out.append(book, copied, at - copied);
        out.append(book, at + Centre.size(), spanEnd - at - Centre.size());
        out += Centre;
        out.append(book, spanEnd, textEnd - spanEnd);
        out += "</DIV></SPAN>";
        copied = end;
        at = core::FindNoCaseAscii(book, Centre, end);
    }
    if (copied == 0) return;
    out.append(book, copied, std::string::npos);
    book.swap(out);
}

void NormalizeTitlesAndParagraphs(std::string& book) {
    Status(Msg(MsgId::TitlesAndParagraphs));
    core::ReplaceTagsNamedIn(book, "H2", "<DIV align=center>", false);
    core::ReplaceAll(book, "</H2>", "</DIV>");
    LiftTitleSpans(book);
    ReplaceInOrder(book, {{"<DIV align=justify>", "<DIV>"},
                          {"<DIV> ", "<DIV>"},
                          {"<DIV align=center> ", "<DIV align=center>"},
                          {"<DIV> </DIV>", "<BR>"},
                          {"<DIV></DIV>", "<BR>"},
                          {"<DIV align=center> </DIV>", "<BR>"},
                          {"<DIV align=center></DIV>", "<BR>"},
                          {"<STRONG>", "<B>"},
                          {"</STRONG>", "</B>"},
                          {"<EM>", "<I>"},
                          {"</EM>", "</I>"}});
    textlib::RemoveBlanksBetweenTags(book, true, true);
}

// Divisions, spans and line breaks of the book.
bool IsBookBlockTag(std::string_view tag) {
    return tag.starts_with("<DIV") || tag.starts_with("<SPAN") || tag == "</DIV>" ||
           tag == "</SPAN>" || tag == "<BR>";
}

// The tags that the body writer reads: blocks and line breaks always, links,
// pictures and inline styles as the export's switches say.
bool KeptTag(std::string_view tag) {
    const auto& s = core::Settings();
    if (IsBookBlockTag(tag)) return true;
    if (s.LrfLinks == 1 && IsHtmlLinkTag(tag)) return true;
    if (s.LrfPictures == 1 && tag.starts_with("<IMG")) return true;
    return s.LrfStyles == 1 && IsLrsStyleTag(tag);
}

// Neighbouring runs of one style become one run; a blank between them stays.
void JoinStyleRuns(std::string& book) {
    Status(Msg(MsgId::CorrectingStyles));
    for (std::string_view name : {"B", "I", "SUB", "SUP", "U"}) {
        const std::string close = "</" + std::string(name) + ">";
        const std::string open = "<" + std::string(name) + ">";
        core::ReplaceAll(book, close + open, "");
        core::ReplaceAll(book, close + " " + open, " ");
    }
}

void ReduceToKnownTags(std::string& book) {
    Status(Msg(MsgId::CheckingElements));
    StripTagsExcept(book, KeptTag);
    DecodeLrsBookText(book, BookServices()->CurrentCodePage());
    if (core::Settings().LrfStyles == 1) JoinStyleRuns(book);
    textlib::FixPunctuationSpacing(book);
    ReplaceInOrder(book, {{"<DIV align=center></DIV>", ""}, {"<DIV></DIV>", ""}});
    textlib::CollapseRepeatedSymbol(book, "<BR>", "", true);
}

// --- the walk ---

enum class ElementKind {
    Inline,
    Paragraph,
    Break,
    Title,
    Subtitle,
    Italic,
    Centred,
    Picture,
    Block
};

ElementKind Classify(std::string_view tag) {
    static constexpr std::string_view ItalicIds[] = {"<SPAN id=epigraph>", "<SPAN id=verse>",
                                                     "<SPAN id=txtaut>", "<SPAN id=cite>",
                                                     "<SPAN id=annotation>"};
    if (tag == "<DIV>") return ElementKind::Paragraph;
    if (tag == "<BR>") return ElementKind::Break;
    if (tag == "<SPAN id=title>") return ElementKind::Title;
    if (tag == "<SPAN id=subtitle>") return ElementKind::Subtitle;
    for (std::string_view id : ItalicIds)
        if (tag == id) return ElementKind::Italic;
    if (tag == "<DIV align=center>") return ElementKind::Centred;
    if (tag.starts_with("<IMG")) return ElementKind::Picture;
    // Other divisions and spans, and end tags that close none of the above:
    // their own text is written as paragraphs, what they hold is walked.
    if (IsBookBlockTag(tag)) return ElementKind::Block;
    return ElementKind::Inline;
}

// The pictures of an element, taken out of it in their order.
std::vector<std::string> TakePicturesOut(std::string& element) {
    std::vector<std::string> pictures;
    StripTagsExcept(element, [&pictures](std::string_view tag) {
        if (!tag.starts_with("<IMG")) return true;
        pictures.emplace_back(tag);
        return false;
    });
    return pictures;
}

class BodyWalk {
  public:
    BodyWalk(std::string& book, const std::string& indentPrefix)
        : book_(book), indent_(indentPrefix) {}
    void Run();

  private:
    size_t Dispatch(ElementKind kind, size_t lt, size_t gt);
    std::string Element(size_t lt, size_t gt, const std::string& startTag,
                        const std::string& endTag, size_t& next) const;
    void WriteParagraph(std::string element);
    void WriteLooseText(size_t from, size_t to);
    void ShowProgress(size_t pos);
    void ReleaseWalkedPart(size_t loose);

    std::string& book_;  // dropped after the walk, so its walked part is let go on the way
    size_t released_ = 0;
    const std::string& indent_;
    long shownPercent_ = -1;
};

void BodyWalk::Run() {
    size_t pos = 0, loose = 0;
    while (true) {
        ShowProgress(pos);
        const size_t lt = book_.find('<', pos);
        if (lt == std::string::npos) break;
        const size_t gt = LrsTagEnd(book_, lt);
        if (gt == std::string::npos) break;
        const ElementKind kind = Classify(std::string_view(book_).substr(lt, gt + 1 - lt));
        if (kind == ElementKind::Inline) {
            pos = gt + 1;
            continue;
        }
        WriteLooseText(loose, lt);
        pos = loose = Dispatch(kind, lt, gt);
        ReleaseWalkedPart(loose);
    }
    WriteLooseText(loose, book_.size());
}

// The element from the start tag at `lt` to its matching end tag; `next` is
// the position after that end tag.
std::string BodyWalk::Element(size_t lt, size_t gt, const std::string& startTag,
                              const std::string& endTag, size_t& next) const {
    auto endPos = static_cast<int32_t>(gt + 1);
    std::string element;
    core::ReadElementAsParagraph(static_cast<int32_t>(lt + 1), endPos, element, book_, startTag,
                                 endTag);
    next = std::min(book_.size(), static_cast<size_t>(endPos) - 1 + endTag.size());
    return element;
}

size_t BodyWalk::Dispatch(ElementKind kind, size_t lt, size_t gt) {
    size_t next = gt + 1;
    const std::string tag = book_.substr(lt, gt + 1 - lt);
    switch (kind) {
        case ElementKind::Paragraph:
            WriteParagraph(Element(lt, gt, "<DIV>", "</DIV>", next));
            break;
        case ElementKind::Break:
            WriteLrsLine("", "empty");
            break;
        case ElementKind::Title:
        case ElementKind::Subtitle:
            WriteCentredLrsLines(Element(lt, gt, "<SPAN", "</SPAN>", next),
                                 kind == ElementKind::Title ? "title" : "subtitle", true);
            break;
        case ElementKind::Italic: {
            // The italic lines keep only links: their pictures follow them.
            std::string element = Element(lt, gt, "<SPAN", "</SPAN>", next);
            const std::vector<std::string> pictures = TakePicturesOut(element);
            if (!element.empty()) WriteItalicBlock(element, indent_, true);
            for (const std::string& picture : pictures) WriteLrsPicture(picture, false);
            break;
        }
        case ElementKind::Centred: {
            std::string element = Element(lt, gt, "<DIV", "</DIV>", next);
            if (!WriteCentredPictures(element, true)) WriteCentredLrsLines(element, "subtitle");
            break;
        }
        case ElementKind::Picture:
            WriteLrsPicture(tag, false);
            break;
        default:
            break;
    }
    return next;
}

// A paragraph, then the pictures it held, each as a lone picture.
void BodyWalk::WriteParagraph(std::string element) {
    const std::vector<std::string> pictures = TakePicturesOut(element);
    WriteFittedLrsParagraph(element, {indent_, false, false});
    for (const std::string& picture : pictures) WriteLrsPicture(picture, false);
}

// Text that no element of the walk holds is written as a paragraph.
void BodyWalk::WriteLooseText(size_t from, size_t to) {
    if (from >= to) return;
    const std::string text = book_.substr(from, to - from);
    if (textlib::IsEmptyText(textlib::ReplaceTags(text, ""), false, true)) return;
    WriteParagraph(text);
}

// The walk reads on from the last written element only: the book before it
// goes back to the system while the body grows, a quarter megabyte at a time.
void BodyWalk::ReleaseWalkedPart(size_t loose) {
    constexpr size_t Step = size_t{256} << 10;
    if (loose < released_ + Step) return;
    winapi::ReleaseReadPages(book_, loose);
    released_ = loose;
}

void BodyWalk::ShowProgress(size_t pos) {
    const long percent = std::lround(static_cast<double>(pos) * 100.0 /
                                     static_cast<double>(std::max<size_t>(book_.size(), 1)));
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    Status(Msg(MsgId::FormattingPages, std::to_string(percent)));
}

// --- the cleaning of the written body ---

// The inline style renames of the body, the italic ones first.
constexpr core::ReplaceRow LrsStyleRenames[] = {
    {"<I>", "<Italic>"},
    {"</I>", "</Italic>"},
    {"<B>", "<Bold>"},
    {"</B>", "</Bold>"},
    {"<SUB>", "<Sub>"},
    {"</SUB>", "</Sub>"},
    {"<SUP>", "<Sup>"},
    {"</SUP>", "</Sup>"},
    {"<U>", "<Span textlinewidth=\"5\"><EmpLine emplineposition=\"after\" emplinetype=\"solid\">"},
    {"</U>", "</EmpLine></Span>"}};
constexpr core::ReplaceRow EmptyBoldRuns[] = {{"<B></B>", ""}, {"<B> </B>", ""}};

// The italic blocks are italic whatever the style switch says; with styles
// on, empty bold runs go after the italic renames and before the others.
// An italic rename makes or breaks no empty bold run, so a body without one
// takes every rename in one pass.
void RenameStyleTags(std::string& body, bool styles) {
    const std::span<const core::ReplaceRow> all(LrsStyleRenames);
    const auto italic = all.first(2);
    if (!styles) return RenameLrsTags(body, italic);
    const std::vector<char> empty = core::RowsOccurring(body, EmptyBoldRuns);
    if (std::none_of(empty.begin(), empty.end(), [](char occurs) { return occurs != 0; }))
        return RenameLrsTags(body, all);
    RenameLrsTags(body, italic);
    core::ReplaceRowsInTurn(body, EmptyBoldRuns);
    RenameLrsTags(body, all.subspan(2));
}

void CleanBody(std::string& body) {
    Status(Msg(MsgId::CleaningLrs));
    const LrfState& s = Lrf();
    const auto& settings = core::Settings();
    StripTagsExcept(body, [](std::string_view tag) { return !IsBookBlockTag(tag); });
    ReplaceInOrder(body, {{"<CR/></TextBlock></Page>", "</TextBlock></Page>"},
                          {"<CR/></Page>", "</Page>"},
                          {"</Italic></P><CR/><CR/><P/></TextBlock><BlockSpace",
                           "</Italic></P><CR/><P/></TextBlock><BlockSpace"},
                          {"bs_p\"><CR/><CR/>", "bs_p\"><CR/>"}});
    if (!s.LrsBlockSpace.empty())
        core::ReplaceAll(body, s.LrsBlockSpace + s.LrsBlockSpace, s.LrsBlockSpace);
    ReplaceInOrder(body, {{"<I></I>", ""}, {"<I> </I>", ""}});
    RenameStyleTags(body, settings.LrfStyles == 1);
    StripTagsExcept(body, [&settings](std::string_view tag) {
        if (settings.LrfLinks == 1 && IsHtmlLinkTag(tag)) return false;
        return !(settings.LrfPictures == 1 && tag.starts_with("<IMG"));
    });
}

void FinishBody(std::string& body, bool pageHeaders) {
    DropEmptyLastPage(body, pageHeaders);
    if (pageHeaders)
        core::ReplaceAll(body, std::string(1, PageTotalMark), std::to_string(Lrf().LrsPageNumber));
    ResolvePendingLinks(body);
    AddLastPageTocLabel(body);
}

}  // namespace

void PrepareAdvancedBookHtml(std::string& book, std::string& front, const std::string& indentPrefix,
                             const LrfExportRequest& request) {
    Status(Msg(MsgId::GeneralReplacements));
    ResetWriterState(book, front, indentPrefix, request);
    ShapeText(book);
    NormalizeTitlesAndParagraphs(book);
    ReduceToKnownTags(book);
    PrepareBookmarksAndLinks(book);
}

void WriteAdvancedLrsBody(std::string& book, const std::string& indentPrefix, bool pageHeaders) {
    LrfState& s = Lrf();
    ResetLrsTagStacks();
    LoadParagraphWidthTable();
    hyphen::SetHyphenationAlphabet();
    SetLrsTextWidth();
    s.LrsBody.clear();
    if (!book.empty()) {
        // The body runs to about 1.7 times the prepared book: reserved once,
        // it grows without a copy of itself (untouched room costs no memory),
        // and the passes after the walk grow it in place. No freed copy of
        // the preparation fits it, so those go back to the system first.
        winapi::HandBackFreeMemory();
        s.LrsBody.reserve(book.size() * 2);
        s.LrsBody += OpenLrsPage();
        BodyWalk(book, indentPrefix).Run();
        WriteLrsSignature();
        s.LrsBody += CloseLrsPage();
    }
    // The state keeps no buffer: a moved-into string hands its old one (the
    // prepared book) to the source.
    book = std::move(s.LrsBody);
    std::string().swap(s.LrsBody);
    CleanBody(book);
    FinishBody(book, pageHeaders);
    ResetLrsLinkAndTagLists();
}

void NormalizeQuoteCharacters(std::string&) {}

}  // namespace lrf
