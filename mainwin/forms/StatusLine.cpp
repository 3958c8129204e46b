#include "mainwin/forms/StatusLine.h"

namespace mainwin {
namespace {

// At most as many texts as the bar keeps times for are painted at once in
// this while: a short run of texts (the steps that announce a long work)
// all at once, a long one some 25 a second.
constexpr auto PaintWhile = std::chrono::milliseconds(320);

}  // namespace

StatusLine::StatusLine(wxWindow* parent) : wxStatusBar(parent, wxID_ANY) {}

void StatusLine::DoUpdateStatusText(int field) {
    if (MayPaintNow()) {
        wxStatusBar::DoUpdateStatusText(field);
        return;
    }
    wxRect rect;
    if (GetFieldRect(field, rect))
        RefreshRect(rect);
    else
        Refresh();
}

bool StatusLine::MayPaintNow() {
    const Clock::time_point now = Clock::now();
    if (now - paints_[oldest_] < PaintWhile) return false;
    paints_[oldest_] = now;
    oldest_ = (oldest_ + 1) % paints_.size();
    return true;
}

}  // namespace mainwin
