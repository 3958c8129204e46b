#pragma once
// A small html0 book on the headless surface (800 x 600, characters 8 pixels
// wide, lines 20 high): an epigraph of three paragraphs, a title, three
// paragraphs, an empty line, a table, a page break and a contents block,
// followed by filler paragraphs so that the view can scroll.
#include <string>

#include "StatusWindow.h"
#include "bookdoc/LiveDocument.h"
#include "core/FcClipboard.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "editops/SelectionModel.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace editops::fakes {

inline std::string FixtureBody(int fillers) {
    std::string body =
        "<SPAN id=epigraph><DIV align=justify>Epigraph one.</DIV>"
        "<DIV align=justify>Epigraph two.</DIV>"
        "<DIV align=justify>Epigraph <B>three</B> here.</DIV></SPAN>"
        "<SPAN id=title><DIV align=center><B>Chapter</B></DIV></SPAN>"
        "<DIV align=justify>Para one text.</DIV>"
        "<DIV align=justify>Para two text.</DIV>"
        "<DIV align=justify>Para three text.</DIV><BR>"
        "<TABLE><TR><TD>cell</TD></TR></TABLE><HR>"
        "<SPAN id=BCONTENTS><DIV align=center>Contents</DIV><DIV align=left>"
        "<A href=\"#FcToc_1\">" +
        std::string(50, 'x') + " " + std::string(69, 'y') + "</A></DIV></SPAN>";
    for (int i = 0; i < fillers; ++i)
        body += "<DIV align=justify>Filler " + std::to_string(i) + ".</DIV>";
    return body;
}

// The text under the program's clipboard format (held as UTF-16); the
// fixtures are ASCII.
inline std::string FcClipboardText() {
    bool found = false;
    const core::ClipValue value = core::GetClipboardDataOwner("FC", found, 0);
    const auto* bytes = std::get_if<std::vector<uint8_t>>(&value);
    std::string text;
    for (size_t i = 0; bytes && i + 1 < bytes->size(); i += 2)
        if ((*bytes)[i] != 0) text += static_cast<char>((*bytes)[i]);
    return text;
}

class BookFixture {
  public:
    explicit BookFixture(int fillers = 40) {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        ResetClickSelection();
        doc.SetSurface(&surface);
        doc.Load("<HTML><BODY>" + FixtureBody(fillers) + "</BODY></HTML>");
        bookdoc::UndoSteps().Use(&undoCount);
    }
    ~BookFixture() { bookdoc::UndoSteps().Use(nullptr); }

    // Elements by their place in the fixture.
    html::Element* Epigraph() { return doc.Body()->Children().Item(0); }
    html::Element* EpigraphPar(int i) { return Epigraph()->Children().Item(i); }
    html::Element* Par(int i) { return doc.Body()->Children().Item(1 + i); }  // 1..3
    int Index(html::Element* e) { return e->SourceIndex(); }

    // From `a` characters into x's text to `b` characters into y's text; a
    // `b` of -1 is the end of y's text.
    html::TextRange Span(html::Element* x, int a, html::Element* y, int b) {
        html::TextRange rx(&doc, 0, 0), ry(&doc, 0, 0);
        rx.MoveToElementText(x);
        ry.MoveToElementText(y);
        return html::TextRange(&doc, rx.Start() + a, b < 0 ? ry.End() : ry.Start() + b);
    }
    void Click(int x, int y, bool shift = false) {
        ClickSelection().ClickPointX = x;
        ClickSelection().ClickPointY = y;
        if (!shift) {
            ClickSelection().ClickSelectionValid = false;
            ClickSelection().PlainClickSelection = false;
            ClickSelection().ClickSelectionMade = false;
        }
        SelectElementAtClick(doc, shift);
    }
    std::string Panel() const { return window.StatusPanelText("SymNum"); }
    std::string Selected() { return html::GetSelection(&doc).CreateRange().Text(); }

    core::TempProgramFolder dir;
    StatusWindow window;
    html::HeadlessSurface surface;
    html::Document doc;
    int32_t undoSteps = 0;
    // Keeps the undo steps of the last command.
    struct UndoCount : bookdoc::IUndoSteps {
        int32_t& steps;
        explicit UndoCount(int32_t& count) : steps(count) {}
        void SetUndoStepCount(int32_t count) override { steps = count; }
    } undoCount{undoSteps};
};

}  // namespace editops::fakes
