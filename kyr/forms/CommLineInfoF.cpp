#include "kyr/forms/CommLineInfoF.h"

#include <wx/app.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <cmath>

#include "core/StringHelpers.h"
#include "core/forms/WxText.h"
#include "kyr/KyrState.h"
#include "kyr/ReportLayout.h"

namespace kyr {
namespace {

CommLineInfoF* instance = nullptr;
// The report fits a screen of this width, or the screen when it is smaller.
constexpr int MaxScreenWidth = 1280;

int Pixels(float twips, float twipsPerPixel) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

}  // namespace

CommLineInfoF::CommLineInfoF()
    : wxDialog(nullptr, wxID_ANY, " Vuvider Book validation result", wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU) {
    ReportL = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                               wxALIGN_CENTRE_HORIZONTAL);
    OkB = new wxButton(this, wxID_OK, "OK");
    OkB->Hide();
    SetEscapeId(wxID_OK);
    // Closed by the user, the window is gone (a hidden one would keep a
    // program without other windows alive).
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        if (IsModal())
            EndModal(wxID_CANCEL);
        else
            Unload();
    });
}

CommLineInfoF::~CommLineInfoF() {
    if (instance == this) instance = nullptr;
}

CommLineInfoF* CommLineInfoF::Get() {
    if (instance == nullptr) instance = new CommLineInfoF;
    return instance;
}

CommLineInfoF* CommLineInfoF::Instance() {
    return instance;
}

void CommLineInfoF::Unload() {
    if (instance == nullptr) return;
    CommLineInfoF* window = instance;
    instance = nullptr;
    if (window->IsModal()) window->EndModal(wxID_CANCEL);
    window->Destroy();
}

void CommLineInfoF::FitAroundLabel() {
    const KyrState& k = Kyr();
    const wxSize label = ReportL->GetBestSize();
    const ReportLayout layout =
        LayoutActionReport(label.x * k.TwipsPerPixelX, label.y * k.TwipsPerPixelY);
    // The layout's size is the outer one; the frame is the edges and caption.
    const int frameWidth = static_cast<int>(2 * k.EdgeWidth);
    const int frameHeight = static_cast<int>(2 * k.EdgeHeight + k.CaptionHeight);
    // The caption bar shows the whole title beside its close box.
    const int titleWidth = GetTextExtent(GetTitle()).x + static_cast<int>(3 * k.CaptionHeight);
    const int width = std::max(Pixels(layout.Width, k.TwipsPerPixelX) - frameWidth, titleWidth);
    const int height = Pixels(layout.Height, k.TwipsPerPixelY) - frameHeight;
    const int labelLeft = (width - label.x) / 2;
    ReportL->SetSize(labelLeft, Pixels(layout.LabelTop, k.TwipsPerPixelY), label.x, label.y);
    if (!OkB->IsShown()) {
        SetClientSize(width, height);
        return;
    }
    // The button below the label, the label's margin around it.
    const int margin = FromDIP(8);
    const wxSize button = OkB->GetBestSize();
    OkB->SetSize((width - button.x) / 2, ReportL->GetRect().GetBottom() + 1 + margin, button.x,
                 button.y);
    SetClientSize(width, std::max(height, OkB->GetRect().GetBottom() + 1 + margin));
}

void CommLineInfoF::ShowActionReport(const std::string& text, const std::string& caption,
                                     bool modal, bool topmost) {
    if (topmost) {
        SetWindowStyleFlag(GetWindowStyleFlag() | wxSTAY_ON_TOP);
        Move(0, 0);
    }
    // A line too long for the screen (a long path, a parser's reason) is
    // broken to fit it; the label breaks lines at LF alone.
    const int screen = std::min(wxGetDisplaySize().GetWidth(), MaxScreenWidth);
    // The label's margins and the window's frame beside it.
    const int widest = screen - FromDIP(80);
    const std::string wrapped = WrapReportText(text, widest, [this](std::string_view line) {
        return ReportL->GetTextExtent(core::AnsiToWx(std::string(line))).x;
    });
    ReportL->SetLabel(core::AnsiToWx(core::ReplaceText(wrapped, "\r\n", "\n")));
    if (modal && !IsShown()) {
        OkB->Show();
        OkB->SetDefault();
        OkB->SetFocus();
    }
    FitAroundLabel();
    if (!caption.empty()) SetTitle(core::AnsiToWx(caption));
    Refresh();
    Update();
    if (IsShown()) return;
    if (modal) {
        ShowModal();
    } else {
        Show();
        // The progress text is on the screen while the caller works.
        wxTheApp->SafeYield(this, true);
    }
}

}  // namespace kyr
