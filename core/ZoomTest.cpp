#include "core/ZoomTest.h"

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"

namespace core {

namespace {
ZoomSurface* surface = nullptr;

bool QuerySurfaceZoom(int32_t& level) {
    return surface && surface->QueryZoom(level);
}
void Set(int32_t level) {
    if (surface) surface->SetZoom(level);
}
}  // namespace

void SetZoomSurface(ZoomSurface* s) {
    surface = s;
}

ZoomState& Zoom() {
    static ZoomState state;
    return state;
}

void ResetZoom() {
    Zoom() = ZoomState{};
}

void StartBrowserZoomTest() {
    Zoom().SavedTextZoom = 1;
    if (surface) surface->SetLeft(Globals().OffscreenLeft);
    const std::string& file = Globals().ZoomTestFile;
    if (file.empty()) return;
    FileOperation(FaDeleteFiles, file);
    WriteWholeFile(file, ZoomTestPage);
    if (surface) surface->Navigate(file);
}

void HandleZoomTestLoaded() {
    int32_t level = 0;
    if (QuerySurfaceZoom(level)) Zoom().SavedTextZoom = level;
    Set(0);
    if (!Globals().ZoomTestFile.empty()) FileOperation(FaDeleteFiles, Globals().ZoomTestFile);
}

void ApplyBrowserZoom(bool reread) {
    int32_t level = -1;
    if (!QuerySurfaceZoom(level)) level = -1;
    if (level == -1) return;
    const int32_t book = Zoom().BookTextZoom;
    // Setting the level it already has would not make the engine lay out anew.
    if (level == book) Set(book == 0 ? 1 : 0);
    Set(book);
    if (reread) {
        int32_t dropped = 0;
        QuerySurfaceZoom(dropped);
    }
}

void RestoreBrowserZoom(bool readFirst) {
    if (readFirst) {
        int32_t dropped = 0;
        QuerySurfaceZoom(dropped);
    }
    const int32_t saved = Zoom().SavedTextZoom;
    if (saved > 0) {
        Set(0);
    } else {
        Set(1);
        Set(0);
    }
    Set(saved);
}

}  // namespace core
