/*
 * Carries the opening's steps from the main window to the cleaner, readview and hyphen folders.
 * The first two calls go straight through; the hyphenation call first gathers the path, the
 * settings and the state of the opening into one request.
 */
#include "apps/Foliocrafter/bindings/ProgramOpeningWork.h"

#include "cleaner/RuleFile.h"
#include "core/Instances.h"
#include "core/SettingsStore.h"
#include "hyphen/SoftHyphenPass.h"
#include "readview/ReaderMode.h"

namespace mainwin {

void ProgramOpeningWork::ReadCleanUpFileType() {
    cleaner::ReadCleanUpFileType();
}

void ProgramOpeningWork::ShowHideReaderOverlays(const std::string& action,
                                                const core::BookOpening& opening) {
    readview::ShowHideReaderOverlays(action, opening);
}

void ProgramOpeningWork::HyphenateBookOnLoad(const std::string& path,
                                             const core::BookOpening& opening) {
    hyphen::BookOnLoadRequest r;
    r.Path = path;
    r.WorkFolder = core::InstanceWorkFolder();
    r.EditorMode = core::Settings().EditorModeFlag;
    // The setting is a number, and any value other than 0 counts as on.
    r.HyphenateOnLoad = core::Settings().HyphenateOnLoad != 0;
    // Two separate facts about the opening: it can be the first after the start, the reopening of
    // the last book, both or neither.
    r.StartingUp = opening.FirstAfterStart;
    r.ReopeningLastBook = opening.Is(core::OpeningMode::LastBook);
    hyphen::HyphenateBookOnLoad(r);
}

}  // namespace mainwin
