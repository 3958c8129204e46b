#pragma once
// The columns of a list that a page draws, read from the page as a person
// sees them, for the readable-window check of page-drawn columns.
#include <string>

#include "platform/wintest/ReadableWindow.h"

namespace webview {
class WebViewSurface;
}

namespace wintest {

// The elements the page's `selector` finds, in page order, as the rows of one
// column: each one's box on the screen (as far as the page shows it) and the
// width its text needs (none for a field: its value may run past it). An
// element that holds neither text nor a field (an empty line) is no row.
ListColumn PageColumn(webview::WebViewSurface& view, const std::string& selector,
                      const std::string& name);

}  // namespace wintest
