#pragma once
// The toolkit's side of the main window's dialog seams: the system file
// dialogs of Open and "Save book as". Tests answer the same seams without
// windows.
#include "mainwin/FileDialogs.h"

namespace mainwin {

class WxFileDialogHost : public IFileDialogHost {
  public:
    FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) override;
};

// Makes the hosts the program's.
void InstallDialogHosts();

}  // namespace mainwin
