#pragma once
// The picture dialog's side of a dropped picture and of a double click on one.
#include "editops/EditopsHooks.h"

class wxWindow;

namespace pictures {

class PictureDialogWork final : public editops::IPictureDialogWork {
  public:
    // The main window the dialog opens over.
    wxWindow* Owner = nullptr;
    bool PreparePictureForInsert(std::string& path, bool toBook) override;
    void PictureEditDblClick() override;
};

}  // namespace pictures
