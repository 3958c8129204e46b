/*
 * Puts the policy tag into a page's text and holds a view to the page file it was given. Load
 * records the address, OnNavigating lets it through once and makes it the shown page, and after
 * that only fragment moves within that page pass. What is vetoed reaches onLink only if the noted
 * facts show a gesture and no redirect.
 */
#include "platform/webview/PagePolicy.h"

#include <wx/filename.h>

#include <cctype>
#include <utility>

#include "platform/webview/NavigationGestures.h"
#include "platform/webview/PageScripts.h"

namespace webview {

std::string WithBookPagePolicy(std::string_view page) {
    size_t at = 0;
    while (at < page.size() && std::isspace(static_cast<unsigned char>(page[at]))) ++at;
    static constexpr std::string_view Doctype = "<!doctype";
    // The size test keeps the loop from reading past the end of a short page.
    bool doctype = page.size() - at >= Doctype.size();
    for (size_t i = 0; doctype && i < Doctype.size(); ++i)
        doctype = std::tolower(static_cast<unsigned char>(page[at + i])) == Doctype[i];
    const size_t end = doctype ? page.find('>', at) : std::string_view::npos;
    // With no doctype, or an unclosed one, the rule goes first of all. In "<!DOCTYPE html><p>" the
    // bracket is at 14, so cut is 15.
    const size_t cut = end == std::string_view::npos ? 0 : end + 1;
    std::string out;
    out.reserve(page.size() + BookPagePolicy.size());
    out.append(page.substr(0, cut));
    out.append(BookPagePolicy);
    out.append(page.substr(cut));
    return out;
}

OutsidePageView::OutsidePageView(wxWebView* view,
                                 std::function<void(const std::string& url)> onLink)
    : view_(view), onLink_(std::move(onLink)) {
    RefusePageScripts(view_);
    WatchNavigationGestures();
    view_->Bind(wxEVT_WEBVIEW_NAVIGATING, &OutsidePageView::OnNavigating, this);
    view_->Bind(wxEVT_WEBVIEW_NEWWINDOW, &OutsidePageView::OnNewWindow, this);
}

void OutsidePageView::Load(const std::string& fsPath) {
    const wxString url = wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(fsPath)));
    // Set before LoadURL, because OnNavigating refuses an address that does not equal it.
    asked_ = url.utf8_string();
    view_->LoadURL(url);
}

std::string OutsidePageView::WithoutFragment(const std::string& url) {
    return url.substr(0, url.find('#'));
}

void OutsidePageView::OnNavigating(wxWebViewEvent& e) {
    const std::string url = e.GetURL().utf8_string();
    // The page asked for comes, once; within the shown page the view may
    // move (a link to a note of the page).
    if (e.GetTarget().empty() && !asked_.empty() && url == asked_) {
        shown_ = std::exchange(asked_, "");
        return;
    }
    const bool withinPage = e.GetTarget().empty() && !shown_.empty() &&
                            url.find('#') != std::string::npos &&
                            WithoutFragment(url) == WithoutFragment(shown_);
    if (withinPage) return;
    e.Veto();
    ++refused_;
    const NavigationFacts facts = NavigationBeingDecided(view_, url);
    if (facts.userGesture && !facts.redirect && onLink_) onLink_(url);
}

void OutsidePageView::OnNewWindow(wxWebViewEvent& e) {
    const std::string url = e.GetURL().utf8_string();
    if (NavigationBeingDecided(view_, url).userGesture && onLink_) onLink_(url);
}

}  // namespace webview
