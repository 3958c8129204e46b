/*
 * Decides whether Kyr can be started for a use and then starts it. The three public entry points
 * go through RunHandOver, which gets a plan from PlanKyrHandOver, shows its message or starts its
 * arguments. The plan itself only looks for files, so it can be made without showing or starting
 * anything.
 */
#include "fb2/Fb2Kyr.h"

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "fb2/Fb2Messages.h"
#include "platform/winapi/Process.h"

namespace fb2 {
namespace {

std::string MissingKyrMessage(KyrUse use) {
    switch (use) {
        case KyrUse::Validate:
            return MessageText(Fb2Msg::KyrMissingValidate);
        case KyrUse::Load:
            return MessageText(Fb2Msg::KyrMissingLoad);
        case KyrUse::Start:
            break;
    }
    return MessageText(Fb2Msg::KyrMissing);
}

bool IsFb2File(const std::string& path) {
    return !path.empty() && core::FileExists(path) &&
           core::EqualsNoCase(core::FileOperation(core::FaExtension, path), "fb2");
}

void RunHandOver(KyrUse use, const std::string& filePath) {
    const KyrHandOver plan = PlanKyrHandOver(use, filePath);
    // A plan holds a message, arguments or neither, never both.
    if (!plan.Message.empty()) core::MsgInfo(plan.Message);
    if (plan.Arguments.empty()) return;
    std::vector<std::string> fsArguments;
    for (const std::string& a : plan.Arguments) fsArguments.push_back(core::ToFsPath(a));
    // A start that fails is not reported: Kyr simply does not appear.
    winapi::StartProcess(fsArguments, winapi::SwNormal);
}

}  // namespace

std::string KyrProgramPath() {
    // The order matters when both files exist: "Kyr.exe" wins.
    for (const char* name : {"Kyr.exe", "Kyr"}) {
        const std::string path = core::JoinPath(core::Core().ProgramFolder, name);
        if (core::FileExists(path)) return path;
    }
    return "";
}

KyrHandOver PlanKyrHandOver(KyrUse use, const std::string& filePath) {
    KyrHandOver plan;
    const std::string kyr = KyrProgramPath();
    // The program is looked for before the file is tested, so a missing Kyr is reported even when
    // the file would not be handed over.
    if (kyr.empty()) {
        plan.Message = MissingKyrMessage(use);
        return plan;
    }
    if (use == KyrUse::Start) {
        plan.Arguments = {kyr};
        return plan;
    }
    // The plan returned here is empty, which RunHandOver takes as nothing to do.
    if (!IsFb2File(filePath)) return plan;
    plan.Arguments = {kyr, filePath, use == KyrUse::Validate ? "-V" : "-L"};
    return plan;
}

void StartKyrProgram() {
    RunHandOver(KyrUse::Start, "");
}
void ValidateFileWithKyr(const std::string& filePath) {
    RunHandOver(KyrUse::Validate, filePath);
}
void LoadFileIntoKyr(const std::string& filePath) {
    RunHandOver(KyrUse::Load, filePath);
}

}  // namespace fb2
