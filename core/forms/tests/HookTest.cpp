/*
 * Checks that move and size events of a hooked frame reach the sink as window messages, in order,
 * and stop after unhooking.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include "core/forms/HookWinSubs.h"

namespace {

struct RecordingSink : core::IHookSink {
    std::vector<int32_t> messages;
    intptr_t lastMove = 0;
    void WindowProc(intptr_t& hwnd, int32_t& message, intptr_t& wParam, intptr_t& lParam,
                    intptr_t& result) override {
        messages.push_back(message);
        if (message == core::WM_MOVE) lastMove = lParam;
        // Passes the message on, so the frame's own handling still runs.
        result = core::CallOldWindowProc(hwnd, message, wParam, lParam);
    }
};

}  // namespace

TEST(WindowHook, MoveAndSizeReachTheSink) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(10, 10), wxSize(300, 200));
    RecordingSink sink;
    core::HookWindow(frame, &sink);
    wxMoveEvent move(wxPoint(40, 30), frame->GetId());
    move.SetEventObject(frame);
    // Handled before ProcessEvent returns, so no event loop is needed.
    frame->GetEventHandler()->ProcessEvent(move);
    wxSizeEvent size(wxSize(320, 240), frame->GetId());
    size.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(size);
    EXPECT_EQ(sink.messages, (std::vector<int32_t>{core::WM_MOVE, core::WM_SIZE}));
    // The position is packed with y above the low 16 bits: 30 * 65536 + 40 = 1966120.
    EXPECT_EQ(sink.lastMove, (30 << 16) | 40);
    // The sink lives on the stack, so it is unhooked before the test ends.
    core::UnhookWindow(frame);
    frame->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(sink.messages.size(), 2u);  // unhooked: nothing more reaches the sink
    frame->Destroy();
}
