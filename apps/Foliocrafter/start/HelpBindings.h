#pragma once
// The help window and the document viewer behind the help buttons, help
// commands and viewer calls of every folder.
namespace mainwin {

// Binds the help and viewer slots of the folders below.
void BindHelpWindows();
// The main window's help (F1, the Help menu, the toolbar).
void ShowMainHelp();
// Its command ("MainHelp") and the help buttons' commands.
void RegisterHelpCommands();
// Closes the help window and the shared viewer with the main window.
void CloseHelpWindows();

}  // namespace mainwin
