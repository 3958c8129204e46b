#include "mainwin/forms/LayingOutKeys.h"

#include <wx/utils.h>

#include <utility>

#include "mainwin/MainwinMessages.h"
#include "platform/webview/WebViewSurface.h"

namespace mainwin {

bool IsJumpKey(const WindowKey& key, bool reader) {
    constexpr unsigned Home = 0xff50, End = 0xff57, PadHome = 0xff95, PadEnd = 0xff9c;
    const unsigned k = key.Name;
    if ((k != Home && k != End && k != PadHome && k != PadEnd) || key.Alt) return false;
    return key.Ctrl || (reader && !key.Shift);
}

LayingOutKeys::LayingOutKeys(webview::WebViewSurface& view,
                             std::function<void(const std::string&)> setStatus,
                             std::function<std::string()> status)
    : view_(view), setStatus_(std::move(setStatus)), status_(std::move(status)) {
    soon_.Run = [this] {
        if (view_.LayingOut()) Show();
    };
    view_.OnFree = [this] { End(); };
}

LayingOutKeys::~LayingOutKeys() {
    soon_.Stop();
    view_.OnFree = nullptr;
    if (shown_) wxEndBusyCursor();
}

bool LayingOutKeys::Drops(const WindowKey& key, bool pageHasKeys, bool reader) {
    if (view_.LayingOut()) {
        Show();
        return true;
    }
    // A view that never answered has been given up.
    End();
    const bool again = key.Name == lastJump_.Name && key.Time == lastJump_.Time;
    if (pageHasKeys && !again && IsJumpKey(key, reader)) {
        lastJump_ = key;
        view_.ExpectJump();
        soon_.StartOnce(ShowAfterMs);
    }
    return false;
}

void LayingOutKeys::Show() {
    if (shown_) return;
    shown_ = true;
    wxBeginBusyCursor();
    before_ = status_();
    setStatus_(Msg(MsgId::LayingOutBook));
}

void LayingOutKeys::End() {
    soon_.Stop();
    if (!shown_) return;
    shown_ = false;
    wxEndBusyCursor();
    // A message given meanwhile stays.
    if (status_() == Msg(MsgId::LayingOutBook)) setStatus_(before_);
}

}  // namespace mainwin
