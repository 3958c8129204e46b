/*
 * Connects an open book window to the slots, hooks and commands that the lower folders call, and
 * disconnects it again when it closes. BindWindowServices stores the window in one shared document
 * object and in lambdas that capture it by reference, so the window must stay alive until
 * UnbindWindowServices has run. The two functions mirror each other: a slot or command added to
 * the first needs its counterpart in the second.
 */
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

// The open window's editor document and view, as the text library and the
// importers read them; passed in while the window is open.
class WindowBookDocument final : public textlib::IEditorCharset,
                                 public textlib::IEditorPictures,
                                 public importers::IBookReload {
  public:
    // The methods below use this pointer without a check, so it must be set before the object goes
    // into a slot.
    BookWindowServices* window = nullptr;

    std::string DocumentCharset() override {
        html::Document* doc = window->BookDocument();
        // With no document loaded, the answer is the charset the text library has noted for its
        // own document.
        return doc ? doc->Charset() : textlib::TextLib().OwnDocumentCharset;
    }
    std::vector<std::string> DocumentImageSources() override {
        // The list follows the order of the document's images and keeps repeats, so a picture used
        // twice appears twice; without a document it is empty.
        std::vector<std::string> sources;
        if (html::Document* doc = window->BookDocument())
            for (html::Element* img : doc->Images()) sources.push_back(img->GetAttribute("src"));
        return sources;
    }
    void ReloadBookFile(const std::string& path) override { window->ReloadBookFile(path); }
};

// One object serves three slots through its three interfaces: charset, picture sources and book
// reload.
WindowBookDocument& BookDocumentOfWindow() {
    static WindowBookDocument document;
    return document;
}

}  // namespace

namespace {

// The book view's editing commands on the window that opened last.
std::unique_ptr<WindowEditCommands>& OpenWindowEdits() {
    static std::unique_ptr<WindowEditCommands> edits;
    return edits;
}

}  // namespace

void BindWindowServices(BookWindowServices& w) {
    // This comes first because the slots filled below lead to methods that use the window at once.
    BookDocumentOfWindow().window = &w;
    bookdoc::LiveDocHooks().FileDoc = [&w] { return w.BookDocument(); };
    core::Misc().SaveCurrentHTML = [&w](const std::string& path) { w.SaveBookTo(path); };
    importers::BookReload().Use(&BookDocumentOfWindow());
    // The settings dialog's reload opens the book again through the window.
    core::SettingsDialogHooks().ShowBook = [&w](const core::BookOpening& opening) {
        // OpenBook gets a local copy, so the dialog's const opening is left as it was.
        core::BookOpening o = opening;
        w.OpenBook(o);
    };
    textlib::EditorPictures().Use(&BookDocumentOfWindow());
    textlib::EditorCharset().Use(&BookDocumentOfWindow());
    SaveHook().ShowWaitWindow = [&w](const std::string& caption, const std::string& text) {
        w.ShowWaitWindow(caption, text);
    };
    core::SetBrowserCopyCommand([&w] { return w.CopySelection(); });
    RegisterBookWindowCommands(w);
    RegisterElementEditCommands(w);
    RegisterCorrectorCommands(w);
    RegisterCorrectorTextCommands(w);
    // If edits of an earlier window are still held, this assignment destroys them. The slot must
    // therefore be given the new object right after, or it would keep the old address.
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

// Must run while the window still exists, since the hooks and commands hold references to it.
void UnbindWindowServices() {
    bookdoc::LiveDocHooks().FileDoc = nullptr;
    core::Misc().SaveCurrentHTML = nullptr;
    importers::BookReload().Use(nullptr);
    core::SettingsDialogHooks().ShowBook = nullptr;
    textlib::EditorPictures().Use(nullptr);
    textlib::EditorCharset().Use(nullptr);
    SaveHook().ShowWaitWindow = nullptr;
    core::SetBrowserCopyCommand(nullptr);
    UnregisterBookWindowCommands();
    // Commands are removed by name, so each name array must match what its register function adds;
    // a command left out would stay in the table with a reference to the closed window.
    for (const char* name : ElementEditCommandNames) UnregisterCommand(name);
    for (const char* name : CorrectorCommandNames) UnregisterCommand(name);
    for (const char* name : CorrectorTextCommandNames) UnregisterCommand(name);
    // The slot is emptied before the object is destroyed, so it never holds the address of deleted
    // edits.
    EditCommands().Use(nullptr);
    OpenWindowEdits().reset();
    WindowHooks().SetUpMainToolbar.Clear();
    WindowHooks().AfterViewWait.Clear();
}

}  // namespace mainwin
