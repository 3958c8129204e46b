#include "core/forms/HelpKey.h"

#include <wx/weakref.h>

namespace core {

void ShowHelpOnF1(wxTopLevelWindow& window, std::function<void()> showHelp) {
    // The window hears the key before the control with the focus does.
    window.Bind(wxEVT_CHAR_HOOK, [showHelp = std::move(showHelp)](wxKeyEvent& e) {
        if (e.GetKeyCode() != WXK_F1 || e.ControlDown() || e.AltDown()) return e.Skip();
        showHelp();
    });
}

void ShowHelpOnF1(wxTopLevelWindow& window, wxButton& helpButton) {
    wxWeakRef<wxButton> button(&helpButton);
    ShowHelpOnF1(window, [button] {
        if (!button || !button->IsShownOnScreen() || !button->IsEnabled()) return;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button.get());
        button->GetEventHandler()->ProcessEvent(click);
    });
}

}  // namespace core
