#include "core/MainWindowHost.h"

namespace core {
namespace {
IMainWindow*& Slot() {
    static IMainWindow* window = nullptr;
    return window;
}
}  // namespace

void SetMainWindow(IMainWindow* window) {
    Slot() = window;
}
IMainWindow* MainWindow() {
    return Slot();
}

void ShowStatusBusy(const std::string& text, bool hourglass, bool hideBox) {
    IMainWindow* w = MainWindow();
    if (!w) return;
    if (hourglass) w->SetBusyPointer(true);
    if (hideBox) w->SetPageNumBoxVisible(false);
    w->SetStatusPanelText("msg", text);
}

void ShowStatusDone(const std::string& text, bool resetPointer, bool showBox) {
    IMainWindow* w = MainWindow();
    if (!w) return;
    w->SetStatusPanelText("msg", text);
    if (showBox) w->SetPageNumBoxVisible(true);
    if (resetPointer) w->SetBusyPointer(false);
}

}  // namespace core
