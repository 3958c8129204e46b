/*
 * Answers the reader preferences' size questions from the live wxFrame at each call and keeps no
 * copy of the bounds.
 */
#include "readview/forms/MainFrameSizes.h"

#include <wx/statusbr.h>

namespace readview {

bool MainFrameSizes::Maximised() {
    return frame_->IsMaximized();
}

void MainFrameSizes::OuterBounds(int& left, int& top, int& width, int& height) {
    const wxRect r = frame_->GetRect();
    left = r.x;
    top = r.y;
    width = r.width;
    height = r.height;
}

int MainFrameSizes::StatusHeight() {
    wxStatusBar* status = frame_->GetStatusBar();
    return status ? status->GetSize().y : 0;
}

void MainFrameSizes::Maximise() {
    frame_->Maximize(true);
}

void MainFrameSizes::PlaceNormal(int left, int top, int width, int height) {
    // Restored first, so that the given bounds go to a normal window and not to a maximised one.
    if (frame_->IsMaximized()) frame_->Maximize(false);
    frame_->SetSize(left, top, width, height);
}

}  // namespace readview
