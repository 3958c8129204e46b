#pragma once
// Files dragged onto a web view from another program (a file manager): the
// engine would type a dropped file's address into a field, or open only the
// first file as a page. The view hands them over instead; drags that start
// inside the program (text moved in the book) stay the engine's.
#include <functional>
#include <string>
#include <vector>

class wxWebView;

namespace webview {

// The dropped files as file-system paths, and the view point of the drop.
using FileDropHandler = std::function<void(const std::vector<std::string>& fsPaths, int x, int y)>;

// Gives the view's file drops to the handler (run from the event loop, after
// the drop is over); a later call replaces it. False when the toolkit offers
// no way to (the drops stay the engine's).
bool TakeFileDrops(wxWebView* view, FileDropHandler handler);

}  // namespace webview
