// The floating corrector window's side of the main window: the post-load
// entries, the follow rule's view of the window and its opening command.
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/Form1Functions.h"
#include "core/SettingsStore.h"
#include "corrector/CorrectorState.h"
#include "corrector/FloatingCorrectorToolbar.h"
#include "corrector/ToolFloat.h"
#include "mainwin/Commands.h"
#include "mainwin/CorrectorFollow.h"
#include "mainwin/MenuFunctions.h"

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
    static FollowedToolFloat followed;
    CorrectorToolbarHooks().Loaded = []() -> CorrectorToolbarWindow* {
        return corrector::LoadedToolFloat() ? &followed : nullptr;
    };
    RegisterCommand("ShowCorrectorToolbar",
                    [](const CommandArgs&) { corrector::ShowCorrectorToolbar(); });
}

}  // namespace mainwin
