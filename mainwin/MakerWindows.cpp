#include "mainwin/MakerWindows.h"

#include <array>
#include <exception>

#include "cleaner/CleanerRun.h"
#include "core/CoreState.h"
#include "core/MiscFunctions.h"
#include "core/SettingsStore.h"
#include "mainwin/Commands.h"
#include "mainwin/MenuFunctions.h"

namespace mainwin {
namespace {

enum class Checks { None, CheckAndOffer };

struct LauncherRow {
    const char* Launcher;
    Checks Check;
    bool Owned;
};

// Indexed by MakerKind.
constexpr std::array<LauncherRow, MakerKindCount> LauncherRows = {{
    {"ShowMakeReaderForm", Checks::CheckAndOffer, true},
    {"ShowMakeILiadForm", Checks::CheckAndOffer, true},
    {"ShowMakeLrfForm", Checks::CheckAndOffer, true},
    {"ShowMakeRocketForm", Checks::None, true},
    {"ShowMakeLitForm", Checks::CheckAndOffer, false},
    {"ShowMakePalmForm", Checks::CheckAndOffer, true},
    {"ShowMakeHiebookForm", Checks::CheckAndOffer, true},
    {"ShowMakeFb2Form", Checks::CheckAndOffer, true},
    {"ShowMakeBookImageForm", Checks::CheckAndOffer, true},
    {"ShowMakeFranklinForm", Checks::CheckAndOffer, true},
    {"ShowMakePsionForm", Checks::CheckAndOffer, true},
    {"ShowMakeFcFileForm", Checks::CheckAndOffer, true},
    {"ShowMakeImpForm", Checks::CheckAndOffer, false},
    {"ShowMultiBookImageForm", Checks::CheckAndOffer, false},
}};
constexpr int RefreshedKinds = 12;

struct Slot {
    MakerWindowFactory Factory;
    std::unique_ptr<IMakerWindow> Window;
};

std::array<Slot, MakerKindCount>& Slots() {
    static std::array<Slot, MakerKindCount> slots;
    return slots;
}

Slot& SlotOf(MakerKind kind) {
    return Slots()[static_cast<size_t>(kind)];
}

IMakerWindow* EnsureWindow(MakerKind kind) {
    Slot& s = SlotOf(kind);
    if (!s.Window && s.Factory) s.Window = s.Factory();
    return s.Window.get();
}

bool ShowKind(MakerKind kind, bool owned) {
    IMakerWindow* w = EnsureWindow(kind);
    if (!w) return false;
    w->Show(owned);
    return true;
}

// The format's own step between the checks and the window; true when the
// launch ends there.
bool FormatStepEnds(MakerKind kind, IMakerWindow& window, bool& shown) {
    if (kind == MakerKind::Lit && core::Settings().UseWordForLit == 1) {
        window.MakeLitFileWithWord();
        shown = true;
        return true;
    }
    if (kind == MakerKind::Fb2 && window.CheckForUnformattedNotes()) return true;
    if (kind == MakerKind::Imp && core::AskToEnableMultiLang() == "yes") {
        shown = ShowKind(MakerKind::BookImage, LauncherRows[static_cast<size_t>(kind)].Owned);
        return true;
    }
    return false;
}

bool Launch(MakerKind kind) {
    const LauncherRow& row = LauncherRows[static_cast<size_t>(kind)];
    if (row.Check == Checks::CheckAndOffer && !CheckBookBeforeMaking()) return false;
    IMakerWindow* w = EnsureWindow(kind);
    if (!w) return false;
    bool shown = false;
    if (FormatStepEnds(kind, *w, shown)) return shown;
    w->Show(row.Owned);
    return true;
}

void RefreshOne(IMakerWindow& w, bool keepFocus) {
    try {
        w.RefreshFromBook();
    } catch (const std::exception& e) {
        core::WriteErrorLog(std::string("export window refresh failed: ") + e.what());
    }
    if (!keepFocus) w.TakeFocus();
}

}  // namespace

const char* MakerLauncherName(MakerKind kind) {
    return LauncherRows[static_cast<size_t>(kind)].Launcher;
}

void RegisterMakerWindow(MakerKind kind, MakerWindowFactory factory) {
    SlotOf(kind) = Slot{std::move(factory), nullptr};
    RegisterCommand(MakerLauncherName(kind), [kind](const CommandArgs&) { Launch(kind); });
}

void ClearMakerWindows() {
    for (int k = 0; k < MakerKindCount; ++k) {
        const auto kind = static_cast<MakerKind>(k);
        if (SlotOf(kind).Factory) UnregisterCommand(MakerLauncherName(kind));
        SlotOf(kind) = Slot{};
    }
}

IMakerWindow* MakerWindow(MakerKind kind) {
    return SlotOf(kind).Window.get();
}

bool LaunchMakerWindow(MakerKind kind) {
    return Launch(kind);
}

bool CheckBookBeforeMaking() {
    if (MenuHooks().NoTextInMainWindow(false)) return false;
    core::AskToSaveChanges();
    return true;
}

void RefreshBookMakerWindows(bool keepFocus) {
    for (int k = 0; k < RefreshedKinds; ++k) {
        IMakerWindow* w = MakerWindow(static_cast<MakerKind>(k));
        if (w && w->IsOpen()) RefreshOne(*w, keepFocus);
    }
    cleaner::RunHooks().RefreshElementBrowser();
}

}  // namespace mainwin
