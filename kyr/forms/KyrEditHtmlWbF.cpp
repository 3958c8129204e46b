/*
 * Loads the main document's selection into a separate editable document, shows that through a web
 * view surface and writes it back on request. Showing, refreshing and activating the window all
 * lead to LoadBlankFragmentPage, which replaces the work page; apply and colour then work on that
 * same document. The load and the apply share state_, so a load has to come first. A static
 * pointer, set by the constructor and cleared by the destructor, keeps it to one window, while the
 * font choice lives outside the window.
 */
#include "kyr/forms/KyrEditHtmlWbF.h"

#include <wx/choicdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "cleaner/forms/FindReplaceFragmentF.h"
#include "kyr/KyrState.h"
#include "platform/fonts/Fonts.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/winapi/CodePages.h"

namespace kyr {

namespace {

// Null while no editor exists. The pointer does not own the window.
KyrEditHtmlWbF*& SharedFragmentEditor() {
    static KyrEditHtmlWbF* form = nullptr;
    return form;
}

html::Document* MainViewDocument() {
    html::Browser* view = Kyr().Editor.View;
    return view ? view->GetDocument() : nullptr;
}

// Upper limit on the steps ShowFragmentCharacterCodes takes in search of a character.
constexpr int MostCodeMoves = 20;

}  // namespace

FragmentFontChoice& FragmentFont() {
    static FragmentFontChoice font;
    return font;
}

KyrEditHtmlWbF* KyrEditHtmlWbF::Instance() {
    return SharedFragmentEditor();
}

KyrEditHtmlWbF* KyrEditHtmlWbF::Show(wxWindow* owner, DocumentSource main,
                                     std::function<void()> bookChanged) {
    // An open window is reused and keeps its first owner, but its document source and callback are
    // replaced on every call, so an omitted callback clears the earlier one.
    KyrEditHtmlWbF* form =
        SharedFragmentEditor() ? SharedFragmentEditor() : new KyrEditHtmlWbF(owner);
    form->main_ = main ? std::move(main) : DocumentSource(MainViewDocument);
    form->bookChanged_ = std::move(bookChanged);
    // The static Show of this class hides the inherited one, hence the qualified call.
    form->wxFrame::Show();
    form->Raise();
    form->LoadBlankFragmentPage();
    return form;
}

KyrEditHtmlWbF::KyrEditHtmlWbF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " HTML Fragment Editor", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      editorDoc_(winapi::Utf8CodePage),
      state_(NewFragmentEditorState()) {
    SharedFragmentEditor() = this;
    auto* panel = new wxPanel(this);
    view_ = std::make_unique<webview::WebViewSurface>(panel);
    editorDoc_.SetSurface(view_.get());
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(view_->View(), 1, wxEXPAND);
    column->Add(MakeBottomRow(panel), 0, wxEXPAND | wxALL, FromDIP(4));
    panel->SetSizer(column);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizer(frame);
    // As wide as the bottom row needs, at least the opening width.
    const int rowWidth = column->GetMinSize().x + FromDIP(8);
    // With a column minimum of 700 pixels at 100% scaling the row needs 708 and the window opens
    // that wide; with 500 it needs 508 and the 640 wins.
    SetSize(wxSize(std::max(FromDIP(640), rowWidth), FromDIP(420)));
    // Narrower than it opened it may not be; lower it may.
    SetMinSize(wxSize(GetSize().x, FromDIP(200)));
    BindEvents();
}

KyrEditHtmlWbF::~KyrEditHtmlWbF() {
    // Members are destroyed in reverse order of declaration, so view_ goes before editorDoc_.
    // Detaching first keeps the document from holding a pointer to a surface that is gone.
    editorDoc_.SetSurface(nullptr);
    if (SharedFragmentEditor() == this) SharedFragmentEditor() = nullptr;
}

wxSizer* KyrEditHtmlWbF::MakeBottomRow(wxWindow* parent) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    ValidateSelectionB = new wxCheckBox(parent, wxID_ANY, "validate selection");
    ValidateSelectionB->SetValue(true);
    FindB = new wxButton(parent, wxID_ANY, "find");
    RefreshB = new wxButton(parent, wxID_ANY, "refresh");
    FontB = new wxButton(parent, wxID_ANY, "font");
    ColorB = new wxButton(parent, wxID_ANY, "color");
    ApplyB = new wxButton(parent, wxID_ANY, "apply");
    AsciiNumT = new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition,
                               wxSize(parent->FromDIP(80), -1), wxTE_READONLY);
    HexNumT = new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition,
                             wxSize(parent->FromDIP(80), -1), wxTE_READONLY);
    row->Add(ValidateSelectionB, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
    row->Add(new wxStaticText(parent, wxID_ANY, "ansi"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             FromDIP(2));
    row->Add(AsciiNumT, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
    row->Add(new wxStaticText(parent, wxID_ANY, "unicode"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             FromDIP(2));
    row->Add(HexNumT, 0, wxALIGN_CENTER_VERTICAL);
    row->AddStretchSpacer();
    for (wxButton* b : {FindB, RefreshB, FontB, ColorB, ApplyB})
        row->Add(b, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
    return row;
}

void KyrEditHtmlWbF::BindEvents() {
    ApplyB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ApplyFragmentToBook(); });
    RefreshB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LoadBlankFragmentPage(); });
    ColorB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ColourFragmentCode(); });
    FontB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFragmentEditorFont(); });
    FindB->Bind(wxEVT_BUTTON,
                [this](wxCommandEvent&) { cleaner::FindReplaceFragmentF::Show(this, *this); });
    // Each activation loads the main selection again, once the activation is over.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
        e.Skip();
        // Losing the activation needs no load, and an activation that arrives during a load must
        // not queue another.
        if (!e.GetActive() || loading_) return;
        // The window may be destroyed before the queued call runs; the weak reference is then null
        // and the call does nothing.
        wxWeakRef<KyrEditHtmlWbF> self(this);
        CallAfter([self] {
            if (self) self->LoadBlankFragmentPage();
        });
    });
    editorDoc_.On("click", [this](html::Event&) { ShowFragmentCharacterCodes(); });
}

