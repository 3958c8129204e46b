#pragma once
// The browser zoom test: at start-up the program finds out the text zoom of
// the HTML engine so that it can give each book its own zoom while it runs and
// give the engine its old zoom back at the end. The zoom commands go to a
// hidden browser that the window layer registers as a ZoomSurface; without one
// every query fails and nothing is changed.
#include <cstdint>
#include <string>

namespace core {

// The hidden zoom-test browser. Levels are those of the engine's zoom command:
// 0 the smallest text, 4 the largest.
class ZoomSurface {
  public:
    virtual ~ZoomSurface() = default;
    virtual void SetLeft(float twips) = 0;
    // Loads the page; when it has loaded the surface calls HandleZoomTestLoaded.
    virtual void Navigate(const std::string& path) = 0;
    virtual bool QueryZoom(int32_t& level) = 0;
    virtual bool SetZoom(int32_t level) = 0;
};
void SetZoomSurface(ZoomSurface* surface);

struct ZoomState {
    // The engine's zoom found by the test; 1 until the test page has loaded.
    int32_t SavedTextZoom = 1;
    // The zoom level of the book in the editor.
    int32_t BookTextZoom = 1;
};
ZoomState& Zoom();
void ResetZoom();

// The text of the test page.
inline constexpr const char* ZoomTestPage = "<HTML><BODY>Zoom Test</BODY></HTML>";

void StartBrowserZoomTest();
// The page-loaded handler of the zoom-test browser.
void HandleZoomTestLoaded();
void ApplyBrowserZoom(bool reread);
void RestoreBrowserZoom(bool readFirst);

}  // namespace core
