/*
 * Connects the main window to the windows of the folders above it through named commands, slots
 * filled with Use, and hook lambdas. BindFrameServices puts one ProgramMainWindowWork into the
 * MainWindowWork slot, and the main window calls back through it when it attaches and detaches.
 * Attaching builds the per-window objects, registers the commands and fills further slots with
 * work objects that know the window. Detaching empties slots, unregisters commands and closes
 * windows that have no owner. The work objects are function-local statics or are held by one, so
 * they outlive the call that hands them over.
 */
#include "apps/Foliocrafter/start/FrameBindings.h"

#include <map>
#include <memory>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "apps/Foliocrafter/start/BookViewWindows.h"
#include "apps/Foliocrafter/start/ColumnResizeWindows.h"
#include "apps/Foliocrafter/start/HelpBindings.h"
#include "apps/Foliocrafter/start/LiveDocumentSupport.h"
#include "apps/Foliocrafter/start/MainWindowTools.h"
#include "apps/Foliocrafter/start/MakerWindowAdapters.h"
#include "apps/Foliocrafter/start/MultiBookWork.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/TagTreeCheck.h"
#include "bookimage/MultiBookImages.h"
#include "bookimage/PageHtml.h"
#include "bookimage/Pagination.h"
#include "bookimage/forms/BookImgF.h"
#include "bookimage/forms/BookImgPageF.h"
#include "bookimage/forms/BookImgPrevF.h"
#include "bookimage/forms/PageWindows.h"
#include "cleaner/forms/CleanUpF.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "convert/forms/SpellCheckF.h"
#include "convert/forms/SpellInfoF.h"
#include "core/Form1Functions.h"
#include "core/SettingsDialog.h"
#include "core/forms/InputSettingsF.h"
#include "corrector/forms/FontsReaderF.h"
#include "corrector/forms/SpecialCharactersF.h"
#include "corrector/forms/ToolFloatF.h"
#include "editops/ColumnResize.h"
#include "editops/DragDrop.h"
#include "editops/EditopsHooks.h"
#include "editops/forms/InsertTableF.h"
#include "fb2/Fb2SectionEditor.h"
#include "fb2/forms/Fb2SectionEditorF.h"
#include "hyphen/forms/TtfWidthTestF.h"
#include "importers/forms/EncodingF.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/FrameServices.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"
#include "mainwin/forms/Form1.h"
#include "multibook/JobRun.h"
#include "multibook/MultiBookHooks.h"
#include "multibook/forms/JoinFilesF.h"
#include "multibook/forms/MultiBookF.h"
#include "navhelp/forms/BookContentsF.h"
#include "navhelp/forms/BookInfoF.h"
#include "navhelp/forms/CommentF.h"
#include "navhelp/forms/ElementBrowserF.h"
#include "navhelp/forms/ElementPropertiesF.h"
#include "navhelp/forms/FcAboutF.h"
#include "navhelp/forms/FindBookF.h"
#include "navhelp/forms/FindFileF.h"
#include "navhelp/forms/SectionNavigatorF.h"
#include "notes/FragmentEditor.h"
#include "notes/forms/BookMarksF.h"
#include "notes/forms/BookMarksWbF.h"
#include "notes/forms/CitesF.h"
#include "notes/forms/EditHtmlWbF.h"
#include "notes/forms/FragmentEditorWork.h"
#include "pictures/forms/ColorElementsF.h"
#include "pictures/forms/ColorsF1.h"
#include "pictures/forms/InsertHTMLPicture.h"
#include "pictures/forms/PictureDialogWork.h"
#include "platform/webview/WebViewSurface.h"
#include "readview/forms/BookScreenControls.h"

