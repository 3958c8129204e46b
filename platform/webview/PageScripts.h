#pragma once
// Which scripts a view's page runs. The program's script in a book's page
// runs in a script world of its own: the page's scripts (none run under the
// page's policy, but a view must not rely on that alone) see neither the
// script nor its message handler, so no message reaches the program but the
// program's script's. A plain view of a book's page runs none of the page's
// scripts at all.
#include <wx/webview.h>

#include <functional>
#include <string>

namespace webview {

// The name of the program's script world.
inline constexpr const char* BridgeWorld = "fcbridge";

// The view's message handler in the program's world, with the program's
// script put into every page the view loads (once the page is parsed).
// Each message (the JSON text it carries) goes to `take` while the channel
// lives.
class BridgeChannel {
  public:
    BridgeChannel(wxWebView* view, const char* script, std::function<void(std::string)> take);
    ~BridgeChannel();
    BridgeChannel(const BridgeChannel&) = delete;
    BridgeChannel& operator=(const BridgeChannel&) = delete;
    // False when the engine lacks the calls: the view then gets no script.
    bool Open() const { return handler_ != 0; }

  private:
    static void Received(void* manager, void* result, void* self);
    void* manager_ = nullptr;
    unsigned long handler_ = 0;
    std::function<void(std::string)> take_;
};

// The view runs no script, handler or script address of the pages it
// shows (the engine leaves them out as it reads the page); the program's
// own scripts, given to the view or run in it, still run.
void RefusePageScripts(wxWebView* view);

// A script of the program: what it changes in the page is the program's
// own edit, and the events it dispatches count as a person's.
std::string AsProgramScript(const std::string& js);

}  // namespace webview
