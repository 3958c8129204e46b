/*
 * Drives the web view panes of the help windows: scripts sent through AskPane read a page or
 * install mouse handlers in it, and the handlers post short strings back under the PaneMessages
 * name. They live in the loaded page, so the Watch functions must run again after a load, and
 * PreparePane must have registered the name they post to. ContentsDrop lays the contents over the
 * page and turns posted strings into a chosen entry id. HelpFindBox works apart from this, through
 * the view's own find.
 */
#include "navhelp/forms/HelpPanes.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uri.h>

#include <algorithm>

#include "core/Paths.h"
#include "core/forms/WxListControls.h"
#include "platform/webview/WebViewSurface.h"

namespace navhelp {
namespace {

constexpr int PaneAnswerMs = 10000;

// Keeps empty parts: "a,,b" split at ',' gives "a", "" and "b". ReadPageAnchors needs this, as an
// anchor may lack a name or an id.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

std::string AskPane(wxWebView* view, const std::string& script) {
    std::string answer;
    if (!webview::RunViewScript(view, script, &answer, PaneAnswerMs)) return "";
    return answer;
}

std::vector<PageAnchor> ReadPageAnchors(wxWebView* view) {
    // Fields and anchors are parted by control characters no page text holds.
    const std::string answer =
        AskPane(view,
                "(function(){var r=[],a=document.anchors;for(var i=0;i<a.length;i++)"
                "r.push([a[i].name||'',a[i].id||'',a[i].innerText||''].join('\\x1f'));"
                "return '+'+r.join('\\x1e');})()");
    std::vector<PageAnchor> anchors;
    // A page without anchors answers just "+" and ends here; splitting it would give one blank
    // anchor. Even a blank anchor brings two field separators, so it passes the size test.
    if (answer.size() < 2 || answer[0] != '+') return anchors;
    for (const std::string& row : SplitAt(answer.substr(1), '\x1e')) {
        std::vector<std::string> f = SplitAt(row, '\x1f');
        f.resize(3);
        anchors.push_back({f[0], f[1], f[2]});
    }
    return anchors;
}

// SizeBoxLevel gives -1 for a text that is no size name, and the pane then keeps its size. Other
// levels are cast straight to wxWebViewZoom, whose values run from 0 (tiny) to 4 (largest).
void SetPaneTextSize(wxWebView* view, int level) {
    if (level < 0 || level > 4) return;
    view->SetZoomType(wxWEBVIEW_ZOOM_TYPE_TEXT);
    view->SetZoom(static_cast<wxWebViewZoom>(level));
}

void PreparePane(wxWebView* view) {
    view->EnableContextMenu(false);
    view->AddScriptMessageHandler(PaneMessages);
}

// The handlers climb from the element under the pointer to the nearest DIV. A release outside a
// DIV still posts "entry:" with an empty id, which ChosenEntry reports as a choice.
void WatchContentsEntries(wxWebView* view) {
    AskPane(view,
            "(function(){function entry(e){var n=e.target;while(n&&n.nodeName!='DIV')"
            "n=n.parentNode;return n;}"
            "document.onmouseover=function(e){var d=entry(e),s=getSelection();"
            "s.removeAllRanges();if(d){var r=document.createRange();r.selectNodeContents(d);"
            "s.addRange(r);}};"
            "document.onmouseup=function(e){var d=entry(e);"
            "window.webkit.messageHandlers.fchelp.postMessage('entry:'+(d?d.id:''));};"
            "return '1';})()");
}

void WatchPagePresses(wxWebView* view) {
    AskPane(view,
            "(function(){document.addEventListener('mousedown',function(){"
            "window.webkit.messageHandlers.fchelp.postMessage('down');});return '1';})()");
}

void WatchWebLinks(wxWebView* view) {
    AskPane(view,
            "(function(){document.addEventListener('click',function(e){var n=e.target;"
            "while(n&&n.nodeName!='A')n=n.parentNode;var h=n&&n.getAttribute('href');"
            "if(h&&(h.indexOf('http://')==0||h.indexOf('ftp://')==0)){e.preventDefault();"
            "window.webkit.messageHandlers.fchelp.postMessage('web:'+h);}},true);"
            "return '1';})()");
}

int PaneLineHeight(wxWindow* beside) {
    // The engine's view cuts its line below about 36 pixels.
    return std::max(beside->GetBestSize().y, 36);
}

// Adds 5 pixels to the scroll height and caps the sum: with a limit of 395, a height of 120 gives
// 125 and 600 gives 395. No answer, or one that is no number, counts as 0; Toggle then applies its
// own minimum.
int ContentsHeight(wxWebView* contents, int limit) {
    const std::string answer = AskPane(contents, "String(document.body.scrollHeight)");
    int height = 0;
    try {
        height = answer.empty() ? 0 : std::stoi(answer);
    } catch (...) {
        height = 0;
    }
    return std::min(height + 5, limit);
}

std::string PathOfUrl(const wxString& url) {
    if (!url.StartsWith("file://")) return "";
    const wxString path = wxURI::Unescape(url.Mid(7).BeforeFirst('#'));
    return core::FromFsPath(path.utf8_string());
}

void FillSizeBox(wxComboBox* box) {
    core::WxComboList sizes(box);
    // A stored level outside 0 to 4 shows the first name, where at() would otherwise throw.
    const int level = Help().HelpTextSizeLevel;
    core::FillComboFromArray(sizes, TextSizeNames(),
                             TextSizeNames().at(level >= 0 && level < 5 ? level : 0));
}

int SizeBoxLevel(wxComboBox* box) {
    return TextSizeLevel(box->GetValue().utf8_string());
}

wxWebView* MakeTitlePane(wxWindow* parent, wxWindow* beside) {
    wxWebView* title = wxWebView::New(parent, wxID_ANY);
    PreparePane(title);
    title->Hide();
    title->SetMinSize(wxSize(-1, PaneLineHeight(beside)));
    title->Bind(wxEVT_WEBVIEW_LOADED, [title](wxWebViewEvent&) { SetPaneTextSize(title, 1); });
    return title;
}

ContentsDrop::ContentsDrop(wxWebView* contents, wxWebView* title, wxWebView* page,
                           wxComboBox* sizeBox)
    : contents_(contents), title_(title), page_(page), sizeBox_(sizeBox) {
    contents_->Hide();
    // Without the veto, a link followed in the contents would replace them with its target.
    contents_->Bind(wxEVT_WEBVIEW_NAVIGATING, [](wxWebViewEvent& e) {
        if (e.GetURL().Lower().Find("conthelp.htm") == wxNOT_FOUND) e.Veto();
    });
    contents_->Bind(wxEVT_WEBVIEW_LOADED, &ContentsDrop::OnLoaded, this);
}

ContentsDrop::~ContentsDrop() {
    contents_->Unbind(wxEVT_WEBVIEW_LOADED, &ContentsDrop::OnLoaded, this);
}

void ContentsDrop::OnLoaded(wxWebViewEvent&) {
    ++loads_;
    SetPaneTextSize(contents_, SizeBoxLevel(sizeBox_));
    // Last: the window that owns this may be gone when the script returns.
    WatchContentsEntries(contents_);
}

void ContentsDrop::Toggle() {
    if (shown_) {
        Hide();
        return;
    }
    // GetRect is relative to the parent, so the three panes must be siblings for these positions
    // to fit. Left edge and width come from the title, top and height limit from the page.
    const wxRect title = title_->GetRect();
    const wxRect page = page_->GetRect();
    const int height = ContentsHeight(contents_, page.height - contents_->FromDIP(5));
    contents_->SetSize(title.x, page.y, title.width, std::max(height, contents_->FromDIP(20)));
    contents_->Show();
    contents_->Raise();
    shown_ = true;
}

void ContentsDrop::Hide() {
    contents_->Hide();
    shown_ = false;
}

bool ContentsDrop::ChosenEntry(const std::string& message, std::string& id) {
    // A press in the page closes the contents but is no choice, so it goes on to return false with
    // id untouched. "entry:a3" sets id to "a3".
    if (message == "down") Hide();
    if (message.rfind("entry:", 0) != 0) return false;
    Hide();
    id = message.substr(6);
    return true;
}

void HelpFindBox::Open(wxWindow* owner, wxWebView* page, HelpFindBox*& box) {
    if (!box) box = new HelpFindBox(owner, page);
    box->Show();
    box->Raise();
}

HelpFindBox::HelpFindBox(wxWindow* owner, wxWebView* page)
    : wxDialog(owner, wxID_ANY, "find", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP),
      page_(page) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    text_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, FromDIP(wxSize(180, -1)),
                           wxTE_PROCESS_ENTER);
    auto* next = new wxButton(this, wxID_ANY, "find next");
    row->Add(text_, 1, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(6));
    row->Add(next, 0, wxALL, FromDIP(6));
    SetSizerAndFit(row);
    text_->Bind(wxEVT_TEXT_ENTER, &HelpFindBox::OnFind, this);
    next->Bind(wxEVT_BUTTON, &HelpFindBox::OnFind, this);
}

long HelpFindBox::Find(const std::string& text) {
    text_->ChangeValue(wxString::FromUTF8(text));
    return page_->Find(wxString::FromUTF8(text), wxWEBVIEW_FIND_WRAP);
}

void HelpFindBox::OnFind(wxCommandEvent&) {
    page_->Find(text_->GetValue(), wxWEBVIEW_FIND_WRAP);
}

}  // namespace navhelp