namespace mainwin {
namespace {

// The windows of the folders above that the main window's commands open.
const char* const UpperWindowCommands[] = {
    "SpellCheckF",        "InsertTableF",      "ColorsF1",
    "FindReplaceWbF",     "CleanUpF",          "EncodingF",
    "SpecialCharactersF", "FontsReaderF",      "TtfWidthTestF",
    "Fb2SectionEditorF",  "ShowInsertPicture", "BookMarksF",
    "FocusBookMarksF",    "ElementBrowserF",   "FindMarksWithElementBrowser",
    "SectionNavigatorF",  "BookContentsF",     "ElementPropertiesF",
    "MainHelp",           "JoinFilesF",        "CitesF",
    "BookMarksWbF",       "MultiBookF",        "BookInfo",
    "FindBookF",          "FcAboutF"};

// The book view's tools over the window that opened last.
std::unique_ptr<MainWindowTools>& OpenWindowTools() {
    // Made at the first call and kept until the program ends. There is one holder for the whole
    // program, so a later attach replaces the tools of the window before it.
    static std::unique_ptr<MainWindowTools> tools;
    return tools;
}

// Each main window's column-resize handle, over its book view.
std::map<Form1*, std::unique_ptr<ColumnResizeWindows>>& ColumnResizers() {
    // Keyed by the window's address, so two main windows keep separate handles and DetachWindow
    // drops just its own.
    static std::map<Form1*, std::unique_ptr<ColumnResizeWindows>> resizers;
    return resizers;
}

// Modeless over the main window, one at a time.
void RegisterModelessWindows(Form1& form) {
    // The lambdas copy this pointer and not the window, so these commands may run only while the
    // window lives. DetachWindow takes them back by the names in UpperWindowCommands; a command
    // added here that uses the pointer needs its name in that list as well.
    Form1* f = &form;
    RegisterCommand("FindReplaceWbF",
                    [f](const CommandArgs&) { cleaner::FindReplaceWbF::Show(f); });
    RegisterCommand("CleanUpF", [f](const CommandArgs&) { cleaner::CleanUpF::Show(f); });
    RegisterCommand("SpellCheckF", [f](const CommandArgs&) { convert::SpellCheckF::Show(f); });
    // The book is read when the command runs, not when it is registered, so the window gets the
    // book that is open at that moment.
    RegisterCommand("EncodingF", [f](const CommandArgs&) {
        importers::EncodingF::Show(f, mainwin::MainWin().Book);
    });
    RegisterCommand("ColorsF1", [f](const CommandArgs&) { pictures::ColorsF1::Show(f); });
    RegisterCommand("Fb2SectionEditorF",
                    [f](const CommandArgs&) { fb2::Fb2SectionEditorF::Show(f); });
    // Modal over the settings dialog when that is open.
    core::SettingsDialogHooks().ShowColorElements = [f] {
        // Looked up on each call, because the settings dialog may have opened or closed since the
        // hook was set; without one the main window is the parent.
        wxWindow* settings = core::InputSettingsF::Instance();
        pictures::ShowColorElementsF(settings ? settings : f);
    };
    // The window's position is asked for at each run, so it follows the main window's present
    // state.
    RegisterCommand("InsertTableF", [f](const CommandArgs&) {
        editops::InsertTableF::Show(f, f->InsertTableWindowPoint());
    });
    RegisterCommand("SpecialCharactersF",
                    [f](const CommandArgs&) { corrector::SpecialCharactersF::Show(f); });
    RegisterCommand("FontsReaderF", [f](const CommandArgs&) { corrector::FontsReaderF::Show(f); });
    // Not a command: the floating tool is tied to the window directly, and DetachWindow undoes
    // this with ToolFloatF::Detach.
    corrector::ToolFloatF::Attach(f);
    RegisterCommand("TtfWidthTestF", [f](const CommandArgs&) { hyphen::TtfWidthTestF::Show(f); });
    RegisterCommand("BookMarksF", [f](const CommandArgs&) { notes::BookMarksF::Show(f); });
    RegisterCommand("CitesF", [f](const CommandArgs&) { notes::CitesF::Show(f); });
    RegisterCommand("BookMarksWbF", [f](const CommandArgs&) { notes::BookMarksWbF::Show(f); });
    // Captures no window, since it acts on the bookmark manager that is already there and passes
    // no owner.
    RegisterCommand("FocusBookMarksF",
                    [](const CommandArgs&) { notes::BookMarksF::FocusCurrent(); });
    RegisterCommand("ElementBrowserF",
                    [f](const CommandArgs&) { navhelp::ElementBrowserF::Show(f); });
    RegisterCommand("FindMarksWithElementBrowser", [f](const CommandArgs&) {
        navhelp::ElementBrowserF::FindMarksWithElementBrowser(f);
    });
    RegisterCommand("SectionNavigatorF",
                    [f](const CommandArgs&) { navhelp::SectionNavigatorF::Show(f); });
    RegisterCommand("BookContentsF", [f](const CommandArgs&) { navhelp::BookContentsF::Show(f); });
    RegisterCommand("BookInfo", [f](const CommandArgs&) { navhelp::BookInfoF::Show(f); });
    RegisterCommand("FindBookF", [f](const CommandArgs&) { navhelp::FindBookF::Show(f); });
    RegisterCommand("FcAboutF", [](const CommandArgs&) { navhelp::FcAboutF::ShowModalAbout(); });
    // While the viewer is open the command does nothing.
    RegisterCommand("ElementPropertiesF", [f](const CommandArgs&) {
        if (!navhelp::ElementPropertiesF::Current()) navhelp::ElementPropertiesF::Show(f);
    });
    RegisterCommand("JoinFilesF", [f](const CommandArgs&) { multibook::JoinFilesF::Show(f); });
    RegisterCommand("MultiBookF", [f](const CommandArgs&) { multibook::MultiBookF::Show(f); });
    // Static because its address stays in the slot after this function returns. The initialisation
    // runs once only, so Frame is assigned separately on each attach to name the present window.
    static JoinAndPageImageWork multiBookWork;
    multiBookWork.Frame = f;
    multibook::MultiBookWork().Use(&multiBookWork);
    multibook::RegisterOwnBookBatchEntry();
}

// The HTML fragment editor, which the code viewer's callers open.
std::unique_ptr<notes::FragmentEditorWork>& FragmentEditorOfTheWindow() {
    // Owns the editor; the FragmentEditor slot is given just the bare pointer from get().
    static std::unique_ptr<notes::FragmentEditorWork> editor;
    return editor;
}

// Called again, it destroys the former editor in the assignment and points the slot at the new one
// straight afterwards, so the two lines belong together in this order.
void BindFragmentEditor(Form1* f) {
    FragmentEditorOfTheWindow() = std::make_unique<notes::FragmentEditorWork>(f);
    bookdoc::FragmentEditor().Use(FragmentEditorOfTheWindow().get());
}

// The slot is emptied first, so that it never holds the address of a destroyed editor.
void UnbindFragmentEditor() {
    bookdoc::FragmentEditor().Use(nullptr);
    FragmentEditorOfTheWindow().reset();
}

// Reached through ProgramMainWindowWork when the main window is made. The book view must exist by
// then, as the resize handle and the comment window are built on it. What is set up here for one
// window has its counterpart in DetachWindow, so a new slot or hook that refers to the window
// should be released there.
void AttachWindow(Form1& form) {
    // The map adds an entry for a new window; for a window already present the assignment destroys
    // the old handle and keeps the new one.
    ColumnResizers()[&form] = std::make_unique<ColumnResizeWindows>(&form, form.BookView());
    BindWindowServices(form);
    OpenWindowTools() = std::make_unique<MainWindowTools>(form);
    BookViewTools().Use(OpenWindowTools().get());
    RegisterModelessWindows(form);
    RegisterFormMakerWindows(&form);
    RegisterHelpCommands();
    navhelp::CommentF::Attach(&form, form.BookView().View());
    Form1* f = &form;
    // The picture dialog: modeless, one at a time.
    RegisterCommand("ShowInsertPicture",
                    [f](const CommandArgs&) { pictures::InsertHTMLPicture::ShowForInsert(f); });
    // Kept static for the slot, with the owner renewed on each attach, as are the pagination and
    // page hand-over objects below.
    static pictures::PictureDialogWork pictureDialog;
    pictureDialog.Owner = f;
    editops::PictureDialogWork().Use(&pictureDialog);
    BindFragmentEditor(f);
    static bookimage::PaginationWindowOpener pagination;
    pagination.Owner = f;
    bookimage::PaginationWindow().Use(&pagination);
    static bookimage::PageWindowsHandOver pageHandOver;
    pageHandOver.Owner = f;
    bookimage::PageHandOver().Use(&pageHandOver);
    readview::AttachReadingView(form);
    // The bookmark manager goes before a switch of the reading mode.
    readview::Hooks().CloseModeWindows = [] {
        // Passing true means the window's close handler cannot veto, so the switch of mode does
        // not wait on the bookmark manager's consent. With no manager open nothing happens.
        if (notes::BookMarksF* marks = notes::BookMarksF::Current()) marks->Close(true);
    };
}

// Takes back what AttachWindow gave out while the form still exists. Slots are emptied before the
// objects behind them are destroyed, and the windows without an owner are closed by hand, because
// no parent window would destroy them.
void DetachWindow(Form1& form) {
    // Has to precede the reset below, or the slot would point at destroyed tools.
    BookViewTools().Use(nullptr);
    OpenWindowTools().reset();
    readview::DetachReadingView(form);
    readview::Hooks().CloseModeWindows = nullptr;
    UnbindWindowServices();
    // The handlers hold the address of this window, so their names must be gone before it is.
    for (const char* name : UpperWindowCommands) UnregisterCommand(name);
    core::SettingsDialogHooks().ShowColorElements.Clear();
    multibook::MultiBookWork().Use(nullptr);
    editops::PictureDialogWork().Use(nullptr);
    UnbindFragmentEditor();
    bookimage::PaginationWindow().Use(nullptr);
    bookimage::PageHandOver().Use(nullptr);
    bookimage::BookImgPrevF::Unload();
    bookimage::BookImgPageF::Unload();
    bookimage::BookImgF::Unload();
    convert::SpellInfoF::Unload();
    corrector::ToolFloatF::Detach();
    // The browser and the viewer opened by an Alt+click have no owner: they
    // go with the main window.
    if (navhelp::ElementBrowserF* browser = navhelp::ElementBrowserF::Current())
        browser->Close(true);
    // As with the browser above, the forced close leaves no way to veto, so the viewer cannot hold
    // up the end of the main window.
    if (navhelp::ElementPropertiesF* viewer = navhelp::ElementPropertiesF::Current())
        viewer->Close(true);
    // The book information window's closing steps run at the program's end;
    // the program file search has no owner and goes with the main window.
    navhelp::BookInfoF::CloseBookInfo();
    if (navhelp::FindFileF* search = navhelp::FindFileF::Current()) search->Close(true);
    CloseHelpWindows();
    // Destroys this window's handle object and leaves the entries of other windows alone; erasing
    // a key that is not there does nothing.
    ColumnResizers().erase(&form);
}

// What the main window's handlers need of the folders above it.
class ProgramMainWindowWork final : public IMainWindowWork {
  public:
    // The qualified name is needed here and in DetachWindow: a plain AttachWindow would find this
    // member first and call itself without end.
    void AttachWindow(Form1& form) override { mainwin::AttachWindow(form); }
    void DetachWindow(Form1& form) override { mainwin::DetachWindow(form); }
    void ShowWaitWindow(wxWindow* owner, const std::string& caption,
                        const std::string& text) override {
        // The owner comes from the caller and may differ from the main window; HideWaitWindow and
        // DetachWindow both take the window down through Unload.
        convert::SpellInfoF::Show(owner, caption, text);
    }
    // Only the wait window goes: the corrector window can still be opened.
    void HideWaitWindow() override { convert::SpellInfoF::Unload(); }
    void InsertDroppedPictureFile(html::Document& doc, const std::string& path, int32_t x,
                                  int32_t y) override {
        editops::InsertDroppedPictureFile(doc, path, x, y);
    }
    void ResetColumnResize() override { editops::ResetColumnResize(); }
    void ClearSectionList() override { fb2::Fb2SectionEditor().ClearList(); }
};

}  // namespace

// Runs before a main window is made, because the window finds its attach and detach work in the
// slot filled here. Nothing in it depends on a particular window.
void BindFrameServices() {
    static ProgramMainWindowWork work;
    MainWindowWork().Use(&work);
    // The stated return type hands the browser back as its list interface, so the corrector needs
    // no knowledge of the window class. The result is null while no browser is open, and callers
    // have to test for that.
    corrector::ElementBrowserHooks().OpenElementBrowser = []() -> corrector::ElementBrowserList* {
        return navhelp::ElementBrowserF::Current();
    };
    PassBookViewWindows();
    static LiveDocumentSupport liveDocumentSupport;
    bookdoc::LiveDocumentWindows().Use(&liveDocumentSupport);
    BindHelpWindows();
}

}  // namespace mainwin
