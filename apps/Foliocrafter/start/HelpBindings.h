#pragma once
// The help window and the document viewer behind the help buttons, help
// commands and viewer calls of every folder.
namespace mainwin {

// Binds the help and viewer slots of the folders below.
void BindHelpWindows();
// The main window's help command ("MainHelp": F1, the Help menu, the toolbar).
void RegisterHelpCommands();
// Closes the help window and the shared viewer with the main window.
void CloseHelpWindows();

}  // namespace mainwin
