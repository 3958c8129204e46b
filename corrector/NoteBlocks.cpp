#include "corrector/NoteBlocks.h"

#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "corrector/CorrectorMessages.h"
#include "corrector/FormatSelection.h"
#include "editops/EditopsHooks.h"
#include "editops/SelectionHtml.h"
#include "editops/SelectionModel.h"
#include "editops/Symbols.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace corrector {
namespace {

const char* const NoteBlockId = "NoteBlock";
const char* const LineBreak = "<BR>";

// Messages of several lines are left-aligned.
void ShowMessage(MsgId id) {
    const std::string text = Msg(id);
    core::MsgInfo(text, "", text.find("\r\n") != std::string::npos ? "left" : "");
}

bool NothingSelected(html::Document& doc) {
    return html::GetSelection(&doc).Type() == "None";
}

// The structure spans and colours inside the notes go.
void RemoveSpansAndFonts(std::string& html) {
    html = core::RegExpReplace(html, "<SPAN[^>]*>", "", true);
    core::ReplaceAll(html, "</SPAN>", "");
    html = core::RegExpReplace(html, "<FONT[^>]*>", "", true);
    core::ReplaceAll(html, "</FONT>", "");
}

// The selected notes cleaned for the block: empty paragraphs become line
// breaks, so that a run of them (and one at the very start) can be squeezed
// before they turn back into single empty paragraphs.
std::string NoteBlockMarkup(std::string html) {
    const std::string& empty = bookdoc::EditorDisplay().EmptyParagraphMarkup;
    core::ReplaceAll(html, empty, LineBreak);
    RemoveSpansAndFonts(html);
    textlib::CollapseRepeatedSymbol(html, " ", "", true);
    textlib::RemoveBlanksBetweenTags(html, true, false);
    textlib::CollapseRepeatedSymbol(html, LineBreak, "", true);
    const size_t first = html.find(LineBreak);
    if (first != std::string::npos && first < 3) html.erase(first, 4);
    html = "<SPAN id=NoteBlock><FONT color=" + core::Settings().NoteBlockColor + ">" + html +
           "</FONT></SPAN>";
    core::ReplaceAll(html, LineBreak, empty);
    return html;
}

// Shows the type of the element just made, or clears it.
void ShowElementType(const std::string& type) {
    editops::SetSymbolPanelText(type);
}

void AfterChange(const std::string& type) {
    core::Session().BookSaved = false;
    editops::CorrectorWork()->RefreshElementBrowser();
    ShowElementType(type);
}

void MarkSelection(html::Document& doc) {
    std::string html = editops::GetSelectedHtmlWithoutBasefont(doc, true, true).Html;
    core::ReplaceAll(html, " \r\n", " ");
    // Notes are recognised only by their anchors.
    if (html.find("<A ") == std::string::npos) {
        ShowMessage(MsgId::NoteBlockNoBookmarks);
        return;
    }
    if (!editops::ReplaceSelectedElements(doc, NoteBlockMarkup(html), true, true).Replaced) {
        ShowMessage(MsgId::NoteBlockBadSelection);
        return;
    }
    AfterChange("note block");
}

// The centred lines of a notes section (its headings) become titles.
std::string CentredLinesAsTitles(const std::string& html) {
    return core::RegExpReplace(html, "<DIV align=center>([\\s\\S]*?)</DIV>",
                               "<SPAN id=title><DIV align=center><FONT color=" +
                                   core::Settings().TitleColor + ">$1</FONT></DIV></SPAN>",
                               false);
}

// A block's outer markup without the block: spans and colours dropped, line
// ends and blank runs squeezed, centred lines made titles again.
std::string UnmarkedNoteBlock(const std::string& outerHtml) {
    std::string html = outerHtml;
    RemoveSpansAndFonts(html);
    core::ReplaceAll(html, " \r\n", " ");
    core::ReplaceAll(html, "\r\n", " ");
    textlib::CollapseRepeatedSymbol(html, " ", "", true);
    html = core::TrimBlanks(html);
    textlib::RemoveBlanksBetweenTags(html, true, false);
    return CentredLinesAsTitles(html);
}

// The book's note blocks, without those inside another listed block (the
// outer one's rewrite takes them with it).
std::vector<html::Element*> OuterNoteBlocks(const html::Document& doc) {
    std::vector<html::Element*> blocks;
    for (html::Element* e : doc.GetElementsByName(NoteBlockId))
        if (blocks.empty() || !blocks.back()->Contains(e)) blocks.push_back(e);
    return blocks;
}

// A block whose rewrite leaves it a note block (its id is not on a span)
// would be found again for ever: it is named in the error log instead.
void LogBlocksLeft(const html::Document& doc) {
    for (const html::Element* e : doc.GetElementsByName(NoteBlockId))
        core::WriteErrorLog("note block not unmarked: <" + e->TagName() + "> at element " +
                            std::to_string(e->SourceIndex()));
}

}  // namespace

