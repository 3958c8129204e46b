#include "mainwin/forms/DialogHosts.h"

#include <wx/app.h>
#include <wx/filedlg.h>

#include "core/Paths.h"

namespace mainwin {
namespace {

wxString U(const std::string& utf8) {
    return wxString::FromUTF8(utf8.c_str());
}

wxWindow* Owner() {
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

}  // namespace

FileDialogAnswer WxFileDialogHost::ShowFileDialog(const FileDialogRequest& request) {
    const long style = request.Save ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxFileDialog dialog(Owner(), U(request.Title), U(core::ToFsPath(request.InitialFolder)),
                        U(core::Utf8Text(request.FileName)), U(request.Filter), style);
    dialog.SetFilterIndex(0);
    FileDialogAnswer answer;
    if (dialog.ShowModal() != wxID_OK) return answer;
    answer.Path = core::FromFsPath(std::string(dialog.GetPath().utf8_str()));
    answer.FilterIndex = dialog.GetFilterIndex() + 1;
    return answer;
}

void InstallDialogHosts() {
    static WxFileDialogHost files;
    FileDialogs().Host = &files;
}

}  // namespace mainwin
