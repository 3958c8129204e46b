/*
 * Holds the small rules the IMP export is built from: device and language codes, the indent, the
 * names and output path, the work folders and the viewer process. Most functions work from their
 * arguments and the settings; the viewer pair shares the process id in Imp(), which StartQuireview
 * sets and CloseQuireview clears.
 */
#include "devwriters/ImpBook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/winapi/Process.h"

namespace devwriters {

ImpState& Imp() {
    static ImpState state;
    return state;
}

void ResetImp() {
    Imp() = ImpState{};
}

// The page-image flag matters for "SoftBook" alone: it gets 1 with the flag and falls through to 3
// without it.
int32_t ImpDeviceCode(const std::string& device, bool pageImage) {
    if (device == "REB1200" || device == "GEB2150") return 1;
    if (pageImage && device == "SoftBook") return 1;
    if (device == "GEB1150") return 2;
    return 3;
}

std::string ImpLanguageCode(const std::string& language) {
    if (language == "French") return "fr";
    if (language == "Spanish") return "es";
    if (language == "German") return "de";
    return "en";
}

std::string MakeImpBookId() {
    return "fc-" + core::RandomAlnumString(17, false);
}

int32_t ClampImpIndent(int32_t indent) {
    return std::clamp(indent, 0, 6);
}

namespace {

// A number as the box may hold it: blanks anywhere, "," for ".", a sign.
bool ReadBoxNumber(const std::string& text, double& value) {
    std::string cleaned;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        cleaned += c == ',' ? '.' : c;
    }
    if (cleaned.empty()) return false;
    char* end = nullptr;
    value = std::strtod(cleaned.c_str(), &end);
    // strtod must stop at the end of the text, so "3x" is no number.
    return end && *end == '\0' && std::isfinite(value);
}

}  // namespace

// The fallback is clamped as well, so the result is within 0..6 on either path. "2,5" rounds to 3;
// "9" is cut to 7 before the cast and then to 6.
int32_t ImpIndentFromBox(const std::string& text, int32_t fallback) {
    double value = 0;
    if (!ReadBoxNumber(text, value)) return ClampImpIndent(fallback);
    return ClampImpIndent(static_cast<int32_t>(std::clamp(std::lround(value), -1L, 7L)));
}

ImpNames MakeImpFileName(const std::string& title, const std::string& author, bool multiBook) {
    ImpNames names;
    if (multiBook) {
        names.MakeEnabled = false;
        return names;
    }
    names.Title = title.empty() ? "untitled" : title;
    names.Author = author.empty() ? "unknown" : author;
    // Trimming affects the file name only: a title of blanks stays as typed in Title while the
    // file is named "untitled".
    std::string name = core::TrimBlanks(names.Title);
    if (name.empty()) name = "untitled";
    int32_t limit = 100;
    core::MakeValidFileName(name, false, limit);
    names.OutputPath = core::JoinPath(core::Settings().ImpOutputFolder, name + ".imp");
    return names;
}

std::string ProgramImpFolder() {
    return core::JoinPath(core::Core().ProgramFolder, "Imp");
}

void CleanImpDir() {
    core::FileOperation(core::FaDeleteFolderTree, ProgramImpFolder());
}

std::string ImpWorkFolder() {
    return core::JoinPath(core::Core().ProgramFolder, "TmpOut");
}

void ShowImpPageBox(bool visible) {
    if (core::IMainWindow* w = core::MainWindow()) w->SetPageNumBoxVisible(visible);
}

void CloseQuireview() {
    int32_t& pid = Imp().QuireviewPid;
    // The exit code is asked first, so a viewer the user has already closed is not terminated
    // again. The id is cleared in either case.
    if (pid != 0 && winapi::GetProcessExitCode(pid) == winapi::StillActive)
        winapi::TerminateProcess(pid);
    pid = 0;
}

bool StartQuireview(const std::string& bookPath) {
    const std::string viewer = core::JoinPath(core::Core().ProgramFolder, "Quireview");
    // The new id replaces the one kept before, so CloseQuireview can end only the viewer started
    // last. A failed start leaves 0, which means none.
    Imp().QuireviewPid = winapi::StartProcess(
        {core::ToFsPath(viewer), "-r", core::ToFsPath(bookPath)}, winapi::SwNormal);
    return Imp().QuireviewPid != 0;
}

}  // namespace devwriters
