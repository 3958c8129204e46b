#include "mainwin/forms/DialogHosts.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/textdlg.h>

#include "core/MsgBox.h"
#include "core/Paths.h"
#include "mainwin/forms/UnRarF.h"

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

void WxArchiveInputHost::ShowBookList(UnRarFLogic& list) {
    UnRarF window(Owner(), list);
    window.ShowModal();
}

std::string WxArchiveInputHost::AskText(const std::string& prompt) {
    wxTextEntryDialog box(Owner(), U(prompt), U(core::DefaultMsgBoxTitle()));
    if (box.ShowModal() != wxID_OK) return "";
    return core::AnsiText(std::string(box.GetValue().utf8_str()));
}

bool WxPointerHost::GetCursorPos(winapi::ScreenPoint& point) {
    const wxPoint p = wxGetMousePosition();
    point = {p.x, p.y};
    return true;
}

bool WxPointerHost::SetCursorPos(const winapi::ScreenPoint& point) {
    wxWindow* top = Owner();
    if (!top) return false;
    const wxPoint p = top->ScreenToClient(wxPoint(point.X, point.Y));
    top->WarpPointer(p.x, p.y);
    return true;
}

void InstallDialogHosts() {
    static WxFileDialogHost files;
    static WxArchiveInputHost archives;
    static WxPointerHost pointer;
    winapi::SetPointerHost(&pointer);
    FileDialogs().Host = &files;
    ArchiveInput().Host = &archives;
}

}  // namespace mainwin
