#include "formshifter/forms/ShifterHelpForm.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include "core/Paths.h"
#include "core/forms/NarrowButton.h"
#include "formshifter/ShifterState.h"

namespace formshifter {
namespace {

ShifterHelpForm*& OpenHelp() {
    static ShifterHelpForm* window = nullptr;
    return window;
}

bool HelpInRussian() {
    return Shifter().Settings.HelpInRussian != 0;
}

}  // namespace

ShifterHelpForm* ShifterHelpForm::Show_CurrentHelp(const std::string& helpRusFile,
                                                   const std::string& helpEngFile,
                                                   const std::string& caption) {
    if (!OpenHelp()) OpenHelp() = new ShifterHelpForm;
    ShifterHelpForm* form = OpenHelp();
    form->rus_ = helpRusFile;
    form->eng_ = helpEngFile;
    form->current_ = HelpInRussian() ? helpRusFile : helpEngFile;
    form->Navigate();
    if (!caption.empty()) form->SetTitle(wxString::FromUTF8(caption));
    form->wxFrame::Show();
    form->Raise();
    return form;
}

ShifterHelpForm* ShifterHelpForm::Instance() {
    return OpenHelp();
}

ShifterHelpForm::ShifterHelpForm()
    : wxFrame(nullptr, wxID_ANY, " Formshifter \"Quick Help\"", wxDefaultPosition, wxDefaultSize) {
    lang = new core::NarrowButton(this, wxID_ANY, HelpInRussian() ? "english" : "russian");
    lang->SetToolTip("english/russian language switcher");
    HtmlHelp = wxWebView::New(this, wxID_ANY);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(lang, 0, wxALL, FromDIP(2));
    column->Add(HtmlHelp, 1, wxEXPAND);
    SetSizer(column);
    SetClientSize(FromDIP(wxSize(560, 420)));
    lang->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickLang(); });
    // Every page, the first or one reached by a link, at the second-smallest
    // text size.
    HtmlHelp->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent&) {
        HtmlHelp->SetZoomType(wxWEBVIEW_ZOOM_TYPE_TEXT);
        HtmlHelp->SetZoom(wxWEBVIEW_ZOOM_SMALL);
        ++pagesDone_;
    });
}

ShifterHelpForm::~ShifterHelpForm() {
    if (OpenHelp() == this) OpenHelp() = nullptr;
}

void ShifterHelpForm::Navigate() {
    HtmlHelp->LoadURL(wxFileName::FileNameToURL(wxFileName(core::ToFsPath(current_))));
}

void ShifterHelpForm::ClickLang() {
    const bool toRussian = !HelpInRussian();
    Shifter().Settings.HelpInRussian = toRussian ? -1 : 0;
    current_ = toRussian ? rus_ : eng_;
    lang->SetLabel(toRussian ? "english" : "russian");
    Navigate();
}

}  // namespace formshifter
