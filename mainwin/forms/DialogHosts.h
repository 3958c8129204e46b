#pragma once
// The toolkit's side of the main window's dialog seams: the system file
// dialogs of Open and "Save book as", the archive input's book list and
// password box, and the pointer's place. Tests answer the same seams without windows.
#include "mainwin/ArchiveInput.h"
#include "mainwin/FileDialogs.h"

namespace mainwin {

class WxFileDialogHost : public IFileDialogHost {
  public:
    FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) override;
};

class WxArchiveInputHost : public IArchiveInputHost {
  public:
    void ShowBookList(UnRarFLogic& list) override;
    std::string AskPassword(const std::string& prompt) override;
};

// Makes the hosts the program's.
void InstallDialogHosts();

}  // namespace mainwin
