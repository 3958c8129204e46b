// The floating corrector window's side of the main window: the post-load
// entries, the follow rule's view of the window and the command table behind
// its buttons.
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/Form1Functions.h"
#include "core/SettingsStore.h"
#include "corrector/CorrectorState.h"
#include "corrector/FloatingCorrectorToolbar.h"
#include "corrector/ToolFloat.h"
#include "editops/EditopsHooks.h"
#include "mainwin/Commands.h"
#include "mainwin/CorrectorFollow.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/WindowEvents.h"

namespace mainwin {
namespace {

// The loaded corrector window as the main window's follow rule sees it.
class FollowedToolFloat : public CorrectorToolbarWindow {
  public:
    bool FollowsMainWindow() const override {
        return corrector::Corrector().CorrectorToolbarFollowsMain;
    }
    bool KeepsInsideScreen() const override {
        return corrector::Corrector().CorrectorToolbarInsideScreen;
    }
    core::PixelRect Rect() const override {
        corrector::ToolFloatWindow* w = corrector::LoadedToolFloat();
        return w ? w->Rect() : core::PixelRect{};
    }
    void MoveTo(const core::PixelRect& place) override {
        if (corrector::ToolFloatWindow* w = corrector::LoadedToolFloat()) w->MoveTo(place);
    }
};

void BindPostLoadEntries() {
    static corrector::FloatingCorrectorToolbar toolbar;
    core::FloatingCorrectorToolbar().Use(&toolbar);
}

}  // namespace

void BindToolFloat() {
    BindPostLoadEntries();
    corrector::ToolFloatServices& h = corrector::ToolFloatHooks();
    // A press on the window takes the focus from the main window, whose
    // reselect waits on the book view: the button's release may come inside
    // that wait, and its command runs after it.
    h.RunCommand = [](const std::string& name, const std::vector<std::string>& args) {
        if (!CommandAvailable({name, args})) return false;
        WindowHooks().AfterViewWait([name, args] { RunCommand({name, args}); });
        return true;
    };
    h.CommandRegistered = [](const std::string& name) { return CommandRegistered(name); };
    static FollowedToolFloat followed;
    CorrectorToolbarHooks().Loaded = []() -> CorrectorToolbarWindow* {
        return corrector::LoadedToolFloat() ? &followed : nullptr;
    };
    editops::Hooks().SetCorrectorMirrorText = corrector::SetToolFloatElementName;
    RegisterCommand("ShowCorrectorToolbar",
                    [](const CommandArgs&) { corrector::ShowCorrectorToolbar(); });
}

}  // namespace mainwin
