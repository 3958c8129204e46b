/*
 * Runs a toolbar button's command by looking up its key in a table of functions. The commands keep
 * no state of their own: they ask the host which view is active, then act on that view or on the
 * host's windows. Going back or forward, reloading and stopping end in a beep when the view
 * reports false.
 */
#include "shelfscope/BrowserToolbar.h"

#include <functional>
#include <map>

#include "core/InterfaceLanguage.h"

namespace shelfscope {
namespace {

void BeepUnless(bool done, ToolbarHost& host) {
    if (!done) host.Beep();
}

void StepZoom(ToolbarHost& host, int step) {
    ToolView& v = host.View(host.MainActive());
    int z = v.Zoom();
    // Only the limit in the direction of the step counts: at 4 Bigger beeps and Smaller gives 3,
    // while a view at 0 can still go up to 1.
    if ((step < 0 && z <= SmallestToolZoom) || (step > 0 && z >= LargestZoom)) return host.Beep();
    v.SetZoom(z + step);
}

void StopView(ToolbarHost& host) {
    // The side is read once so that the cleared request and the stopped loading belong to the same
    // view.
    bool main = host.MainActive();
    host.ClearRequested(main);
    BeepUnless(host.View(main).StopLoading(), host);
    host.SetMessage("");
}

void SearchToggled(ToolbarHost& host) {
    // The click has already toggled the button, so "not pressed" means it was just released.
    if (!host.ToolPressed("Search")) return host.ShowSearchPane(false);
    host.SetMessage(host.MainStatusText());
    host.ShowSearchPane(true);
    host.ShowSearchEngines();
}

void SearchWindowToggled(ToolbarHost& host) {
    bool pressed = host.ToolPressed("Show search window");
    // Hiding the pane also releases the "Search" button, which would otherwise stay pressed with
    // no pane shown. Pressing leaves that button alone.
    if (!pressed) host.SetToolPressed("Search", false);
    host.ShowSearchPane(pressed);
}

void AddShownPage(ToolbarHost& host) {
    bool main = host.MainActive();
    ToolView& v = host.View(main);
    const std::string title = v.LocationName(), url = v.LocationUrl();
    bool added = main ? host.AddToLibraries(title, url) : host.AddToSearchEngines(title, url);
    if (!added)
        host.ShowMessageBox(
            core::Msg("bad link, nothing added", "неправильная ссылка, ничего не добавлено"));
}

using Command = std::function<void(ToolbarHost&)>;

const std::map<std::string, Command>& Commands() {
    // Keys must match those of BrowserToolButtons in spelling and case, such as the lower-case
    // "history"; RunToolCommand ignores a key that is not listed here.
    static const std::map<std::string, Command> commands = {
        {"Back", [](ToolbarHost& h) { BeepUnless(h.View(h.MainActive()).GoBack(), h); }},
        {"history", [](ToolbarHost& h) { h.ShowRecentMenu(); }},
        {"Forward", [](ToolbarHost& h) { BeepUnless(h.View(h.MainActive()).GoForward(), h); }},
        {"Refresh", [](ToolbarHost& h) { BeepUnless(h.View(h.MainActive()).Reload(), h); }},
        {"Stop", StopView},
        {"Find", [](ToolbarHost& h) { h.View(h.MainActive()).OpenFind(); }},
        {"Smaller", [](ToolbarHost& h) { StepZoom(h, -1); }},
        {"Bigger", [](ToolbarHost& h) { StepZoom(h, 1); }},
        {"Search", SearchToggled},
        {"Show search window", SearchWindowToggled},
        {"Libraries", [](ToolbarHost& h) { h.ShowLibraries(); }},
        {"Add", AddShownPage},
        {"Help", [](ToolbarHost& h) { h.ShowBrowserHelp(); }},
    };
    return commands;
}

}  // namespace

void RunToolCommand(const std::string& key, ToolbarHost& host) {
    auto found = Commands().find(key);
    if (found != Commands().end()) found->second(host);
}

}  // namespace shelfscope
