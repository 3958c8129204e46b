/*
 * Shows a schema file in a web view inside a single reusable window. ShowShemaInWB creates the
 * window if needed, then sizes, raises and titles it before loading the page; the constructor and
 * destructor keep the shared pointer in step with the window's life.
 */
#include "kyr/forms/SchemaViewerF.h"

#include <wx/filename.h>
#include <wx/sizer.h>

#include "core/FileOperations.h"
#include "core/Paths.h"

namespace kyr {

namespace {

SchemaViewerF*& SharedSchemaViewer() {
    static SchemaViewerF* form = nullptr;
    return form;
}

const wxSize SchemaViewerSize(600, 450);

}  // namespace

SchemaViewerF* SchemaViewerF::Instance() {
    return SharedSchemaViewer();
}

SchemaViewerF* SchemaViewerF::ShowShemaInWB(wxWindow* owner, const std::string& path) {
    // Checked before any window is made, so a bad path leaves an open viewer as it was.
    if (path.empty() || !core::FileExists(path)) return nullptr;
    SchemaViewerF* form = SharedSchemaViewer();
    if (!form) form = new SchemaViewerF(owner);
    // Runs on reuse too, so a size the user gave the window is reset.
    form->SetSize(form->FromDIP(SchemaViewerSize));
    form->Show();
    form->Raise();
    form->SetTitle(wxString::FromUTF8(" Kyr Schema Viewer: " +
                                      core::Utf8Text(core::FileOperation(core::FaFileName, path))));
    form->shownPath_ = path;
    // The program path is turned into a file-system path before the file URL is built from it.
    const wxString fsPath = wxString::FromUTF8(core::ToFsPath(path));
    form->ShWb->LoadURL(wxFileName::FileNameToURL(wxFileName(fsPath)));
    return form;
}

SchemaViewerF::SchemaViewerF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    SharedSchemaViewer() = this;
    ShWb = wxWebView::New(this, wxID_ANY);
    ShWb->EnableContextMenu(false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(ShWb, 1, wxEXPAND);
    SetSizer(sizer);
}

SchemaViewerF::~SchemaViewerF() {
    if (SharedSchemaViewer() == this) SharedSchemaViewer() = nullptr;
}

}  // namespace kyr
