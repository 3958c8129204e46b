#pragma once
// A main window for tests and tools that keeps every status text shown in
// the "msg" panel, each followed by "|"; it registers itself while it lives.
#include <string>

#include "core/MainWindowHost.h"

namespace core {

class StatusLogWindow : public IMainWindow {
  public:
    StatusLogWindow() { SetMainWindow(this); }
    ~StatusLogWindow() override { SetMainWindow(nullptr); }
    StatusLogWindow(const StatusLogWindow&) = delete;
    StatusLogWindow& operator=(const StatusLogWindow&) = delete;
    void SetStatusPanelText(const std::string& key, const std::string& text) override {
        if (key == "msg") shown += text + "|";
    }
    std::string StatusPanelText(const std::string&) const override { return shown; }
    void SetBusyPointer(bool) override {}
    void SetPageNumBoxVisible(bool) override {}
    void SetCaption(const std::string&) override {}
    WindowShowState ShowState() const override { return WindowShowState::Normal; }
    int32_t ClientWidthTwips() const override { return 0; }
    void SwitchTimerOn(const std::string&) override {}
    void SetControlBackColor(const std::string&, int32_t) override {}
    void SetControlTextColor(const std::string&, int32_t) override {}
    void FocusBookView() override {}

    std::string shown;
};

}  // namespace core
