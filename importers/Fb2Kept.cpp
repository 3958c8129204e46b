/*
 * Brings the description kept beside an imported book back into its html, or removes its traces.
 * The kept file is found by the book's name, and the end mark written by the import shows where
 * the description goes. The link line starts with an unresolved target, which is switched once a
 * description is there to point to. Some callers work from the loaded path and others from the
 * input path, so both must lead to the same base name for the file to be found.
 */
#include "importers/Fb2Kept.h"

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/Fb2Import.h"
#include "importers/ImportersHelpers.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextPrimitives.h"

namespace importers {
namespace {

const std::string SplitEndMark = "<SPAN id=FB2TEXTEND>\r\n</SPAN>";
// Resolving drops the "_False" ending. The resolved name no longer matches this one, so a second
// run changes nothing.
const std::string Unresolved = "#Vuvider_Book_Description_Name_False";
const std::string Resolved = "#Vuvider_Book_Description_Name";
// The opening tag inside Fb2DescriptionLinkLine; the two must change together or the link is no
// longer found.
const std::string LinkOpen =
    "<A id=Vuvider_Book_Description||link href=\"#Vuvider_Book_Description_Name_False\">";
const std::string OpenMarker = "<fb2_description>";
const std::string CloseMarker = "</fb2_description>";

// The kept file of the book named by `bookPath`; it becomes the import
// values' description path.
std::string KeptFilePath(const core::BookSession& book, const std::string& bookPath) {
    // The shared path is set even when no such file exists, so callers test for the file
    // themselves. A book "Tale.html0" gives "TaleDescription.html0".
    std::string& path = Fb2Import().DescriptionFilePath;
    path =
        core::JoinPath(book.BookFolder, core::FileOperation(core::FaFileNameNoExtension, bookPath) +
                                            "Description.html0");
    return path;
}

// The text between the markers, or the whole text without them.
std::string DescriptionPart(std::string text) {
    // Each marker is optional: with just the closing one, the text before it is kept.
    if (size_t open = text.find(OpenMarker); open != std::string::npos)
        text.erase(0, open + OpenMarker.size());
    if (size_t close = text.find(CloseMarker); close != std::string::npos) text.erase(close);
    core::ReplaceAll(text, "\xA0", "&nbsp;");
    return text;
}

// A split end marker joined, and one put in where the book has none.
void EnsureEndMark(std::string& html) {
    ReplaceNoCase(html, SplitEndMark, Fb2TextEndMark);
    if (core::FindText(html, Fb2TextEndMark, 1, NoCase) != 0) return;
    // Tried from the innermost closing tag outwards, so the mark stays inside the page content. A
    // text with none of them gets the mark at its end.
    for (const char* close : {"</BASEFONT>", "</BODY>", "</HTML>"}) {
        if (size_t at = core::FindText(html, close, 1, NoCase); at != 0) {
            // FindText counts from 1 and gives 0 for no match: a tag found at 101 has the mark
            // inserted at offset 100.
            html.insert(at - 1, Fb2TextEndMark);
            return;
        }
    }
    html += Fb2TextEndMark;
}

void ReplaceFirstEndMark(std::string& html, const std::string& description) {
    // Later end marks stay in the text, and without a mark nothing changes.
    const size_t at = core::FindText(html, Fb2TextEndMark, 1, NoCase);
    if (at != 0) html.replace(at - 1, std::string(Fb2TextEndMark).size(), description);
}

}  // namespace

std::string RemoveFb2DescriptionMarks(std::string& html) {
    // The link line is matched with its unresolved target, so this has to run before the link is
    // resolved.
    for (const std::string& trace :
         {SplitEndMark, std::string(Fb2TextEndMark), std::string(Fb2DescriptionLinkLine)})
        ReplaceNoCase(html, trace, "");
    return html;
}

std::string GetFb2DescriptionHtml(const core::BookSession& book, std::string& html,
                                  bool removeMarks) {
    // The marks go even when no kept file is found and the result is empty.
    if (removeMarks) RemoveFb2DescriptionMarks(html);
    const std::string path = KeptFilePath(book, book.LoadedPath);
    if (!core::FileExists(path)) return "";
    const std::string part = DescriptionPart(core::ReadWholeFile(path));
    core::ReplaceAll(html, Unresolved, Resolved);
    return part;
}

void InsertFb2Description(const core::BookSession& book, std::string& html, bool markCentred) {
    const std::string path = KeptFilePath(book, book.LoadedPath);
    if (!core::FileExists(path)) return;
    std::string text = core::ReadWholeFile(path);
    // The caller finds the centred lines of the description by the mark.
    if (markCentred) ReplaceNoCase(text, "<DIV align=center>", "<DIV align=center>\x1D");
    const std::string description = "<BR>" + core::TrimBlanks(DescriptionPart(text));
    EnsureEndMark(html);
    // Done before the description goes in, so the description's own text is not touched.
    core::ReplaceAll(html, Unresolved, Resolved);
    ReplaceFirstEndMark(html, description);
}

void AppendFb2DescriptionSpan(const core::BookSession& book, std::string& html) {
    const std::string path = KeptFilePath(book, book.InputPath);
    // The whole file goes in unchanged, markers included, unlike the part taken by
    // DescriptionPart.
    if (core::FileExists(path))
        html += "<SPAN id=Fb2Description>" + core::ReadWholeFile(path) + "</SPAN>";
}

Fb2DescriptionBookImg InsertFb2DescriptionBookImg(const core::BookSession& book,
                                                  std::string& html) {
    Fb2DescriptionBookImg done;
    const std::string path = KeptFilePath(book, book.InputPath);
    std::string description;
    if (core::FileExists(path)) {
        const std::string text = core::ReadWholeFile(path);
        const size_t open = text.find(OpenMarker);
        // Both markers are required here; with one missing the description stays empty instead of
        // falling back to the whole file.
        const size_t close =
            open == std::string::npos ? open : text.find(CloseMarker, open + OpenMarker.size());
        if (close != std::string::npos)
            description = core::ReplaceAllCopy(
                text.substr(open + OpenMarker.size(), close - open - OpenMarker.size()), "\xA0",
                "&nbsp;");
    }
    const core::SettingsState& s = core::Settings();
    const bool clickable = s.BookImgClickableLinks == 1;
    if (!clickable) ReplaceNoCase(html, Fb2DescriptionLinkLine, "", 1);
    // Put in even when there is no description, so the end mark is then replaced by the break
    // alone and Inserted is still set.
    description.insert(0, s.BookImgPageBreaks == 1
                              ? "<SPAN id=FcPageBreakAbs></SPAN><SPAN id=FcPageBreak></SPAN>"
                              : "<BR>");
    ReplaceNoCase(html, SplitEndMark, Fb2TextEndMark);
    // No mark is added here, unlike in InsertFb2Description: a book without one gets no
    // description, though its link line may already be gone.
    if (core::FindText(html, Fb2TextEndMark, 1, NoCase) == 0) return done;
    textlib::CollapseRepeatedSymbol(description, "<BR>", "", true);
    if (clickable) {
        const size_t link = core::FindText(html, LinkOpen, 1, NoCase);
        if (link != 0) {
            // The new tag carries the resolved target, so no separate replacement is needed.
            html.replace(link - 1, LinkOpen.size(),
                         "<A id=FbDescLine href=\"#Vuvider_Book_Description_Name\">");
            done.LinkKept = true;
        }
    }
    ReplaceFirstEndMark(html, description);
    done.Inserted = true;
    return done;
}

}  // namespace importers