void MarkNoteBlock(html::Document& doc) {
    if (doc.AllLength() == 0) {
        core::ShowStatusDone("", true, true);
        return;
    }
    if (NothingSelected(doc)) {
        ShowMessage(MsgId::NoteBlockBadSelection);
    } else {
        core::ShowStatusBusy(Msg(MsgId::FormattingNoteBlock), true, true);
        MarkSelection(doc);
    }
    core::ShowStatusDone("", true, true);
}

namespace {

// The note block the selection starts in, found at paragraph level: a
// selection starting in the block's first line gives the block's span, one
// starting further in gives a paragraph of it. Null with the message to show.
html::Element* SelectedNoteBlock(html::Document& doc, MsgId& problem) {
    problem = MsgId::NoteBlockNotSelected;
    if (NothingSelected(doc)) return nullptr;
    if (doc.GetElementsByName(NoteBlockId).Empty()) {
        problem = MsgId::NoNoteBlocks;
        return nullptr;
    }
    const int32_t first =
        editops::FindSelectionEdgeElement(doc, {.Last = false, .ParagraphLevel = true});
    html::Element* e = first > 0 ? doc.All(first) : nullptr;
    return e && e->GetAttribute("id") == NoteBlockId ? e : nullptr;
}

}  // namespace

void UnmarkNoteBlock(html::Document& doc) {
    MsgId problem = MsgId::NoteBlockNotSelected;
    if (html::Element* block = SelectedNoteBlock(doc, problem)) {
        block->SetOuterHtml(UnmarkedNoteBlock(block->OuterHtml()));
        // One replacement, one step: an undo must not take back the edit before.
        SetUndoStepCount(doc, 1);
        AfterChange("");
    } else {
        ShowMessage(problem);
    }
    if (core::IMainWindow* w = core::MainWindow()) w->SetBusyPointer(false);
}

// All blocks are rewritten in one pass over the book; each is an undo step.
void UnmarkAllNoteBlocks(html::Document& doc) {
    const std::vector<html::Element*> blocks = OuterNoteBlocks(doc);
    if (blocks.empty()) {
        ShowMessage(MsgId::NoNoteBlocks);
        core::ShowStatusDone("", true, true);
        return;
    }
    core::ShowStatusBusy(Msg(MsgId::RemovingNoteBlocks), true, true);
    std::vector<std::string> markup;
    markup.reserve(blocks.size());
    for (const html::Element* e : blocks) markup.push_back(UnmarkedNoteBlock(e->OuterHtml()));
    const size_t depth = doc.UndoDepth();
    html::SetOuterHtmlEach(doc, blocks, markup);
    SetUndoStepCount(doc, static_cast<int32_t>(doc.UndoDepth() - depth));
    LogBlocksLeft(doc);
    AfterChange("");
    core::ShowStatusDone("", true, true);
}

}  // namespace corrector
