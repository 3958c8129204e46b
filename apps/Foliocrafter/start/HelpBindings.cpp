#include "apps/Foliocrafter/start/HelpBindings.h"

#include "cleaner/CleanerWindow.h"
#include "convert/SpellCheck.h"
#include "core/SettingsDialog.h"
#include "corrector/FontWindow.h"
#include "devwriters/HiebookRun.h"
#include "devwriters/PsionRun.h"
#include "iliad/IliadOutput.h"
#include "mainwin/Commands.h"
#include "mainwin/MenuFunctions.h"
#include "multibook/MultiBookHooks.h"
#include "navhelp/DiskSearch.h"
#include "navhelp/NavhelpHelp.h"
#include "navhelp/forms/HelpForm.h"
#include "navhelp/forms/PairHelpWindow.h"
#include "navhelp/forms/WbF.h"
#include "palmlit/LitWindow.h"
#include "palmlit/PalmFontList.h"
#include "rocket/RocketWindowRules.h"

namespace mainwin {
namespace {

using navhelp::HelpForm;
using navhelp::HelpRequest;

// The common help button: Russian page, English page, caption.
void ShowPairHelp(const std::string& russian, const std::string& english,
                  const std::string& caption) {
    HelpForm::ShowCurrentHelp({russian, english, caption});
}

void CloseHelp() {
    HelpForm::CloseHelpWindow();
}

void BindPairHelpButtons() {
    static navhelp::PairHelpWindow help;
    core::HelpWindow().Use(&help);
    convert::SpellCheckHooks().ShowCurrentHelp = ShowPairHelp;
    convert::SpellCheckHooks().CloseHelpWindow = CloseHelp;
    corrector::FontWindowHooks().ShowCurrentHelp = ShowPairHelp;
    corrector::FontWindowHooks().CloseHelpWindow = CloseHelp;
    devwriters::HiebookHooks().ShowCurrentHelp = ShowPairHelp;
    devwriters::PsionHooks().ShowCurrentHelp = ShowPairHelp;
    palmlit::PalmServices().ShowCurrentHelp = ShowPairHelp;
    multibook::MultiBookHooks().ShowCurrentHelp = ShowPairHelp;
}

void BindExportHelp() {
    rocket::RocketHooks().ShowCurrentHelp = [](const std::string& russian,
                                               const std::string& english,
                                               const std::string& caption, float height) {
        HelpRequest r{russian, english, caption};
        r.Height = height > 0 ? navhelp::TwipsToPixels(height, true) : 0;
        HelpForm::ShowCurrentHelp(r);
    };
    palmlit::LitWindowHooks().ShowCurrentHelp = [](const std::string& caption,
                                                   const std::string& page) {
        const navhelp::HelpPair pair = navhelp::PairOfPage(page);
        HelpForm::ShowCurrentHelp({pair.Russian, pair.English, caption});
    };
    palmlit::LitWindowHooks().CloseHelpWindow = CloseHelp;
    iliad::IliadSlots().ShowCurrentHelp = [](const std::string& page, const std::string& caption) {
        HelpForm::ShowCurrentHelp0(page, caption, 600, 450);
    };
}

void BindViewerCalls() {
    cleaner::WindowHooks().ShowQuickHelp = [](const std::string& title, const std::string& russian,
                                              const std::string& english, float width,
                                              float height) {
        HelpRequest r{russian, english, title};
        r.Width = navhelp::TwipsToPixels(width, false);
        r.Height = navhelp::TwipsToPixels(height, true);
        HelpForm::ShowCurrentHelp(r);
    };
    cleaner::WindowHooks().ShowFileInViewer = [](const std::string& path,
                                                 const std::string& caption, bool newWindow) {
        navhelp::ViewerShow show{path, caption};
        show.SeparateWindow = newWindow;
        return navhelp::WbF::ShowFileInWb_NoLang(show, true);
    };
    MenuHooks().ShowFileInWb0 = [](const ViewerRequest& r) {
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

void RegisterHelpCommands() {
    RegisterCommand("MainHelp", [](const CommandArgs&) {
        const core::QuickHelp& pages = navhelp::NavhelpHelpOf(navhelp::NavhelpHelpWindow::MainHelp);
        HelpRequest r{pages.Russian, pages.English, pages.Caption};
        r.Width = navhelp::TwipsToPixels(9000, false);
        r.Height = navhelp::TwipsToPixels(8000, true);
        HelpForm::ShowCurrentHelp(r);
    });
    // The help buttons of the corrector and the notes windows: the Russian
    // and the English page, the caption, then width, height, left and top in
    // twips (0 keeps the window's).
    RegisterCommand("Show_CurrentHelp", [](const CommandArgs& a) {
        HelpRequest r{ArgText(a, 0), ArgText(a, 1), ArgText(a, 2)};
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
