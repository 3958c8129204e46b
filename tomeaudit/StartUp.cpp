#include "tomeaudit/StartUp.h"

#include <cstdint>
#include <functional>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/InstanceChannel.h"
#include "platform/winapi/Registry.h"
#include "tomeaudit/TomeauditState.h"

namespace tomeaudit {

namespace {

inline constexpr uint32_t TextAndLinkContexts = 0x30;

std::string BeforeZero(const std::vector<uint8_t>& data, uint32_t size) {
    std::string text(data.begin(), data.begin() + std::min<size_t>(size, data.size()));
    const size_t zero = text.find('\0');
    return zero == std::string::npos ? text : text.substr(0, zero);
}

bool StoredPageMatches(winapi::HKEY key) {
    uint32_t type = 0, size = 256;
    std::vector<uint8_t> data(256);
    if (winapi::RegQueryValueEx(key, "", type, data, size) != winapi::ERROR_SUCCESS) return false;
    return core::EqualsFolded(BeforeZero(data, size), ScriptPagePath(), core::AnsiLowerTable());
}

bool StoredContextsMatch(winapi::HKEY key) {
    uint32_t type = 0, size = 256;
    std::vector<uint8_t> data(256);
    if (winapi::RegQueryValueEx(key, "contexts", type, data, size) != winapi::ERROR_SUCCESS)
        return false;
    return BeforeZero(data, size) == std::string(1, static_cast<char>(TextAndLinkContexts));
}

}  // namespace

std::string ProgramPath() {
    // The program file of this system carries no extension.
    return core::Core().ProgramFolder + "\\Tomeaudit";
}

std::string ScriptPagePath() {
    return core::Core().ProgramFolder + "\\" + ScriptPageName;
}

std::string ScriptPageText() {
    const std::string program = core::ReplaceAllCopy(ProgramPath(), "\\", "/");
    const std::string& br = Tome().LineBreak;
    return "<script language=\"JSCRIPT\">" + br +
           "var Txt=external.menuArguments.document.selection.createRange().text;" + br +
           "var ws = new ActiveXObject(\"WScript.Shell\");" + br + "ws.run(\"" + program +
           "\" + ' ' + Txt);" + br + "</SCRIPT>";
}

void WriteScriptPage() {
    if (core::FileExists(ScriptPagePath())) return;
    core::WriteWholeFile(ScriptPagePath(), ScriptPageText());
}

std::string UsageText() {
    return "Tomeaudit usage\r"
           "1. Press the button with the folder image\r"
           "2. In the \"Settings\" window, add the dirs to be searched using \"add\" button\r"
           "3. Close \"Settings\" window\r"
           "4. Close \"Tomeaudit\" window\r"
           "5. Start Tomeaudit with a word (\"Tomeaudit Pushkin\"): it lists the book files "
           "whose names hold that word";
}

std::string CommandLineWord(const std::vector<std::string>& arguments) {
    std::string word;
    for (const std::string& a : arguments) word += (word.empty() ? "" : " ") + a;
    return word;
}

bool ContextMenuNeedsRegistration() {
    winapi::HKEY key = 0;
    if (winapi::RegOpenKeyEx(winapi::HKEY_CURRENT_USER, ContextMenuKey, 0, key) !=
        winapi::ERROR_SUCCESS)
        return true;
    const bool right = StoredPageMatches(key) && StoredContextsMatch(key);
    winapi::RegCloseKey(key);
    return !right;
}

void RegisterContextMenu() {
    if (!ContextMenuNeedsRegistration()) return;
    winapi::HKEY key = 0;
    if (winapi::RegCreateKeyEx(winapi::HKEY_CURRENT_USER, ContextMenuKey, 0, key) !=
        winapi::ERROR_SUCCESS)
        return;
    const std::string page = ScriptPagePath();
    std::vector<uint8_t> text(page.begin(), page.end());
    text.push_back(0);
    winapi::RegSetValueEx(key, "", winapi::REG_SZ, text);
    winapi::RegSetValueEx(key, "contexts", winapi::REG_DWORD,
                          {static_cast<uint8_t>(TextAndLinkContexts), 0, 0, 0});
    winapi::RegCloseKey(key);
}

std::string InstanceName() {
    // Copies of the program in other folders keep their own settings: they
    // are other programs to each other.
    const size_t folder = std::hash<std::string>{}(core::Core().ProgramFolder);
    return std::string(SearchWindowCaption) + "-" + std::to_string(folder);
}

bool CloseRunningInstance() {
    std::string reply;
    return winapi::AskRunningInstance(InstanceName(), "close", CloseWaitMs, reply) &&
           reply == "closed";
}

}  // namespace tomeaudit
