/*
 * Supplies the HTML fragment editor with its empty page and the book's code, and writes edited
 * code back into the live document. ApplyCodeToBook takes one of three routes: the whole body, a
 * single table, or the current selection. The last two run only while the book's selection still
 * has the positions recorded when the code was shown. Whatever the route, the growth of the
 * document's undo depth gives the number of steps that one Undo has to repeat.
 */
#include "notes/FragmentEditor.h"

#include <charconv>
#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "corrector/FormatSelection.h"
#include "editops/SelectionModel.h"
#include "notes/NotesMessages.h"
#include "platform/winapi/CodePages.h"

namespace notes {
namespace {

constexpr char BookNbsp = '\xA0';

// std::to_chars gives the shortest text that reads back as the same float, with a point in any
// locale, as CSS needs: 12 gives "12" and 10.5 gives "10.5". It writes no terminating zero, so the
// string is cut at end.ptr.
std::string PlainNumber(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

// The selection is still the range whose code was shown.
bool SelectionIsShown(html::Document& doc, const std::optional<ShownFragment>& shown) {
    // With no record of a shown fragment there is nothing to compare, and the apply is refused
    // like a changed selection.
    if (!shown) return false;
    const html::TextRange r = html::GetSelection(&doc).CreateRange();
    return r.Start() == shown->Start && r.End() == shown->End;
}

// Nothing is returned when no element has this index or the range cannot be moved onto its text.
std::optional<html::TextRange> ElementText(html::Document& doc, int32_t index) {
    html::Element* e = doc.All(index);
    html::TextRange r(&doc, 0, 0);
    if (!e || !r.MoveToElementText(e)) return std::nullopt;
    return r;
}

bool ApplyWholeCode(html::Document& doc, std::string code) {
    html::Element* body = doc.Body();
    if (!body || body->SourceIndex() <= 0) return false;
    // The code becomes the inner markup of the BODY that is already there, so its own frame tags
    // must go first.
    for (const char* pattern : {"<HTML[^>]*>", "<BODY[^>]*>", "<META[^>]*>"})
        code = core::RegExpReplace(code, pattern, "", true);
    core::ReplaceAll(code, "</HTML>", "");
    core::ReplaceAll(code, "</BODY>", "");
    body->SetInnerHtml(code);
    return true;
}

// Only a selection that is exactly one TABLE is replaced.
bool ApplyToTable(html::Document& doc, const std::string& code, ApplyResult& result) {
    editops::EdgeSearch edge;
    // The same search runs from both ends of the selection. One table is selected when both give
    // the same index and that element is a TABLE; index 0 counts as not found.
    const int32_t first = editops::FindSelectionEdgeElement(doc, edge);
    edge.Last = true;
    const int32_t last = first > 0 ? editops::FindSelectionEdgeElement(doc, edge) : 0;
    html::Element* table = first > 0 && first == last ? doc.All(first) : nullptr;
    if (!table || !table->Is("TABLE")) return false;
    table->SetOuterHtml(code);
    // Nothing before the table has changed, so the element made from the code is looked up under
    // the table's old index.
    result.Applied = ElementText(doc, first);
    return true;
}

// Whole elements give way to the code; a selection that cuts into elements
// has its text replaced by it.
void ApplyToSelection(html::Document& doc, const std::string& code, ApplyResult& result) {
    // Three cases follow: one whole element is replaced outright, a run of elements is reduced to
    // its first and that one replaced, and anything else is handled as text.
    const editops::ElementBounds b = editops::GetSelectionElementBounds(doc, nullptr, false);
    html::TextRange range = html::GetSelection(&doc).CreateRange();
    if (b.Coverage == editops::CoverOne) {
        doc.All(b.First)->SetOuterHtml(code);
        result.Applied = ElementText(doc, b.First);
        return;
    }
    const int32_t next =
        b.Coverage == editops::CoverRun ? editops::GetNextBookElement(doc, b.First, false) : 0;
    if (next > 0) {
        // The rest of the run, from the next element to the end of the selection, is cleared
        // first. Replacing the first element earlier would shift the index and positions this
        // relies on.
        if (std::optional<html::TextRange> rest = ElementText(doc, next)) {
            rest->SetEndPoint("EndToEnd", range);
            rest->Select();
            html::GetSelection(&doc).Clear();
        }
        doc.All(b.First)->SetOuterHtml(code);
        result.Applied = ElementText(doc, b.First);
        return;
    }
    range.ExecCommand("RemoveFormat");
    html::GetSelection(&doc).Clear();
    range.Collapse(true);
    // The start is kept from before the paste, because the paste moves the range. Its end
    // afterwards closes the span of the new content.
    const int start = range.Start();
    range.PasteHtml(code);
    result.Applied = html::TextRange(&doc, start, range.End());
}

}  // namespace

ViewerFont FragmentEditorFont() {
    const core::SettingsRecord& s = core::Settings();
    return {s.HtmlEditFontName, s.HtmlEditFontSize, s.HtmlEditFontBold};
}

std::string EmptyCodePage(const ViewerFont& font) {
    return "<HTML><BODY id=BodyTag STYLE=\"font-family:" + font.Name +
           "; font-size:" + PlainNumber(font.Size) +
           "; font-weight:" + (font.Bold ? "bold" : "normal") +
           "; text-align:left; margin-top:2px; margin-left:2px; margin-right:2px\""
           " text=\"black\" bgColor=\"white\">\r\n</BODY></HTML>";
}

std::string FragmentWorkFile() {
    return core::InstanceWorkFolder() + "\\HtmlEditor1.htm";
}

bool WriteEmptyFragmentFile(const std::string& path, const ViewerFont& font) {
    const std::string utf16 = winapi::Utf8ToUtf16Le(winapi::AnsiToUtf8(EmptyCodePage(font)));
    return core::WriteUtf16FileBytes(path, std::vector<uint8_t>(utf16.begin(), utf16.end()));
}

std::string WholeBookCode(const html::Document& doc) {
    const html::ElementCollection bodies = doc.GetElementsByTagName("BODY");
    html::Element* body = bodies.Item(0);
    std::string code;
    // Without a usable BODY the code comes from the document's first element. An empty document
    // gives an empty string.
    if (!body || body->SourceIndex() < 1) {
        html::Element* first = doc.All(0);
        code = first ? first->InnerHtml() : "";
        for (const char* pattern : {"<HEAD[^>]*>", "<META[^>]*>"})
            code = core::RegExpReplace(code, pattern, "", true);
        core::ReplaceAll(code, "</HEAD>", "");
    } else {
        code = body->OuterHtml();
    }
    code = core::RegExpReplace(code, "<BODY[^>]*>", "", true);
    core::ReplaceAll(code, "</BODY>", "");
    return code;
}

// The search is case-sensitive and looks at one letter only: "<TABLE", "<TD" and "<TT" all count,
// "<table" does not.
bool CodeHasTables(const std::string& code) {
    return code.find("<T") != std::string::npos;
}

std::string CodeFromViewText(std::string text) {
    // The pairs vanish without leaving a blank: "ab", CR LF, "cd" gives "abcd". A lone CR or LF
    // stays.
    core::ReplaceAll(text, "\r\n", "");
    // The no-break space is compared as the single byte A0, so the text must be in the book's code
    // page; in UTF-8 that byte can be part of another character.
    for (char& c : text)
        if (c == BookNbsp) c = ' ';
    return text;
}

ApplyResult ApplyCodeToBook(html::Document& doc, const ApplyRequest& request) {
    ApplyResult result;
    // Taken before any change, as the base for the step count below. The refusals return before
    // UndoSteps is set, so it stays 0 for them.
    const size_t depth = doc.UndoDepth();
    if (request.WholeCode) {
        if (!ApplyWholeCode(doc, request.Code)) return result;
    } else if (!SelectionIsShown(doc, request.Shown)) {
        core::MsgInfo(Msg(MsgId::ApplySelectionChanged));
        result.Outcome = ApplyOutcome::SelectionChanged;
        return result;
    } else if (request.FragmentHasTables) {
        if (!ApplyToTable(doc, request.Code, result)) {
            core::MsgInfo(Msg(MsgId::ApplyNotOneTable));
            result.Outcome = ApplyOutcome::NotOneTable;
            return result;
        }
    } else {
        ApplyToSelection(doc, request.Code, result);
    }
    result.Outcome = ApplyOutcome::Applied;
    // The count is what the engine took, so that one Undo takes back this
    // apply and nothing before it.
    result.UndoSteps = static_cast<int32_t>(doc.UndoDepth() - depth);
    // A depth of 7 before and 10 after gives 3 steps for the editor's Undo.
    corrector::SetUndoStepCount(doc, result.UndoSteps);
    core::Session().BookSaved = false;
    // Code that leaves no text gives an empty range, which is dropped. The whole-code route sets
    // no range at all.
    if (result.Applied && result.Applied->IsCollapsed()) result.Applied.reset();
    return result;
}

}  // namespace notes
