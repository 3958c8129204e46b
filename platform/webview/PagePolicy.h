#pragma once
// The one rule for the pages from outside that the views of the suite show
// (a book's, the components of a book file, a note of a book): what they
// hold comes from files and from the page itself and nothing from the
// network, no frame, object or plug-in loads, no script of the page runs
// and no form is sent. The engine holds a page to it from the rule's place
// in the page's head on; the program's own scripts, given to the view or
// run in a world of their own, are not bound by it.
//
// A plain view of such pages also goes nowhere by itself: OutsidePageView.
#include <wx/webview.h>

#include <functional>
#include <string>
#include <string_view>

namespace webview {

// The rule as the head of a page states it.
inline constexpr std::string_view BookPagePolicy =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "img-src file: data: blob:; media-src file: data:; style-src file: 'unsafe-inline'; "
    "font-src file: data:; script-src 'none'; form-action 'none'\">";

// The page with the rule before all it holds: after its document type,
// which must stay first for the engine to lay the page out by it.
std::string WithBookPagePolicy(std::string_view page);

// A plain view of pages from outside: it runs none of their scripts, loads
// the page files the program gives it and goes nowhere else by itself (not
// where a page's refresh, form, frame or new window would send it). A link
// a person clicks, to another place than the shown page, goes to `onLink`,
// which the view does not follow itself.
class OutsidePageView {
  public:
    OutsidePageView(wxWebView* view, std::function<void(const std::string& url)> onLink);
    OutsidePageView(const OutsidePageView&) = delete;
    OutsidePageView& operator=(const OutsidePageView&) = delete;
    // Shows the page file (a file-system path), which holds the rule.
    void Load(const std::string& fsPath);
    // The navigations refused so far.
    int Refused() const { return refused_; }

  private:
    void OnNavigating(wxWebViewEvent& e);
    void OnNewWindow(wxWebViewEvent& e);
    // The address without its fragment.
    static std::string WithoutFragment(const std::string& url);
    wxWebView* view_;
    std::function<void(const std::string&)> onLink_;
    // The page the program asked for, until the view navigates to it, and
    // the page shown.
    std::string asked_, shown_;
    int refused_ = 0;
};

}  // namespace webview
