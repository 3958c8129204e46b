#pragma once
// What the web engine holds of a view's loaded page and how it reads pages
// that name no charset: the page's bytes as they came, its Content-Type, and
// the charset the view takes for a page that names none.
#include <wx/webview.h>

#include <functional>
#include <string>

namespace shelfscope {

using PageBytesRead = std::function<void(const std::string& contentType, const std::string& bytes)>;

// Reads the bytes of the page the view has loaded and hands them, with the
// page's Content-Type, to `done` from the event loop, unless the view has
// gone by then. False when the engine holds no page (or lacks the calls).
bool ReadLoadedPage(wxWebView* view, PageBytesRead done);

// The charset the view reads a page in that names none, and its change (for
// the pages loaded from then on).
std::string UndeclaredPageCharset(wxWebView* view);
void SetUndeclaredPageCharset(wxWebView* view, const std::string& charset);

}  // namespace shelfscope
