/*
 * Makes a tcr book from the current book with an outside tool and forms the output path from a
 * title. MakePsionTcrFile claims the export run, settles the output path and empties the work
 * folder; MakeAndPlace then builds the text, runs the tool and places its file. The work folder,
 * the current folder and the indent setting are shared with the rest of the program, so the folder
 * is removed and the program folder made current again at the end.
 */
#include "devwriters/PsionRun.h"

#include <algorithm>

#include "core/BookReplace.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "devwriters/DevwritersMessages.h"
#include "devwriters/HiebookOptions.h"
#include "devwriters/PsionMessages.h"
#include "importers/OutsideTools.h"
#include "textlib/Transliteration.h"

namespace devwriters {
namespace {

const std::string ToolName = "TCR.exe";

std::string Work(const std::string& name) {
    return core::JoinPath(core::Globals().TmpOutFolder, name);
}

// TCR copied into the work folder and run there on the text.
void RunTcr(const std::string& text) {
    core::ShowStatusBusy(StatusText(WriterStatus::MakingPsion));
    const std::string tool = importers::FindProgramTool(ToolName);
    if (!tool.empty()) importers::CopyTool(tool, Work(ToolName));
    core::WriteWholeFile(Work("tmp.txt"), text);
    // The command names the tool and the text without a path, so the work folder must be current
    // for the run.
    importers::MakeCurrent(core::Globals().TmpOutFolder);
    core::RunAndWaitTimeout(ToolName + " tmp.txt", 0, "");
    // Windows does not delete a folder that is a process's current one, so it is left before the
    // clean-up.
    importers::MakeCurrent(core::Core().ProgramFolder);
}

bool PlaceBook(const std::string& outputPath) {
    const std::string& folder = core::Settings().PsionOutputFolder;
    // The work folder was emptied before the run, so a file of this name comes from this run; it
    // is the sign that the tool succeeded.
    const std::string made = Work("tmp.tcr");
    // The output folder is made only for a book that is there.
    if (!core::FileExists(made)) return false;
    if (!core::FolderExists(folder)) core::MakeDir(folder);
    if (!core::PlaceMadeBook(made, outputPath, false)) return false;
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"), false);
    return true;
}

PsionOutcome MakeAndPlace(PsionRequest& request) {
    // A box without a number gives 2. The clamped setting is then copied into the options,
    // replacing the value the caller put there.
    ReadPsionIndent(request.ParIndBox, 2);
    request.Options.ParIndent = core::Settings().ParIndent;
    const std::string text =
        MakePsionText(core::ReadWholeFile(core::CurrentBookFile()), request.Options);
    RunTcr(text);
    if (PlaceBook(request.OutputPath)) return PsionOutcome::Made;
    // The route has ended when its message comes: the status says nothing more.
    core::ShowStatusDone("", true, false);
    core::MsgInfo(PsionCannotCreateText());
    return PsionOutcome::Failed;
}

}  // namespace

PsionServices& PsionHooks() {
    // Built on the first call, so it is ready even when other start-up code asks for it early.
    static PsionServices hooks;
    return hooks;
}
namespace {
// Exists for its initialiser, which passes the hooks to ListSlotsAtStart at program start; the
// value is not read.
[[maybe_unused]] const bool PsionSlotsListed = core::ListSlotsAtStart(&PsionHooks);
}  // namespace

void ReadPsionIndent(const std::string& box, int fallback) {
    int indent = fallback;
    ReadWholeNumber(box, indent);
    core::Settings().ParIndent =
        static_cast<core::SettingsInt>(std::clamp<int>(indent, 0, core::MaxParagraphIndent));
}

PsionOutcome MakePsionTcrFile(PsionRequest& request) {
    // Held until the function returns, so another export stays out during the clean-up too.
    const core::ExportRun run;
    if (!run.Held()) return PsionOutcome::Busy;
    // A book there already stays unless the person says otherwise.
    if (!request.OutputPath.empty()) {
        const std::string path = core::PathToWriteBook(request.OutputPath);
        if (path.empty()) return PsionOutcome::Kept;
        // The path may differ from the one asked for; it is stored in the request because
        // PlaceBook writes there and the caller can read it.
        request.OutputPath = path;
    }
    core::ShowStatusBusy("", false, true);
    const std::string& work = core::Globals().TmpOutFolder;
    core::FileOperation(core::FaDeleteFolderTree, work);
    core::MakeDir(work);
    const PsionOutcome outcome = MakeAndPlace(request);
    core::FileOperation(core::FaDeleteFolderTree, work);
    importers::MakeCurrent(core::Core().ProgramFolder);
    core::ShowStatusDone("", true, true);
    return outcome;
}

std::string MakePsionBookName(std::string& titleBox, bool latin, bool spacesToUnderscores) {
    if (core::TrimBlanks(titleBox).empty()) titleBox = "untitled";
    std::string name = core::TrimBlanks(titleBox);
    // Lower case comes only together with the underscores: "My Book" becomes "my_book", and
    // without the option it stays as typed.
    if (spacesToUnderscores) {
        name = titleBox;
        std::replace(name.begin(), name.end(), ' ', '_');
        name = core::LowerAnsi(name);
    }
    int32_t maxLength = 100;
    name = core::MakeValidFileName(name, false, maxLength);
    if (latin) name = textlib::TransliterateCyrillic(name);
    return core::JoinPath(core::Settings().PsionOutputFolder, name + ".tcr");
}

}  // namespace devwriters
