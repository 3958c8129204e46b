/*
 * Routes the help buttons and viewer calls of the other folders to the shared HelpForm and WbF
 * windows. BindHelpWindows fills the slots and hooks with small static adapters and lambdas that
 * repack each caller's arguments into a HelpRequest or ViewerShow. RegisterHelpCommands offers the
 * same help by command name, and CloseHelpWindows ends both windows when the main window detaches.
 * Callers give sizes in twips in several places; these are turned into pixels here before the
 * request goes on.
 */
#include "apps/Foliocrafter/start/HelpBindings.h"

#include "apps/Foliocrafter/start/SpellCheckSurroundings.h"
#include "cleaner/CleanerWindow.h"
#include "convert/SpellCheck.h"
#include "core/SettingsDialog.h"
#include "corrector/FontWindow.h"
#include "devwriters/HiebookRun.h"
#include "devwriters/PsionRun.h"
#include "editops/Symbols.h"
#include "iliad/IliadOutput.h"
#include "mainwin/Commands.h"
#include "mainwin/MenuFunctions.h"
#include "navhelp/DiskSearch.h"
#include "navhelp/NavhelpHelp.h"
#include "navhelp/forms/HelpForm.h"
#include "navhelp/forms/LitHelpWindow.h"
#include "navhelp/forms/PairHelpWindow.h"
#include "navhelp/forms/WbF.h"
#include "rocket/RocketWindowRules.h"

