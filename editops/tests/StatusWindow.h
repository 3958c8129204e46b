/*
 * Registers itself as the main window when built and clears that registration when destroyed, so
 * keep one alive at a time. Tests read the written texts back, or put a text in `panels` first to
 * see whether it is overwritten.
 */
#pragma once
// A main window that keeps the status texts written to it.
#include <map>
#include <string>

#include "core/MainWindowHost.h"

namespace editops::fakes {

class StatusWindow : public core::IMainWindow {
  public:
    StatusWindow() { core::SetMainWindow(this); }
    ~StatusWindow() override { core::SetMainWindow(nullptr); }
    void SetStatusPanelText(const std::string& key, const std::string& text) override {
        panels[key] = text;
        // The panel keeps its last text only, while messages are also joined here without a
        // separator.
        if (key == "msg") shown += text;
    }
    std::string StatusPanelText(const std::string& key) const override {
        // Uses find because a const map has no operator[]; a panel never written reads as empty.
        auto it = panels.find(key);
        return it == panels.end() ? "" : it->second;
    }
    // Once set, it stays set when the pointer returns to normal.
    void SetBusyPointer(bool busy) override { pointerSet |= busy; }
    void SetPageNumBoxVisible(bool) override {}
    void SetCaption(const std::string&) override {}
    core::WindowShowState ShowState() const override { return core::WindowShowState::Normal; }
    int32_t ClientWidthTwips() const override { return 0; }
    void SwitchTimerOn(const std::string&) override {}
    void SetControlBackColor(const std::string&, int32_t) override {}
    void SetControlTextColor(const std::string&, int32_t) override {}
    void FocusBookView() override {}

    std::map<std::string, std::string> panels;
    std::string shown;  // every "msg" text in order
    bool pointerSet = false;
};

}  // namespace editops::fakes
