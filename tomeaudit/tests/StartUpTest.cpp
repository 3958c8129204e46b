#include <gtest/gtest.h>

#include <algorithm>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "platform/winapi/Registry.h"
#include "tomeaudit/StartUp.h"
#include "tomeaudit/TomeauditState.h"

using namespace tomeaudit;

namespace {

class TomeauditStartUp : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    void SetUp() override {
        ResetTome();
        InitGlobals();
    }
    void TearDown() override { ResetTome(); }

    std::vector<uint8_t> Value(const std::string& name) {
        winapi::HKEY key = 0;
        if (winapi::RegOpenKeyEx(winapi::HKEY_CURRENT_USER, ContextMenuKey, 0, key) != 0) return {};
        uint32_t type = 0, size = 256;
        std::vector<uint8_t> data(256);
        const bool ok = winapi::RegQueryValueEx(key, name, type, data, size) == 0;
        winapi::RegCloseKey(key);
        if (!ok) return {};
        data.resize(size);
        return data;
    }
    void SetValue(const std::string& name, uint32_t type, const std::vector<uint8_t>& data) {
        winapi::HKEY key = 0;
        ASSERT_EQ(winapi::RegCreateKeyEx(winapi::HKEY_CURRENT_USER, ContextMenuKey, 0, key), 0);
        winapi::RegSetValueEx(key, name, type, data);
        winapi::RegCloseKey(key);
    }
};

TEST_F(TomeauditStartUp, TheScriptPageIsWrittenOnlyWhenMissing) {
    WriteScriptPage();
    const std::string page = core::ReadWholeFile(ScriptPagePath());
    const std::string program = core::ReplaceAllCopy(ProgramPath(), "\\", "/");
    EXPECT_EQ(page,
              "<script language=\"JSCRIPT\">\r\n"
              "var Txt=external.menuArguments.document.selection.createRange().text;\r\n"
              "var ws = new ActiveXObject(\"WScript.Shell\");\r\n"
              "ws.run(\"" +
                  program +
                  "\" + ' ' + Txt);\r\n"
                  "</SCRIPT>");
    EXPECT_EQ(program.find('\\'), std::string::npos);

    ASSERT_TRUE(core::WriteWholeFile(ScriptPagePath(), "mine"));
    WriteScriptPage();
    EXPECT_EQ(core::ReadWholeFile(ScriptPagePath()), "mine");
}

TEST_F(TomeauditStartUp, UsageTextAndCommandLineWord) {
    const std::string usage = UsageText();
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\r'), 5);
    EXPECT_EQ(usage.find('\n'), std::string::npos);
    EXPECT_EQ(usage.substr(0, 16), "Tomeaudit usage\r");
    EXPECT_EQ(CommandLineWord({"John", "Smith"}), "John Smith");
    EXPECT_EQ(CommandLineWord({}), "");
    // The arguments come as UTF-8; the search works on byte strings.
    EXPECT_EQ(CommandLineWord({"Пушкин", "А."}), "Пушкин А.");
    // A letter the ANSI code page lacks stays a letter, never a "?" wildcard.
    EXPECT_EQ(CommandLineWord({"ksi\u0119ga", "\u0105\u0119"}), "ksi\u0119ga \u0105\u0119");
    // The last step says what the program does with a word; it names no
    // browser the user may not have.
    const std::string last = usage.substr(usage.rfind('\r') + 1);
    EXPECT_EQ(last.rfind("5. Start Tomeaudit with a word", 0), 0u) << last;
}

TEST_F(TomeauditStartUp, TheContextMenuKeyIsWrittenWhenMissingOrWrong) {
    const std::string page = ScriptPagePath();
    const std::vector<uint8_t> contexts = {0x30, 0, 0, 0};
    EXPECT_TRUE(ContextMenuNeedsRegistration());
    RegisterContextMenu();
    std::vector<uint8_t> stored = Value("");
    EXPECT_EQ(std::string(stored.begin(), stored.end()).c_str(), page);
    EXPECT_EQ(Value("contexts"), contexts);
    EXPECT_FALSE(ContextMenuNeedsRegistration());

    // Another letter case of the page path counts as the same.
    const std::string upper = core::UpperAscii(page);
    SetValue("", winapi::REG_SZ, std::vector<uint8_t>(upper.begin(), upper.end()));
    EXPECT_FALSE(ContextMenuNeedsRegistration());

    // Contexts set to 0x10, or missing: written again.
    SetValue("contexts", winapi::REG_DWORD, {0x10, 0, 0, 0});
    EXPECT_TRUE(ContextMenuNeedsRegistration());
    RegisterContextMenu();
    EXPECT_EQ(Value("contexts"), contexts);
    winapi::HKEY key = 0;
    winapi::RegOpenKeyEx(winapi::HKEY_CURRENT_USER, ContextMenuKey, 0, key);
    winapi::RegDeleteValue(key, "contexts");
    winapi::RegCloseKey(key);
    EXPECT_TRUE(ContextMenuNeedsRegistration());
    RegisterContextMenu();
    EXPECT_FALSE(ContextMenuNeedsRegistration());

    // A page elsewhere (the program moved) is written anew.
    SetValue("", winapi::REG_SZ, {'x', 0});
    RegisterContextMenu();
    stored = Value("");
    EXPECT_EQ(std::string(stored.begin(), stored.end()).c_str(), page);
}

}  // namespace
