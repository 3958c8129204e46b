#pragma once
// What the web engine knows of a navigation that the toolkit's event does
// not tell: whether a person's gesture (a click, a key) started it, and
// whether it is a server's redirect of another navigation. The engine asks
// for a decision on every navigation; the facts of the one being decided
// are noted as it asks, before the toolkit's navigating event runs.
#include <wx/webview.h>

#include <functional>
#include <string>

namespace webview {

struct NavigationFacts {
    // False when the engine's facts could not be read (the navigation then
    // counts as nobody's gesture).
    bool known = false;
    bool userGesture = false;
    bool redirect = false;
};

// Starts noting the facts for every view of the process; true when the
// engine's calls are there. Call it once before the views navigate.
bool WatchNavigationGestures();

// The facts of the navigation (or the new window) to `url` that the view's
// engine is deciding now (unknown when it is deciding none of that address).
NavigationFacts NavigationBeingDecided(wxWebView* view, const std::string& url);

// A file the engine was about to save by itself, which it never saves: a
// page sent as a file to save (or of a kind no view shows), or a download a
// page started. `name` is the file name the server gave it, or "".
struct RefusedSave {
    std::string url, name;
    bool pageStarted = false;
};

// From now on no view of the process saves a file by itself: every such
// save is stopped before the engine names or opens a file, and `told` hears
// of it with the native backend of its view. True when the engine's calls
// are there; call it once before the views navigate.
bool RefuseEngineSaves(std::function<void(void* nativeView, const RefusedSave&)> told);

}  // namespace webview
