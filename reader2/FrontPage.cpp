/*
 * Makes the pieces of the book that are not written by the scan of its body. MakeFrontPage moves
 * author, title, subtitle and annotation from the book text to a page of their own, or in header
 * mode copies the two box texts to the writer state and leaves the book alone. It changes the book
 * in place, so it has to run before the body is converted, or the same texts would appear twice.
 * The cover page and the signature block take nothing from the book text.
 */
#include "reader2/FrontPage.h"

#include "bookdoc/ExportArrangement.h"
#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/ReaderRecords.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "reader2/BookTextPreparation.h"
#include "reader2/ReaderNumbers.h"
#include "reader2/ReaderShared.h"
#include "reader2/WriterRoutines.h"
#include "reader2/WriterState.h"
#include "textlib/TextPrimitives.h"

namespace reader2 {
namespace {

constexpr const char* TopSpace = "<BlockSpace xspace=\"0\" yspace=\"100\"/>";

// A box's text on one line, or "" when it shows nothing.
std::string BoxText(const std::string& box) {
    // A line end becomes a blank, so words on two lines stay apart. MakeFrontPage takes the empty
    // result to mean that there is no such element.
    const std::string text = core::TrimBlanks(core::ReplaceText(box, "\r\n", " "));
    return textlib::IsEmptyText(text, false, true) ? "" : text;
}

std::string Squeezed(std::string text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return core::TrimBlanks(text);
}

// The element's text in paragraph lines for the style's size and alignment.
std::string LaidOut(const std::string& text, int element) {
    const float size = static_cast<float>(ReaderNumber(Styles().At(element, core::RaFontSize)));
    // 0.51 of the font size in pixels serves as the average character width: 40 pixels give 20.4
    // for each character.
    const float width = PointsToPixels(size) * 0.51f;
    std::string piece = text;
    // A text that was broken comes back with its own paragraphs and needs only the breaks between
    // them; any other is wrapped below.
    if (BreakLongCenteredTitle(piece, width, Styles().At(element, core::RaAlign)))
        return core::ReplaceText(piece, "</P><P", "</P><CR/><P") + "<CR/><CR/>" + CrLf;
    return "<P>" + text + "</P><CR/><CR/>" + CrLf;
}

// A front text block: shift space, the block and its text in italics when
// the style asks for them.
std::string FrontBlock(const std::string& text, int element, const std::string& id,
                       const std::string& style, bool topSpace) {
    std::string open, close, out;
    ItalicTagsForStyle(Styles().At(element, core::RaStyle), open, close);
    // The spaces go into the output ahead of the block, because they are elements beside it and
    // not part of its text.
    AppendBlockSpaceForShift(Styles().At(element, core::RaShift), out);
    if (topSpace) out += std::string(TopSpace) + CrLf;
    out += "<TextBlock textstyle=\"ts_" + style + "\" objid=\"" + id + "\" blockstyle=\"bs_" +
           style + "\">" + CrLf + open + text + close + CrLf + "</TextBlock>" + CrLf;
    return out;
}

std::string BookAuthor(std::string& book, const std::string& boxAuthor) {
    // An author element in the book wins over the box. It is only read here; MakeFrontPage removes
    // it afterwards.
    const std::string fromBook =
        Squeezed(bookdoc::ExtractElementById(book, "BookAuthor", false, true));
    return fromBook.empty() ? boxAuthor : fromBook;
}

std::string TitleWithoutSeries(std::string title, std::string& seriesTag) {
    if (seriesTag.empty()) return title;
    size_t at = title.find(seriesTag);
    if (at == std::string::npos) {
        // The trimmed tag serves a title made of the tag alone. With the tag " [Saga 2]", BoxText
        // has cut the title to "[Saga 2]", so the first search fails, the second matches, and the
        // emptied title becomes "untitled". The caller gets the trimmed tag back.
        seriesTag = core::TrimBlanks(seriesTag);
        at = seriesTag.empty() ? std::string::npos : title.find(seriesTag);
    }
    // The search result counts from 0 and is handed on as a position counted from 1.
    if (at != std::string::npos)
        editops::ReplaceFromPosition(title, seriesTag, "", static_cast<int32_t>(at) + 1, -1, 0);
    title = Squeezed(title);
    return title.empty() ? "untitled" : title;
}

std::string SubtitleBlock(std::string& book) {
    const std::string text = AnnotationToLrsText(bookdoc::ExtractBookSubtitleSpan(book, true));
    if (text.empty()) return {};
    return FrontBlock(LaidOut(text, core::ReSubTit), core::ReSubTit, "tb_front_sub", "subtit_front",
                      false);
}

std::string AnnotationBlock(std::string& book) {
    const std::string text =
        AnnotationToLrsText(bookdoc::ExtractElementById(book, "annotation", true, false));
    if (text.empty()) return {};
    return FrontBlock("<P>" + text + "</P><CR/>" + CrLf, core::ReAnnot, "tb_front_annot",
                      "annot_front", false);
}

}  // namespace

std::string MakeFrontPage(std::string& book, bool headerMode, ReaderBookBoxes& boxes) {
    ReaderWriterState& s = ReaderWriter();
    const bool keepBook = Options().SkipFrontPage != 0;
    if (headerMode) s.HeaderAuthorText.clear(), s.HeaderTitleText.clear();
    std::string author = BoxText(boxes.BookAuthorB), title = BoxText(boxes.BookTitleB);
    if (headerMode) {
        // Header mode ends before the book or the series tag is touched, so the running header
        // keeps the title as the box has it.
        s.HeaderAuthorText = author;
        s.HeaderTitleText = title;
        return {};
    }
    std::string authorText, titleText;
    if (!author.empty()) {
        authorText = LaidOut(EscapeXmlText(BookAuthor(book, author)), core::ReBAut);
        // Called for its effect on the book: the author was read above, and now the element leaves
        // the body.
        if (!keepBook) bookdoc::ExtractElementById(book, "BookAuthor", true, false);
    }
    if (!title.empty()) {
        title = TitleWithoutSeries(title, boxes.TitleSeriesTag);
        titleText = LaidOut(EscapeXmlText(title), core::ReFront);
        if (!keepBook) bookdoc::ExtractElementById(book, "BookTitle", true, false);
    }
    // Subtitle and annotation are cut only further down, so without author and title they stay in
    // the body. With SkipFrontPage set none of the removing calls is reached.
    if (keepBook || (author.empty() && title.empty())) return {};
    std::string page = std::string("<Page pagestyle=\"ps_front\" objid=\"pg_front\">") + CrLf;
    if (!author.empty())
        page += FrontBlock(authorText, core::ReBAut, "tb_front_baut", "baut", true);
    // The top space belongs to the first block of the page, so the title gets it only when no
    // author stands above.
    if (!title.empty())
        page += FrontBlock(titleText, core::ReFront, "tb_front_btit", "front", author.empty());
    page += SubtitleBlock(book) + AnnotationBlock(book);
    textlib::CollapseRepeatedSymbol(page, CrLf, "", true);
    return page + "</Page>";
}

std::string MakeCoverPage(int32_t width, int32_t height) {
    const bool landscape = Options().PageOrientation == "landscape";
    // In landscape the side margin comes from the heights and the top skip from the widths.
    // Dividing by 2.0 leaves a half for Nearest to round. The picture must fit the screen, or the
    // margins turn negative.
    const int16_t side = Nearest(((landscape ? ScreenHeight - height : ScreenWidth - width)) / 2.0);
    const int16_t top = Nearest(((landscape ? ScreenWidth - width : ScreenHeight - height)) / 2.0);
    const std::string w = std::to_string(width), h = std::to_string(height);
    const std::string s = std::to_string(side);
    const std::string block = "<ImageBlock x0=\"0\" y0=\"0\" x1=\"" + w + "\" y1=\"" + h +
                              "\" xsize=\"" + w + "\" ysize=\"" + h +
                              "\" refstream=\"streem_cov\" objid=\"im_cov\" topskip=\"" +
                              std::to_string(top) + "\" sidemargin=\"" + s +
                              "\" blockstyle=\"bs_cov\">" + CrLf + "</ImageBlock>" + CrLf;
    return "<Page pagestyle=\"ps_cov\" objid=\"pg_cov\" evensidemargin=\"" + s +
           "\" oddsidemargin=\"" + s + "\">" + CrLf + block + "</Page>" + CrLf + CrLf;
}

// The result is a complete text block, so the caller needs an open page and no open block.
std::string MakeSignatureBlock() {
    const std::string lines[] = {
        "<TextBlock textstyle=\"ts_sign\" objid=\"tb_sign\" blockstyle=\"bs_sign\">",
        "<CR/><P>This file was created with Foliocrafter program</P><CR/>",
        std::string("<P>") + core::ContactAddress + "</P><CR/>",
        "<P>" + core::ShortDateText() + "</P><CR/>",
        "</TextBlock>",
    };
    std::string text;
    for (const std::string& line : lines) text += line + CrLf;
    return text;
}

}  // namespace reader2
