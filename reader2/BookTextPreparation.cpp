/*
 * Turns the program's html0 book text into the plainer markup the reader works with, mostly by
 * deleting or replacing fixed strings and patterns in place. ArrangeHtml0ForReader is the main
 * pass and runs from line ends through structure, program marks and document frame to blanks.
 * MakeDescriptionPage reads the description file beside the book, simplifies it and sends it
 * through the same pass. The remaining functions serve smaller pieces: an annotation turned into
 * LRS paragraphs, a test for empty text, and a link rewritten where it stands in the book. Many
 * steps match exact spellings, so their order matters.
 */
#include "reader2/BookTextPreparation.h"

#include "bookdoc/ExportArrangement.h"
#include "bookdoc/Html0Dialect.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "editops/TableText.h"
#include "editops/Transforms.h"
#include "lrf/LrsLinks.h"
#include "reader2/Reader2Messages.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/Language.h"
#include "textlib/MarkupTokens.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace reader2 {
namespace {

// Every reference but the three that keep the text's markup apart from its
// letters.
constexpr const char* OtherReference = "&(?!(?:amp|lt|gt);)[^;]{0,8};";

// Looks first, so a text without the string is not built anew.
void RemoveAll(std::string& text, const std::string& sought) {
    if (text.find(sought) != std::string::npos) text = core::ReplaceText(text, sought, "");
}

void RemovePattern(std::string& text, const std::string& pattern, bool caseSensitive = true) {
    text = core::RegExpReplace(text, pattern, "", caseSensitive);
}

void RemoveStructureNoise(std::string& text) {
    editops::RemoveTemporaryAnchors(text);
    int32_t limit = 0;
    bookdoc::RemoveEmptyDivs(text, limit);
    editops::ReplaceTablesWithParagraphs(text);
    // The colour is dropped only where it stands directly before href; the link itself stays.
    core::ReplaceAll(text, "style=\"COLOR: blue\" href=", "href=");
    core::ReplaceAll(text, "style=\"COLOR: brown\" href=", "href=");
    core::ReplaceAll(text, "id=former_title", "id=title");
    core::ReplaceAll(text, "<DIV id=LastPar align=justify></DIV>", "<CR/>");
}

void RemoveProgramMarks(std::string& text) {
    for (const char* mark :
         {"<BCONTENTS>", "</BCONTENTS>", "<FCSIGN>", "</FCSIGN>", "</FB2TEXTEND>",
          "<InsertBookContentHere>", "<InsertFb2ContentHere>", "<InsertBookContentHere_From_Word>"})
        RemoveAll(text, mark);
    bookdoc::RemoveWordContentMarker(text);
}

void RemoveDocumentFrame(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::UnusedTags));
    // Only this pattern ignores case; the tags below are matched in exactly the spelling given.
    RemovePattern(text, "<!DOCTYPE[^>]*>", false);
    bookdoc::RemovePageHead(text);
    for (const char* pattern :
         {"<BODY[^>]*>", "<meta[^>]*>", "<BASEFONT[^>]*>", "<Pagewalker[^>]*>"})
        RemovePattern(text, pattern);
    for (const char* tag : {"</BODY>", "</BASEFONT>", "<HTML>", "</HTML>"}) RemoveAll(text, tag);
    core::ShowStatusBusy(Msg(MsgId::RemovingFontTags));
    RemovePattern(text, "<FONT[^>]*>");
    RemoveAll(text, "</FONT>");
}

std::string DescriptionFilePath() {
    // For a book "novel.fb2" this gives "novelDescription.html0" in the session's book folder.
    const std::string name =
        core::FileOperation(core::FaFileNameNoExtension, core::CurrentBookFile());
    return core::JoinPath(core::Session().BookFolder, name + "Description.html0");
}

// The description's own part: between its markers when it has them.
std::string DescriptionPart(std::string text) {
    const std::string open = "<fb2_description>", close = "</fb2_description>";
    // Each marker is optional. The text up to the opening one goes first, so the closing marker is
    // sought only in what follows it.
    const size_t start = text.find(open);
    if (start != std::string::npos) text.erase(0, start + open.size());
    const size_t end = text.find(close);
    if (end != std::string::npos) text.erase(end);
    return text;
}

void SimplifyDescription(std::string& text) {
    // The tags go before the blanks are tidied, because removing them can bring blanks together or
    // leave a paragraph empty. "<DIV align=justify> <SPAN>x</SPAN></DIV>" ends as "<DIV>x</DIV>".
    for (const char* pattern : {"<FONT[^>]*>", "<SPAN[^>]*>", "<A[^>]*>"})
        RemovePattern(text, pattern);
    for (const char* tag : {"</FONT>", "</SPAN>", "</A>"}) RemoveAll(text, tag);
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    core::ReplaceAll(text, "<DIV align=justify>", "<DIV>");
    core::ReplaceAll(text, "<DIV> ", "<DIV>");
    core::ReplaceAll(text, "<DIV align=center> ", "<DIV align=center>");
    for (const char* empty : {"<DIV> </DIV>", "<DIV></DIV>", "<DIV align=center> </DIV>",
                              "<DIV align=center></DIV>", "<BR>"})
        RemoveAll(text, empty);
    text = core::TrimBlanks(text);
}

}  // namespace