void KyrEditHtmlWbF::LoadBlankFragmentPage() {
    // A request made while a load is running is dropped, not queued.
    if (loading_) return;
    loading_ = true;
    editorDoc_.Load(FragmentWorkPage(), winapi::Utf8CodePage);
    editorDoc_.SetDesignMode("On");
    // Without a main document the work page simply stays blank. The checkbox is read here, so a
    // changed tick takes effect at the next load.
    if (html::Document* main = main_ ? main_() : nullptr)
        LoadSelectionIntoFragmentEditor(*main, editorDoc_, state_, ValidateSelectionB->GetValue());
    // The font is set on the body element, which the load above replaced, so it has to be set
    // again each time.
    ApplyFragmentEditorFont();
    ShowEditor();
    loading_ = false;
}

void KyrEditHtmlWbF::ShowEditor() {
    wxWeakRef<KyrEditHtmlWbF> self(this);
    view_->ShowDocument(editorDoc_, "");
    if (self) ++loads_;
}

void KyrEditHtmlWbF::ApplyFragmentToBook() {
    view_->ProcessMessages();
    html::Document* main = main_ ? main_() : nullptr;
    if (!main) return;
    // The qualified name picks the free function; the plain one would find this member and its
    // empty parameter list. The callback runs only when that function returns true and a callback
    // was given.
    if (kyr::ApplyFragmentToBook(*main, editorDoc_, state_) && bookChanged_) bookChanged_();
}

