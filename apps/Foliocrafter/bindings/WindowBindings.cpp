#include "mainwin/WindowBindings.h"

#include <memory>
#include <vector>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "apps/Foliocrafter/bindings/WindowEditCommands.h"
#include "bookdoc/LiveDocument.h"
#include "core/FcClipboard.h"
#include "core/MiscFunctions.h"
#include "core/SettingsDialog.h"
#include "importers/ImportersHooks.h"
#include "mainwin/Commands.h"
#include "mainwin/MainToolbar.h"
#include "mainwin/MenuCommands.h"
#include "mainwin/SaveBook.h"
#include "mainwin/WindowEvents.h"
#include "platform/html/Dom.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

namespace mainwin {

namespace {

// The book view's editing commands on the window that opened last.
std::unique_ptr<WindowEditCommands>& OpenWindowEdits() {
    static std::unique_ptr<WindowEditCommands> edits;
    return edits;
}

}  // namespace

void BindWindowServices(BookWindowServices& w) {
    bookdoc::LiveDocHooks().FileDoc = [&w] { return w.BookDocument(); };
    core::Misc().SaveCurrentHTML = [&w](const std::string& path) { w.SaveBookTo(path); };
    importers::Hooks().ReloadBookFile = [&w](const std::string& path) { w.ReloadBookFile(path); };
    // The settings dialog's reload opens the book again through the window.
    core::SettingsDialogHooks().ShowBook = [&w](const std::string& path) {
        std::string p = path;
        w.OpenBook(p);
    };
    textlib::HtmlText().DocumentImageSources = [&w] {
        std::vector<std::string> sources;
        if (html::Document* doc = w.BookDocument())
            for (html::Element* img : doc->Images()) sources.push_back(img->GetAttribute("src"));
        return sources;
    };
    textlib::TextLib().DocumentCharset = [&w] {
        html::Document* doc = w.BookDocument();
        return doc ? doc->Charset() : textlib::TextLib().OwnDocumentCharset;
    };
    SaveHook().ShowWaitWindow = [&w](const std::string& caption, const std::string& text) {
        w.ShowWaitWindow(caption, text);
    };
    core::SetBrowserCopyCommand([&w] { return w.CopySelection(); });
    RegisterBookWindowCommands(w);
    RegisterElementEditCommands(w);
    RegisterCorrectorCommands(w);
    RegisterCorrectorTextCommands(w);
    OpenWindowEdits() = std::make_unique<WindowEditCommands>(w);
    EditCommands().Use(OpenWindowEdits().get());
    // The window's one picture list serves every image list of the toolbar.
    WindowHooks().SetUpMainToolbar = [&w] {
        if (IToolbar* toolbar = w.ToolbarControl()) SetUpMainToolbar(*toolbar, 1);
    };
    WindowHooks().AfterViewWait = [&w](const std::function<void()>& work) {
        w.AfterViewWait(work);
    };
}

void UnbindWindowServices() {
    bookdoc::LiveDocHooks().FileDoc = nullptr;
    core::Misc().SaveCurrentHTML = nullptr;
    importers::Hooks().ReloadBookFile = nullptr;
    core::SettingsDialogHooks().ShowBook = nullptr;
    textlib::HtmlText().DocumentImageSources = nullptr;
    textlib::TextLib().DocumentCharset = nullptr;
    SaveHook().ShowWaitWindow = nullptr;
    core::SetBrowserCopyCommand(nullptr);
    UnregisterBookWindowCommands();
    for (const char* name : ElementEditCommandNames) UnregisterCommand(name);
    for (const char* name : CorrectorCommandNames) UnregisterCommand(name);
    for (const char* name : CorrectorTextCommandNames) UnregisterCommand(name);
    EditCommands().Use(nullptr);
    OpenWindowEdits().reset();
    WindowHooks().SetUpMainToolbar.Clear();
    WindowHooks().AfterViewWait.Clear();
}

}  // namespace mainwin
