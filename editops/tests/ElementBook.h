#pragma once
// A small html0 book of indented paragraphs on the headless surface, with
// plain stand-ins for the corrector's builders, its element markup and its
// re-formatting, and a book folder in the temporary program folder.
#include <functional>
#include <optional>
#include <string>

#include "StatusWindow.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "editops/EditopsHooks.h"
#include "editops/SelectionModel.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"
#include "textlib/HtmlTextState.h"

namespace editops::fakes {

inline const std::string Indent = "&nbsp;&nbsp;&nbsp;&nbsp;";

inline std::string Paragraph(const std::string& text) {
    return "<DIV align=justify>" + Indent + text + "</DIV>";
}

// A body of five paragraphs for the clipboard and drag tests.
inline const std::string FiveParagraphs = Paragraph("One one.") + Paragraph("Two two.") +
                                          Paragraph("Three.") + Paragraph("Four.") +
                                          Paragraph("Five is a word here.");

// The text of markup as a builder sees it: tags and "&nbsp;" gone, trimmed.
inline std::string BuilderText(const std::string& html) {
    std::string t = core::RegExpReplace(html, "<[^>]*>", " ", true);
    core::ReplaceAll(t, "&nbsp;", " ");
    core::ReplaceAll(t, "\r\n", " ");
    t = core::RegExpReplace(t, " +", " ", true);
    return core::TrimBlanks(t);
}

// The corrector's builders as plain stand-ins: a title builder makes a
// centred bold title, every other one and the re-formatting a paragraph. A
// test may put its own builder or clipboard content in.
class PlainCorrector : public ICorrectorWork {
  public:
    using Builder = std::function<void(const MarkupBuilderCall&, std::string&)>;
    Builder RunBuilder = [](const MarkupBuilderCall& call, std::string& html) {
        const std::string text = BuilderText(html);
        if (call.Builder == "FormatAsTitle")
            html = "<SPAN id=title><DIV align=center><B>" + text + "</B></DIV></SPAN>";
        else
            html = Paragraph(text);
    };
    // The drag's clipboard content as another program's text; unset: the clipboard.
    std::optional<std::string> ClipboardText;

    void RunMarkupBuilder(const MarkupBuilderCall& call, std::string& html) override {
        RunBuilder(call, html);
    }
    void ReformatElementByType(std::string& html, const std::string&) override {
        html = Paragraph(BuilderText(html));
    }
    void GetElementMarkup(const std::string&, std::string& opening, std::string& closing) override {
        opening = "<DIV align=justify>" + Indent;
        closing = "</DIV>";
    }
    std::string GetClipboardForPaste(std::string& kind) override {
        if (!ClipboardText) return ICorrectorWork::GetClipboardForPaste(kind);
        kind = "NotFc";
        return *ClipboardText;
    }
};

class ElementBook {
  public:
    explicit ElementBook(const std::string& body) {
        core::ResetGlobals();
        core::InitGlobalDefinitions();
        core::ResetSettings();
        // The program's own cut, copy and paste are on.
        core::Settings().KeepBookFormat = true;
        ResetClickSelection();
        bookdoc::ResetEditorDisplay();
        textlib::ResetHtmlText();
        winapi::SetClipboard(&clipboard);
        bookFolder = dir / "book";
        core::MakeDir(bookFolder);
        core::Session().BookFolder = bookFolder;
        doc.SetSurface(&surface);
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        core::Session().BookSaved = true;
        bookdoc::UndoSteps().Use(&undoCount);
    }
    ~ElementBook() {
        bookdoc::UndoSteps().Use(nullptr);
        winapi::SetClipboard(nullptr);
    }

    html::Element* Child(int i) { return doc.Body()->Children().Item(i); }
    // From `a` characters into x's text to `b` characters into y's text; -1
    // is the end of y's text.
    html::TextRange Span(html::Element* x, int a, html::Element* y, int b) {
        html::TextRange rx(&doc, 0, 0), ry(&doc, 0, 0);
        rx.MoveToElementText(x);
        ry.MoveToElementText(y);
        return html::TextRange(&doc, rx.Start() + a, b < 0 ? ry.End() : ry.Start() + b);
    }
    void Select(html::Element* x, int a, html::Element* y, int b) { Span(x, a, y, b).Select(); }
    // The texts of the body's children, one per line.
    std::string Texts() {
        std::string out;
        for (html::Element* e : doc.Body()->Children()) out += BuilderText(e->OuterHtml()) + "|";
        return out;
    }
    std::string Body() { return doc.Body()->InnerHtml(); }
    std::string Selected() { return html::GetSelection(&doc).CreateRange().Text(); }
    void Undo() {
        for (int i = 0; i < undoSteps; ++i) doc.Undo();
    }

    core::TempProgramFolder dir;
    StatusWindow window;
    winapi::MemoryClipboard clipboard;
    html::HeadlessSurface surface;
    html::Document doc;
    std::string bookFolder;
    int32_t undoSteps = 0;
    PlainCorrector corrector;
    core::UsingImplementer<ICorrectorWork> correctorPassedIn{CorrectorWork(), corrector};
    // Keeps the undo steps of the last command.
    struct UndoCount : bookdoc::IUndoSteps {
        int32_t& steps;
        explicit UndoCount(int32_t& count) : steps(count) {}
        void SetUndoStepCount(int32_t count) override { steps = count; }
    } undoCount{undoSteps};
};

}  // namespace editops::fakes
