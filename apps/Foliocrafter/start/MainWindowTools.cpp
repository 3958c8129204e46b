/*
 * Opens the tools asked for by the book view's keys, mostly with the main window as owner and
 * through the same static Show calls that the registered commands use. The object holds just a
 * reference to the window, so it must be destroyed before the window is; DetachWindow does this
 * after emptying the BookViewTools slot.
 */
#include "apps/Foliocrafter/start/MainWindowTools.h"

#include "apps/Foliocrafter/start/HelpBindings.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "convert/forms/SpellCheckF.h"
#include "core/BookSession.h"
#include "core/forms/InputSettingsF.h"
#include "corrector/ToolFloat.h"
#include "corrector/forms/FontsReaderF.h"
#include "fb2/forms/Fb2Description.h"
#include "mainwin/MenuCommands.h"
#include "mainwin/forms/Form1.h"
#include "notes/forms/BookMarksF.h"
#include "pictures/forms/ColorsF1.h"
#include "pictures/forms/InsertHTMLPicture.h"
#include "readview/ReadingServices.h"

namespace mainwin {

void MainWindowTools::ShowMainHelp() {
    mainwin::ShowMainHelp();
}

void MainWindowTools::ShowFindReplace() {
    cleaner::FindReplaceWbF::Show(&form_);
}

void MainWindowTools::ShowSpellCheck() {
    convert::SpellCheckF::Show(&form_);
}

void MainWindowTools::ShowBookMarks() {
    notes::BookMarksF::Show(&form_);
}

void MainWindowTools::ShowInsertPicture() {
    pictures::InsertHTMLPicture::ShowForInsert(&form_);
}

void MainWindowTools::ShowFontsReader() {
    corrector::FontsReaderF::Show(&form_);
}

void MainWindowTools::ShowColors() {
    pictures::ColorsF1::Show(&form_);
}

void MainWindowTools::ToggleScrollType() {
    readview::SwitchScrollType();
}

void MainWindowTools::ShowInputSettings() {
    core::ShowInputSettingsF(&form_, false);
}

void MainWindowTools::ShowCorrectorToolbar() {
    corrector::ShowCorrectorToolbar();
}

// A program that is not there is a command that is not available.
void MainWindowTools::StartCompanionProgram(const std::string& file) {
    // The qualified call is the free function, which reports by its result whether the program was
    // started.
    if (!mainwin::StartCompanionProgram(file)) CommandNotAvailable("Start");
}

void MainWindowTools::ShowMakerWindow(MakerKind kind) {
    // An export window can be launched only after its kind is registered during attach. Otherwise
    // the user is told the launcher's name and the session is not touched.
    if (!MakerWindowRegistered(kind)) return CommandNotAvailable(MakerLauncherName(kind));
    LaunchMakerWindow(kind, core::Session());
}

void MainWindowTools::ShowFf2Description() {
    fb2::Fb2Description::ShowFf2Description();
}

}  // namespace mainwin
