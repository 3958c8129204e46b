/*
 * Answers the program's requests for files, an archive's book list and a password with modal wx
 * dialogs, converting text and paths on the way in and out. InstallDialogHosts must run before
 * those requests can reach these hosts.
 */
#include "mainwin/forms/DialogHosts.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/textdlg.h>

#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/forms/WxText.h"
#include "mainwin/forms/UnRarF.h"

namespace mainwin {
namespace {

wxWindow* Owner() {
    // Null before the application object exists; a dialog then opens without a parent.
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

}  // namespace

FileDialogAnswer WxFileDialogHost::ShowFileDialog(const FileDialogRequest& request) {
    const long style = request.Save ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxFileDialog dialog(Owner(), core::Utf8ToWx(request.Title),
                        core::Utf8ToWx(core::ToFsPath(request.InitialFolder)),
                        core::Utf8ToWx(core::Utf8Text(request.FileName)),
                        core::Utf8ToWx(request.Filter), style);
    dialog.SetFilterIndex(0);
    FileDialogAnswer answer;
    // A cancelled dialog returns the answer as constructed, with no path filled in.
    if (dialog.ShowModal() != wxID_OK) return answer;
    answer.Path = core::FromFsPath(std::string(dialog.GetPath().utf8_str()));
    // wx counts filters from 0 and the answer from 1: the first filter gives 1.
    answer.FilterIndex = dialog.GetFilterIndex() + 1;
    return answer;
}

void WxArchiveInputHost::ShowBookList(UnRarFLogic& list) {
    UnRarF window(Owner(), list);
    window.ShowModal();
}

std::string WxArchiveInputHost::AskPassword(const std::string& prompt) {
    wxPasswordEntryDialog box(Owner(), core::Utf8ToWx(prompt),
                              core::Utf8ToWx(core::DefaultMsgBoxTitle()));
    // Cancelling gives the same "" as confirming an empty box.
    if (box.ShowModal() != wxID_OK) return "";
    return core::AnsiText(std::string(box.GetValue().utf8_str()));
}

void InstallDialogHosts() {
    // Static, because only their addresses are stored and they must outlast this call.
    static WxFileDialogHost files;
    static WxArchiveInputHost archives;
    FileDialogs().Host = &files;
    ArchiveInput().Host = &archives;
}

}  // namespace mainwin
