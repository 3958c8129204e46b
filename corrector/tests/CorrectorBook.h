#pragma once
// A small html0 book on the headless surface (fixed layout: 8 pixels a
// character, 20 a line, 800 wide) for the element commands, with the status
// texts kept.
#include <map>
#include <string>

#include "bookdoc/LiveDocument.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "corrector/CorrectorState.h"
#include "editops/SelectionModel.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace corrector::testing {

inline std::string Para(const std::string& text) {
    return "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + text + "</DIV>";
}

class StatusKeeper : public core::IMainWindow {
  public:
    StatusKeeper() { core::SetMainWindow(this); }
    ~StatusKeeper() override { core::SetMainWindow(nullptr); }
    void SetStatusPanelText(const std::string& key, const std::string& text) override {
        panels[key] = text;
        if (key == "msg") shown.push_back(text);
    }
    std::string StatusPanelText(const std::string& key) const override {
        auto it = panels.find(key);
        return it == panels.end() ? "" : it->second;
    }
    void SetBusyPointer(bool) override {}
    void SetPageNumBoxVisible(bool) override {}
    void SetCaption(const std::string&) override {}
    core::WindowShowState ShowState() const override { return core::WindowShowState::Normal; }
    int32_t ClientWidthTwips() const override { return 0; }
    void SwitchTimerOn(const std::string&) override {}
    void SetControlBackColor(const std::string&, int32_t) override {}
    void SetControlTextColor(const std::string&, int32_t) override {}
    void FocusBookView() override {}

    std::map<std::string, std::string> panels;
    std::vector<std::string> shown;
};

class CorrectorBook {
  public:
    explicit CorrectorBook(const std::string& body) {
        core::ResetGlobals();
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::ResetForm1();
        bookdoc::ResetEditorDisplay();
        editops::ResetClickSelection();
        ResetCorrector();
        doc.SetSurface(&surface);
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        core::Globals().BookSaved = true;
        core::Form1().UndoStepCount = 99;
    }

    html::Element* Child(int i) { return doc.Body()->Children().Item(i); }
    html::Element* ById(const std::string& id) { return doc.GetElementById(id); }
    // From `a` characters into x's text to `b` characters into its text; -1
    // is the end.
    void Select(html::Element* x, int a, html::Element* y, int b) {
        html::TextRange rx(&doc, 0, 0), ry(&doc, 0, 0);
        rx.MoveToElementText(x);
        ry.MoveToElementText(y);
        html::TextRange(&doc, rx.Start() + a, b < 0 ? ry.End() : ry.Start() + b).Select();
    }
    void Caret(html::Element* x, int a) { Select(x, a, x, a); }
    std::string Body() { return doc.Body()->InnerHtml(); }
    std::string Selected() { return html::GetSelection(&doc).CreateRange().Text(); }
    // The corrector's undo: as many engine steps as the command counted.
    void Undo() {
        for (int i = 0; i < core::Form1().UndoStepCount; ++i) doc.Undo();
    }

    StatusKeeper window;
    html::HeadlessSurface surface;
    html::Document doc;
};

}  // namespace corrector::testing
