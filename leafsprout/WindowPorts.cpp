/*
 * Holds non-owning pointers to the current tools window and page window, and the function that
 * makes the latter. A registered window has to put null in its slot before it is destroyed, or
 * later calls would reach a dead object. The slots are function-local statics, so they can be used
 * before main starts.
 */
#include "leafsprout/WindowPorts.h"

namespace leafsprout {

namespace {
IToolsWindow*& ToolsSlot() {
    static IToolsWindow* window = nullptr;
    return window;
}
IPageWindow*& PageSlot() {
    static IPageWindow* window = nullptr;
    return window;
}
IPageWindow* (*&MakerSlot())() {
    static IPageWindow* (*maker)() = nullptr;
    return maker;
}
}  // namespace

void SetPageWindowMaker(IPageWindow* (*maker)()) {
    MakerSlot() = maker;
}

IPageWindow* EnsurePageWindow() {
    // With no maker set this stays null; a null result from the maker is not remembered, so the
    // next call tries again.
    if (!PageSlot() && MakerSlot()) PageSlot() = MakerSlot()();
    return PageSlot();
}

void SetToolsWindow(IToolsWindow* window) {
    ToolsSlot() = window;
}
IToolsWindow* ToolsWindow() {
    return ToolsSlot();
}
void SetPageWindow(IPageWindow* window) {
    PageSlot() = window;
}
IPageWindow* PageWindow() {
    return PageSlot();
}

std::string ToolsText(const std::string& name) {
    return ToolsWindow() ? ToolsWindow()->ControlText(name) : std::string();
}
void SetToolsText(const std::string& name, const std::string& text) {
    if (ToolsWindow()) ToolsWindow()->SetControlText(name, text);
}
void SetToolsStatus(const std::string& text) {
    if (ToolsWindow()) ToolsWindow()->SetStatusText(text);
}
void EnableTools(const std::string& name, bool enabled) {
    if (ToolsWindow()) ToolsWindow()->EnableControl(name, enabled);
}

}  // namespace leafsprout
