/*
 * A jump key that Drops lets through asks the view to answer and starts a one-shot timer; if the
 * view is still busy when it fires, Show puts up the busy state. The view's OnFree, or the next
 * key once the view no longer lays out, leads to End. Keys are judged by their time stamps against
 * the span from shownFrom_ to shownUntil_, so one delivered late is still sorted by when it was
 * typed.
 */
#include "mainwin/forms/LayingOutKeys.h"

#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "mainwin/MainwinMessages.h"
#include "platform/webview/WebViewSurface.h"

namespace mainwin {

bool IsJumpKey(const WindowKey& key, bool reader) {
    constexpr unsigned Home = 0xff50, End = 0xff57, PadHome = 0xff95, PadEnd = 0xff9c;
    const unsigned k = key.Name;
    if ((k != Home && k != End && k != PadHome && k != PadEnd) || key.Alt) return false;
    // Shift+End in the reader is no jump, but Ctrl+Shift+End is one in both modes.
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
    // The callback captures this, so it must not outlive the object.
    view_.OnFree = nullptr;
    if (shown_) wxEndBusyCursor();
}

bool LayingOutKeys::Drops(const WindowKey& key, bool pageHasKeys, bool reader) {
    // A view that never answered has been given up.
    if (!view_.LayingOut()) End();
    if (HandedBack(key)) return false;
    if (TypedWhileShown(key.Time)) return true;
    // A ring: the 17th key overwrites the first.
    passed_[nextPassed_++ % passed_.size()] = key;
    if (pageHasKeys && IsJumpKey(key, reader)) {
        view_.ExpectJump();
        if (!shown_) soon_.StartOnce(ShowAfterMs);
    }
    return false;
}

bool LayingOutKeys::HandedBack(const WindowKey& key) const {
    return key.Time != 0 && std::any_of(passed_.begin(), passed_.end(), [&](const WindowKey& k) {
               return k.Name == key.Name && k.Time == key.Time;
           });
}

bool LayingOutKeys::TypedWhileShown(unsigned time) const {
    // The server's clock wraps around: times compare by their difference.
    const auto atOrAfter = [](unsigned t, unsigned from) {
        // From 0xFFFFFFF0 to 0x10 the unsigned difference is 32, so the later time still counts as
        // later.
        return static_cast<int32_t>(t - from) >= 0;
    };
    // A key without a time was made now.
    if (shown_) return time == 0 || atOrAfter(time, shownFrom_);
    // Before the first Show both bounds are 0, an empty span that drops nothing.
    return time != 0 && atOrAfter(time, shownFrom_) && !atOrAfter(time, shownUntil_);
}

unsigned LayingOutKeys::Now() const {
    return view_.View() ? DisplayServerTime(*view_.View()) : 0;
}

void LayingOutKeys::Show() {
    if (shown_) return;
    wxBeginBusyCursor();
    before_ = status_();
    // The text is on the screen when the setter is back.
    setStatus_(Msg(MsgId::LayingOutBook));
    shown_ = true;
    // Read after the text is painted, so keys typed before that still pass.
    shownFrom_ = Now();
}

void LayingOutKeys::End() {
    soon_.Stop();
    if (!shown_) return;
    wxEndBusyCursor();
    // A message given meanwhile stays.
    if (status_() == Msg(MsgId::LayingOutBook)) setStatus_(before_);
    shown_ = false;
    shownUntil_ = Now();
}

}  // namespace mainwin
