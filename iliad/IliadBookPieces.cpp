/*
 * Cuts out or converts the parts of the book that need special handling on the iLiad page. The
 * heading function removes its elements from the text it is given, the picture function rewrites
 * that text tag by tag, and the description function leaves the book alone and returns a separate
 * page. The picture files themselves are made through Hooks(), with the tags pointing at them by
 * bare file name.
 */
#include "iliad/IliadBookPieces.h"

#include "bookdoc/ExportArrangement.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "iliad/IliadMessages.h"
#include "iliad/IliadState.h"
#include "iliad/IliadText.h"
#include "importers/Fb2Kept.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace iliad {
namespace {

// Bounds the picture walk; tags beyond this count stay in the text unconverted.
constexpr int MaxPictureTags = 5000;
constexpr const char* DescriptionTitle =
    "<SPAN id=title><DIV align=center><B>Vuvider Book Description</B></DIV></SPAN><BR>";

// Appends the piece when both it and the heading are there.
void AppendPiece(std::string& heading, const std::string& piece, const char* before) {
    // The separator is written only between two existing parts, so a heading never starts with a
    // stray "<BR>", and an annotation alone does not make a heading.
    if (!piece.empty() && !heading.empty()) heading += before + piece;
}

// The new tag of one IMG tag of the book, or "" when its picture is dropped.
std::string ConvertPictureTag(const std::string& tag, int& number, const std::string& folder) {
    const std::string src = textlib::GetAttributeValue(tag, "src", false);
    const std::string path = textlib::ResolvePicturePath(core::Session(), src, true, "", false, "");
    if (path.empty() || !core::FileExists(path)) return "";
    // The attribute names are matched in exactly these letters.
    const float width =
        static_cast<float>(core::LeadingNumber(textlib::GetAttributeValue(tag, "WIDTH", true)));
    const float height =
        static_cast<float>(core::LeadingNumber(textlib::GetAttributeValue(tag, "HEIGHT", true)));
    const std::string align = textlib::GetAttributeValue(tag, "align", true);
    const std::string name = "pic_" + std::to_string(number) + ".bmp";
    if (!Hooks().MakePicture(path, name, width, height, folder)) return "";
    // Advances only after a picture was made, so names have no gaps: if the second of three
    // pictures fails, the others are pic_1.bmp and pic_2.bmp. The counter in the status line
    // counts tags instead.
    ++number;
    // Width and height went to MakePicture and are not repeated in the new tag; of the old
    // attributes only the alignment is carried over.
    return "<IMG src=\"" + name + "\"" + (align.empty() ? "" : " align=" + align) + ">";
}

}  // namespace

std::string ExtractIliadBookHeading(std::string& html, bool withDescriptionLink) {
    std::string heading = bookdoc::ExtractElementById(html, "BookAuthor", true, false);
    heading += bookdoc::ExtractElementById(html, "BookTitle", true, false);
    AppendPiece(heading, bookdoc::ExtractBookSubtitleSpan(html, true), "");
    // Called even when the link is not wanted, because the extraction is also what takes the link
    // line out of the book.
    const std::string link = bookdoc::ExtractFb2DescriptionLink(html, true);
    if (withDescriptionLink) AppendPiece(heading, link, "<BR>");
    AppendPiece(heading, bookdoc::ExtractElementById(html, "annotation", true, false), "<BR>");
    if (!heading.empty()) textlib::CollapseRepeatedSymbol(heading, "<BR>", "", true);
    return heading;
}

void MakeIliadPictures(std::string& html, const std::string& folder) {
    if (core::CountSubstring(html, "<IMG ", false) == 0) return;
    html = core::ReplaceText(html, "<IMG", "<IMG", 1);
    std::string out;
    out.reserve(html.size());
    size_t position = 0;
    int number = 1;
    for (int counter = 1; counter <= MaxPictureTags; ++counter) {
        // The match is exact, capitals and blank included. Text is copied up to each tag, then the
        // new tag or nothing, and the search resumes behind the old tag, so inserted tags are not
        // visited again.
        const size_t tagStart = html.find("<IMG ", position);
        if (tagStart == std::string::npos) break;
        const size_t tagEnd = html.find('>', tagStart);
        // A tag that never closes ends the walk; the rest stays as it is.
        if (tagEnd == std::string::npos) break;
        out.append(html, position, tagStart - position);
        core::ShowStatusBusy(Msg(MsgId::MakingPictures) + std::to_string(counter), false, false);
        out += ConvertPictureTag(html.substr(tagStart, tagEnd + 1 - tagStart), number, folder);
        position = tagEnd + 1;
    }
    out.append(html, position, std::string::npos);
    std::erase(out, '\0');
    html = std::move(out);
}

std::string MakeIliadDescriptionPage(const std::string& html) {
    // A working copy, so the caller's book stays untouched whatever the call does to its text
    // argument.
    std::string book = html;
    std::string page = importers::GetFb2DescriptionHtml(core::Session(), book, false);
    if (page.empty()) return "";
    JoinLineEnds(page);
    // Only the link tags go; the words between them stay on the page.
    core::RegExpReplaceInPlace(page, "<A[^>]*>", "", true);
    core::ReplaceAll(page, "</A>", "");
    textlib::CollapseRepeatedSymbol(page, " ", "", true);
    editops::SetParagraphIndent(page, 0, "", false);
    page = core::TrimBlanks(page);
    // The clean-up can leave nothing of a description that was not empty before; the check keeps a
    // title from standing alone on a page.
    if (page.empty()) return "";
    return DescriptionTitle + page;
}

}  // namespace iliad