// Changes the caller's text and also returns a copy of it, so a caller may use either.
std::string ArrangeHtml0ForReader(std::string& text, bool dropPageBreaks) {
    core::ShowStatusBusy(Msg(MsgId::RemovingFcTags));
    // Line ends go first; one standing between two tags would keep the exact strings below from
    // matching.
    RemoveAll(text, "\r\n");
    RemoveStructureNoise(text);
    RemoveProgramMarks(text);
    RemoveDocumentFrame(text);
    if (dropPageBreaks) RemoveAll(text, "<HR>");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    textlib::RemoveBlanksBetweenTags(text, true, true);
    // An empty pair becomes a blank, not nothing, so "one<B></B>two" does not run together. This
    // comes after the blanks between tags were removed, so the new blank stays.
    core::ReplaceAll(text, "<B></B>", " ");
    core::ReplaceAll(text, "<I></I>", " ");
    RemoveAll(text, "<SPAN id=FB2TEXTEND></SPAN>");
    return text;
}

// Returns an empty text when there is no description file, or when it holds numeric references and
// the code page is not 1251.
std::string MakeDescriptionPage() {
    const std::string path = DescriptionFilePath();
    if (!core::FileExists(path)) return {};
    std::string text = core::ReadWholeFile(path);
    if (text.find("&#") != std::string::npos) {
        if (textlib::GetCurrentCodePage(false) != 1251) return {};
        // Must come before the other references are replaced: a letter written as "&#1052;" would
        // otherwise turn into a blank.
        textlib::HtmlUnicodeEntitiesToCp1251(text);
    }
    text = DescriptionPart(std::move(text));
    SimplifyDescription(text);
    // The heading is added after the simplification, which would strip its SPAN.
    text =
        "<PgBr><SPAN id=title><DIV align=center>Vuvider Book Description</DIV></SPAN><CR/>" + text;
    RemoveAll(text, "\r\n");
    // Takes references with up to eight characters between "&" and ";", so "&nbsp;" becomes a
    // blank while "&amp;", "&lt;" and "&gt;" stay.
    text = core::RegExpReplace(text, OtherReference, " ", false);
    core::ReplaceAll(text, "\xA0", " ");
    editops::SetParagraphIndent(text, 0, "", false);
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    ArrangeHtml0ForReader(text, true);
    editops::ChangeDashStyle(text, core::ReaderRecords().ReaderOptions.Dashes, false);
    return text;
}

std::string AnnotationToLrsText(const std::string& fragment) {
    // The carriage return marks the paragraph border while the tags are stripped, then becomes the
    // LRS break: "<DIV>One</DIV><DIV>Two</DIV>" gives "One</P><CR/><P>Two". The outer P tags are
    // left to the caller.
    std::string text = core::ReplaceText(fragment, "</DIV><DIV", "\r<DIV");
    text = textlib::StripMarkup(text, "");
    RemovePattern(text, OtherReference, false);
    return core::ReplaceText(text, "\r", "</P><CR/><P>");
}

bool HasNoVisibleText(const std::string& text, bool ignoreNbsp, bool /*ignoreLineEnds*/) {
    if (text.empty()) return true;
    std::string rest = text;
    // The UTF-8 no-break space always counts as blank, its written form "&nbsp;" only on request:
    // "&nbsp; " is empty with ignoreNbsp and visible without it.
    RemoveAll(rest, "\xC2\xA0");
    if (ignoreNbsp) RemoveAll(rest, "&nbsp;");
    return rest.find_first_not_of(" \t\r\n") == std::string::npos;
}

bool RewriteLinkForReader(std::string& book, std::string& newLink, const std::string& target,
                          const std::string& name, int32_t& afterPosition, int32_t tagPosition,
                          const std::string& targetId, const std::string& ownId) {
    const size_t start = static_cast<size_t>(tagPosition);
    // A position outside the book finds no ">" and so takes the failure path below.
    const size_t tagEnd = book.find('>', start);
    lrf::LinkRewriteParts parts;
    if (tagEnd == std::string::npos ||
        !lrf::ComposeLinkRewrite(book, start, tagEnd + 1, targetId, ownId, parts)) {
        // On failure all links are taken out of the book while their texts stay; newLink and
        // afterPosition keep their old values, so the caller must check the result first.
        RemovePattern(book, "<A[^>]*>");
        RemoveAll(book, "</A>");
        return false;
    }
    newLink = parts.LeadingBlank ? " " : "";
    if (!name.empty()) newLink += "<A name=" + name + ">";
    newLink += "<A href=\"#" + target + "\">" + parts.Linked + "</A>" + parts.Rest;
    book.replace(start, parts.SpanEnd - start, newLink);
    // Points just behind the new link, so a search that goes on from there does not meet it again:
    // a link of 30 characters put in at 100 gives 130.
    afterPosition = tagPosition + static_cast<int32_t>(newLink.size());
    return true;
}

}  // namespace reader2