namespace mainwin {
namespace {

using navhelp::HelpForm;
using navhelp::HelpRequest;

// The common help button: Russian page, English page, caption.
void ShowPairHelp(const std::string& russian, const std::string& english,
                  const std::string& caption) {
    // The braces build a HelpRequest from the three texts alone, so size and position keep the
    // request's defaults.
    HelpForm::ShowCurrentHelp({russian, english, caption});
}

void CloseHelp() {
    HelpForm::CloseHelpWindow();
}

// The font window's help button and its closing.
class FontWindowHelpPages final : public corrector::IFontWindowHelp {
  public:
    void ShowCurrentHelp(const std::string& russian, const std::string& english,
                         const std::string& caption) override {
        ShowPairHelp(russian, english, caption);
    }
    void CloseHelpWindow() override { CloseHelp(); }
};

// The adapters are static because the slots receive their addresses. The two writer hooks take
// ShowPairHelp itself, so its parameter list must stay in step with theirs.
void BindPairHelpButtons() {
    static SpellCheckSurroundings spellCheck;
    convert::SpellCheckSurroundings().Use(&spellCheck);
    static FontWindowHelpPages fontHelp;
    corrector::FontWindowHelp().Use(&fontHelp);
    static navhelp::PairHelpWindow help;
    core::HelpWindow().Use(&help);
    devwriters::HiebookHooks().ShowCurrentHelp = ShowPairHelp;
    devwriters::PsionHooks().ShowCurrentHelp = ShowPairHelp;
}

void BindExportHelp() {
    rocket::RocketHooks().ShowCurrentHelp = [](const std::string& russian,
                                               const std::string& english,
                                               const std::string& caption, float height) {
        HelpRequest r{russian, english, caption};
        // The height arrives in twips and true selects the vertical scale. Zero or a negative
        // height gives 0; the width is left at the request's default.
        r.Height = height > 0 ? navhelp::TwipsToPixels(height, true) : 0;
        HelpForm::ShowCurrentHelp(r);
    };
    static navhelp::LitHelpWindow litHelp;
    palmlit::LitHelpWindow().Use(&litHelp);
    iliad::IliadSlots().ShowCurrentHelp = [](const std::string& page, const std::string& caption) {
        // This caller has one page and no language pair, hence the other entry point; its two
        // numbers are passed on without twips conversion.
        HelpForm::ShowCurrentHelp0(page, caption, 600, 450);
    };
}

// The Book Cleaner window's font sizes come from the editor's tables, its
// pages and help from the viewer and the help window.
class CleanerTablesAndViewer final : public cleaner::ICleanerWindowWork {
  public:
    // The namespace is needed in these three font size methods, since the bare name would call the
    // method itself.
    std::string PointsToCssFontSize(double points) override {
        return editops::PointsToCssFontSize(points);
    }
    std::string CssFontSizeToPoints(const std::string& w) override {
        return editops::CssFontSizeToPoints(w);
    }
    std::string CssFontSizeToHtmlSize(const std::string& w) override {
        return editops::CssFontSizeToHtmlSize(w);
    }
    bool ShowFileInViewer(const std::string& path, const std::string& caption,
                          bool newWindow) override {
        navhelp::ViewerShow show{path, caption};
        show.SeparateWindow = newWindow;
        return navhelp::WbF::ShowFileInWb_NoLang(show, true);
    }
    void ShowQuickHelp(const std::string& title, const std::string& russian,
                       const std::string& english, float width, float height) override {
        // The title comes first in the parameters but last in the request, after the Russian and
        // English pages; swapping them would still compile, as all three are strings.
        HelpRequest r{russian, english, title};
        r.Width = navhelp::TwipsToPixels(width, false);
        r.Height = navhelp::TwipsToPixels(height, true);
        HelpForm::ShowCurrentHelp(r);
    }
};

void BindViewerCalls() {
    static CleanerTablesAndViewer cleanerWork;
    cleaner::CleanerWindowWork().Use(&cleanerWork);
    MenuHooks().ShowFileInWb0 = [](const ViewerRequest& r) {
        // The fields are filled by position, so this order must match that of ViewerShow: path,
        // title, width, height, left, top, new window.
        navhelp::ViewerShow show{r.Path, r.Title, r.Width, r.Height, r.Left, r.Top, r.NewWindow};
        return navhelp::WbF::ShowFileInWb0(show, r.Quiet);
    };
}

}  // namespace

void BindHelpWindows() {
    BindPairHelpButtons();
    BindExportHelp();
    BindViewerCalls();
}

// Shared by the MainHelp command and the book view's help key tool, so both open the same pages at
// the same size.
void ShowMainHelp() {
    const core::QuickHelp& pages = navhelp::NavhelpHelpOf(navhelp::NavhelpHelpWindow::MainHelp);
    HelpRequest r{pages.Russian, pages.English, pages.Caption};
    // A twip is 1/1440 inch: 9000 by 8000 twips is 6.25 by about 5.56 inches, or about 600 by 533
    // pixels at 96 dots per inch.
    r.Width = navhelp::TwipsToPixels(9000, false);
    r.Height = navhelp::TwipsToPixels(8000, true);
    HelpForm::ShowCurrentHelp(r);
}

// Called on each attach. The handlers capture no window and work from their arguments alone.
void RegisterHelpCommands() {
    RegisterCommand("MainHelp", [](const CommandArgs&) { ShowMainHelp(); });
    // The help buttons of the corrector and the notes windows: the Russian
    // and the English page, the caption, then width, height, left and top in
    // twips (0 keeps the window's).
    RegisterCommand("Show_CurrentHelp", [](const CommandArgs& a) {
        HelpRequest r{ArgText(a, 0), ArgText(a, 1), ArgText(a, 2)};
        // Turns argument i from twips to pixels, for example 1440 to 96 at 96 dots per inch. Zero
        // and negative values both become 0, so a negative left or top cannot be asked for. The
        // flag picks the scale: false for width and left, true for height and top.
        auto twips = [&a](size_t i, bool vertical) {
            const int n = ArgNumber(a, i);
            return n > 0 ? navhelp::TwipsToPixels(static_cast<float>(n), vertical) : 0;
        };
        r.Width = twips(3, false);
        r.Height = twips(4, true);
        r.Left = twips(5, false);
        r.Top = twips(6, true);
        HelpForm::ShowCurrentHelp(r);
    });
}

void CloseHelpWindows() {
    HelpForm::CloseHelpWindow();
    navhelp::WbF::CloseShared();
}

}  // namespace mainwin