void KyrEditHtmlWbF::ColourFragmentCode() {
    view_->ProcessMessages();
    html::Element* body = editorDoc_.Body();
    if (!body) return;
    // Colouring starts from the plain text, not the present markup, so colours from an earlier run
    // are not carried into the new one.
    const std::string text = html::CreateTextRange(&editorDoc_).Text();
    body->SetInnerHtml(ColourFragmentMarkup(text, state_.FragmentLineMarker));
    // The body's old content has just been replaced, so the selection made in it is dropped before
    // the view is synced.
    html::GetSelection(&editorDoc_).Empty();
    view_->SyncToView();
    editorDoc_.GetWindow().ScrollTo(0, 0);
}

void KyrEditHtmlWbF::ShowFragmentCharacterCodes() {
    html::TextRange r = html::GetSelection(&editorDoc_).CreateRange();
    if (!r.Doc()) return;
    // Only the start of the selection counts. The end then moves on one character at a time until
    // the range yields text: if two moves give nothing and the third gives "A", the loop stops
    // with "A". After 20 empty moves the text stays empty and is passed on like that.
    r.Collapse(true);
    std::string text;
    for (int i = 0; i < MostCodeMoves && text.empty(); ++i) {
        r.MoveEnd("character", 1);
        text = r.Text();
    }
    // The range's markup is compared as well, so that a non-breaking space is reported by its own
    // flag beside the text.
    const auto codes =
        FragmentCharacterCodes(text, r.HtmlText() == "&nbsp;", state_.FragmentLineMarker);
    AsciiNumT->SetValue(wxString::FromUTF8(codes.first));
    HexNumT->SetValue(wxString::FromUTF8(codes.second));
}

void KyrEditHtmlWbF::ChooseFragmentEditorFont() {
    wxArrayString faces;
    for (const std::string& f : fonts::FontFamilies()) faces.Add(wxString::FromUTF8(f));
    wxSingleChoiceDialog dialog(this, "font", "Change viewer font", faces);
    // The face in use is preselected if it is in the list; otherwise the dialog keeps its own
    // default.
    const int at = faces.Index(wxString::FromUTF8(FragmentFont().FaceName));
    if (at != wxNOT_FOUND) dialog.SetSelection(at);
    if (dialog.ShowModal() != wxID_OK) return;
    // The choice is stored in the shared font, so later loads take it up too.
    FragmentFont().FaceName = dialog.GetStringSelection().ToStdString(wxConvUTF8);
    ApplyFragmentEditorFont();
    view_->SyncToView();
}

void KyrEditHtmlWbF::ApplyFragmentEditorFont() {
    html::Element* body = editorDoc_.Body();
    if (!body) return;
    const FragmentFontChoice& f = FragmentFont();
    html::Style style = body->GetStyle();
    style.Set("font-family", f.FaceName);
    // A size of "12" becomes "12pt"; an empty size is passed on as an empty value, without the
    // unit.
    style.Set("font-size", f.Size.empty() ? "" : f.Size + "pt");
    style.Set("font-weight", f.Bold ? "bold" : "normal");
}

double KyrEditHtmlWbF::WindowTop() {
    // Pixels become twips here: at 15 twips per pixel, a window 100 pixels down the screen gives
    // 1500.
    return GetScreenPosition().y * Kyr().TwipsPerPixelY;
}

double KyrEditHtmlWbF::WindowLeft() {
    return GetScreenPosition().x * Kyr().TwipsPerPixelX;
}

double KyrEditHtmlWbF::ViewTop() {
    // Measured from the window's own top edge, not the screen's: a view at 130 in a window at 100
    // gives 30 pixels, or 450 twips at 15 per pixel.
    return (view_->View()->GetScreenPosition().y - GetScreenPosition().y) * Kyr().TwipsPerPixelY;
}

double KyrEditHtmlWbF::ViewLeft() {
    return (view_->View()->GetScreenPosition().x - GetScreenPosition().x) * Kyr().TwipsPerPixelX;
}

}  // namespace kyr
