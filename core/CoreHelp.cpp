/*
 * Describes the quick help of the settings dialog: its help pages, its title and the captions it
 * covers. The table is built once, at the first call of CoreHelpTable. It is handed to
 * ListQuickHelpAtStart during static initialisation, and CoreHelpOf reads rows from it.
 */
#include "core/CoreHelp.h"

#include "core/CoreMessages.h"
#include "core/SettingsDialog.h"

namespace core {
namespace {

// The dialog's frames, its key-word block, every bound control with a
// caption and its buttons.
std::vector<std::string> SettingsCaptions() {
    std::vector<std::string> captions;
    for (WinText t : {WinText::InputFileSettings, WinText::OutputFileSettings, WinText::VuviderBook,
                      WinText::EditorSettings, WinText::ProgramSettings, WinText::KeyWords,
                      WinText::Add, WinText::Remove, WinText::Clear, WinText::Default})
        captions.push_back(WinCaption(t));
    // Hidden controls and empty captions are skipped. The test reads the first character, so
    // Caption must not be null.
    for (const SettingsControlInfo& c : SettingsDialogControls())
        if (c.Frame != SettingsFrame::Hidden && *c.Caption) captions.push_back(c.Caption);
    for (WinText t : {WinText::SetColors, WinText::SetPath, WinText::SetIcons, WinText::SystemCheck,
                      WinText::Done, WinText::Cancel, WinText::ReloadFile, WinText::Help})
        captions.push_back(WinCaption(t));
    return captions;
}

const std::vector<QuickHelp>& CoreHelpTable() {
    static const std::vector<QuickHelp> table = {
        {"InputSettingsF", "CrafterSettingsHelpRus.htm", "CrafterSettingsHelpEng.htm",
         "Settings \"Quick Help\"", SettingsCaptions()},
    };
    return table;
}

// Exists for the call in its initialiser; nothing reads the value.
[[maybe_unused]] const bool CoreHelpListed = ListQuickHelpAtStart("core", &CoreHelpTable);

}  // namespace

const QuickHelp& CoreHelpOf(CoreHelpWindow window) {
    // The window's value is the row index, so the rows must follow the order of CoreHelpWindow and
    // each window needs one.
    return CoreHelpTable()[static_cast<size_t>(window)];
}

}  // namespace core
