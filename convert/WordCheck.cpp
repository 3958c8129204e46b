/*
 * Finds out whether the word processor is there and new enough, and tells the user in one of two
 * message boxes. CheckWordVersion gets text and verdict from WordCheckMessage, which starts an
 * application, reads its version and quits it again. Missing, too old and suitable each have their
 * own message, and the code-page report follows each of them.
 */
#include "convert/WordCheck.h"

#include "convert/WordAutomation.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CodePageConversions.h"

namespace convert {
namespace {

// The check is "less than", so a model version of 9 passes and 8 gets the old-version message.
constexpr float SuitableVersion = 9;
const char* const CheckTitle = "System Checking";

std::string Installed(int32_t codePage) {
    return textlib::IsCodePageInstalled(codePage) ? "True" : "False";
}

std::string MissingMessage() {
    return core::Msg(
        "   MS Word IS NOT INSTALLED\r\nThe following options are not available "
        "without Word installation:\r\n\r\n1. doc и rtf file import and export\r\n"
        "2. \"keep original format\" option\r\n3. Spell Check\r\n\r\n"
        "   INSTALL Word 2000 OR HIGHER\r\n",
        "   MS Word НЕ ИНСТАЛЛИРОВАН\r\nБез установки Word не будут работать "
        "следующие опции:\r\n\r\n1. Импорт и экспорт doc и rtf файлов\r\n"
        "2. Опция \"keep original format\"\r\n3. Spell Check\r\n\r\n"
        "   УСТАНОВИТЕ Word 2000 ИЛИ ВЫШЕ\r\n");
}

std::string OldMessage(const std::string& version) {
    return core::Msg("   MS Word VERSION: ", "   Версия MS Word: ") + version + "\r\n" +
           core::Msg(
               "The following options are not available with this Word version:\r\n\r\n"
               "1. \"keep original format\" option\r\n2. MultiLanguage support for doc и "
               "rtf file import\r\n\r\n   INSTALL Word 2000 OR HIGHER\r\n",
               "С этой версией Word не будут работать следующие опции:\r\n\r\n"
               "1. Опция \"keep original format\"\r\n2. Многоязыковая поддержка при "
               "импорте doc и rtf файлов\r\n\r\n   УСТАНОВИТЕ Word 2000 ИЛИ ВЫШЕ\r\n");
}

std::string SuitableMessage(const std::string& version) {
    return core::Msg("MS Word version: ", "     Версия MS Word: ") + version + "\r\n" +
           core::Msg("       it is suitable", "          все в порядке") + "\r\n";
}

// Used for the two failure messages, whose numbered lists are laid out from the left edge.
void ShowLeftAligned(const std::string& message) {
    std::string title = CheckTitle;
    std::string button;
    core::MyMsgBox(message, title, button, "", "left", 0, 0, "", "", false, false, "");
}

}  // namespace

// The report begins with a line break and the messages end with one, which leaves an empty line
// between the two parts.
std::string ReportInstalledCodePages() {
    return core::Msg("\r\n  Languages installed\r\n\r\nCyrillic: ",
                     "\r\n   Установленные языки\r\n\r\nРусский: ") +
           Installed(1251) + "\r\n" + core::Msg("Western Europe: ", "Западно-европейские: ") +
           Installed(1252) + "\r\n" + core::Msg("Central Europe: ", "Восточно-европейские: ") +
           Installed(1250) + "\r\n\r\n" + core::Msg("   System CP: ", "   Системная CP: ") +
           std::to_string(winapi::AnsiCodePage);
}

std::string WordCheckMessage(bool& suitable) {
    const std::string report = ReportInstalledCodePages();
    // Cleared before the first return, so a true left in the caller's variable cannot outlive a
    // missing word processor.
    suitable = false;
    std::unique_ptr<office::Application> app = CreateWordApplication();
    if (!app) return MissingMessage() + report;
    // Both version values are taken into locals before Quit, because the messages are built after
    // the application has been told to end.
    const std::string version = app->Version();
    const float modelVersion = app->ModelVersion();
    app->Quit();
    if (modelVersion < SuitableVersion) return OldMessage(version) + report;
    suitable = true;
    return SuitableMessage(version) + report;
}

void CheckWordVersion() {
    bool suitable = false;
    const std::string message = WordCheckMessage(suitable);
    if (suitable)
        core::MsgInfo(message, CheckTitle);
    else
        ShowLeftAligned(message);
}

}  // namespace convert
