#include "iliad/IliadWord.h"

#include <cmath>
#include <memory>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "iliad/IliadOutput.h"
#include "iliad/IliadState.h"
#include "platform/office/OfficeSuite.h"

namespace iliad {
namespace {

struct WordState {
    std::unique_ptr<office::Application> Application;
    // The visible window of the "user" road: the user's edits live there.
    bool HandedToUser = false;
};

WordState& Word() {
    static WordState state;
    return state;
}

// Closes the document and quits, unless the instance is the user's; the
// reference goes either way.
void LetGo(bool restorePrinter) {
    WordState& w = Word();
    if (!w.Application) return;
    if (!w.HandedToUser) {
        // Before any printer road ran there is no former printer to go back to.
        const std::string& former = IliadOutput().IliadFormerPrinter;
        if (restorePrinter && !former.empty()) SetWordActivePrinter(former);
        w.Application->Close();
        w.Application->Quit();
    }
    w.Application.reset();
    w.HandedToUser = false;
}

}  // namespace

office::Application* WordApplication() {
    return Word().Application.get();
}

office::Application* CreateWordApplication() {
    LetGo(true);
    Word().Application = office::CreateApplication(core::ToFsPath(core::Globals().TmpOutFolder));
    return Word().Application.get();
}

void HandWordApplicationToUser() {
    Word().HandedToUser = Word().Application != nullptr;
}

bool SetWordActivePrinter(const std::string& printerName) {
    office::Application* word = WordApplication();
    if (word == nullptr) return false;
    return word->ExecutePrintSetup(printerName, true) == printerName;
}

void QuitWordRestoringPrinter() {
    LetGo(true);
}

void CloseWordApplication() {
    LetGo(false);
}

office::PageSetupValues IliadPageSetup() {
    const core::SettingsState& s = core::Settings();
    auto whole = [](float mm) {
        return static_cast<float>(std::nearbyint(MillimetersToPoints(mm)));
    };
    return {whole(s.IliadPgWidth),
            whole(s.IliadPgHeight),
            MillimetersToPoints(s.IliadMarLeft),
            MillimetersToPoints(s.IliadMarRight),
            MillimetersToPoints(s.IliadMarTop),
            MillimetersToPoints(s.IliadMarBot)};
}

}  // namespace iliad
