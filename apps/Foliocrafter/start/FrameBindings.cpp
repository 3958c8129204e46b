#include "apps/Foliocrafter/start/FrameBindings.h"

#include <map>
#include <memory>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "apps/Foliocrafter/start/ColumnResizeWindows.h"
#include "apps/Foliocrafter/start/MakerWindowAdapters.h"
#include "cleaner/forms/CleanUpF.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "convert/forms/SpellCheckF.h"
#include "convert/forms/SpellInfoF.h"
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
#include "mainwin/Commands.h"
#include "mainwin/OpenBook.h"
#include "mainwin/forms/Form1.h"
#include "mainwin/forms/FrameServices.h"
#include "multibook/MultiBookHooks.h"
#include "multibook/forms/JoinFilesF.h"
#include "pictures/forms/ColorElementsF.h"
#include "pictures/forms/ColorsF1.h"
#include "pictures/forms/InsertHTMLPicture.h"

namespace mainwin {
namespace {

// The windows of the folders above that the main window's commands open.
const char* const UpperWindowCommands[] = {
    "SpellCheckF",   "InsertTableF",      "ColorsF1",           "FindReplaceWbF",
    "CleanUpF",      "EncodingF",         "SpecialCharactersF", "FontsReaderF",
    "TtfWidthTestF", "Fb2SectionEditorF", "ShowInsertPicture",  "JoinFilesF"};

// Each main window's column-resize handle, over its book view.
std::map<Form1*, std::unique_ptr<ColumnResizeWindows>>& ColumnResizers() {
    static std::map<Form1*, std::unique_ptr<ColumnResizeWindows>> resizers;
    return resizers;
}

// Modeless over the main window, one at a time.
void RegisterModelessWindows(Form1& form) {
    Form1* f = &form;
    RegisterCommand("FindReplaceWbF",
                    [f](const CommandArgs&) { cleaner::FindReplaceWbF::Show(f); });
    RegisterCommand("CleanUpF", [f](const CommandArgs&) { cleaner::CleanUpF::Show(f); });
    RegisterCommand("SpellCheckF", [f](const CommandArgs&) { convert::SpellCheckF::Show(f); });
    RegisterCommand("EncodingF", [f](const CommandArgs&) { importers::EncodingF::Show(f); });
    RegisterCommand("ColorsF1", [f](const CommandArgs&) { pictures::ColorsF1::Show(f); });
    RegisterCommand("Fb2SectionEditorF",
                    [f](const CommandArgs&) { fb2::Fb2SectionEditorF::Show(f); });
    // Modal over the settings dialog when that is open.
    core::SettingsDialogHooks().ShowColorElements = [f] {
        wxWindow* settings = core::InputSettingsF::Instance();
        pictures::ShowColorElementsF(settings ? settings : f);
    };
    RegisterCommand("InsertTableF", [f](const CommandArgs&) {
        editops::InsertTableF::Show(f, f->InsertTableWindowPoint());
    });
    RegisterCommand("SpecialCharactersF",
                    [f](const CommandArgs&) { corrector::SpecialCharactersF::Show(f); });
    RegisterCommand("FontsReaderF", [f](const CommandArgs&) { corrector::FontsReaderF::Show(f); });
    corrector::ToolFloatF::Attach(f);
    RegisterCommand("TtfWidthTestF", [f](const CommandArgs&) { hyphen::TtfWidthTestF::Show(f); });
    RegisterCommand("JoinFilesF", [f](const CommandArgs&) { multibook::JoinFilesF::Show(f); });
    // The joined book comes in as a file the user brings: the current book's
    // state is kept in the recent list first.
    multibook::MultiBookHooks().OpenJoinedBook = [f](const std::string& path) {
        New_File_Open();
        std::string p = path;
        f->OpenBook(p);
    };
}

void AttachWindow(Form1& form) {
    ColumnResizers()[&form] = std::make_unique<ColumnResizeWindows>(&form, form.BookView());
    BindWindowServices(form);
    RegisterModelessWindows(form);
    RegisterFormMakerWindows(&form);
    Form1* f = &form;
    // The picture dialog: modeless, one at a time.
    RegisterCommand("ShowInsertPicture",
                    [f](const CommandArgs&) { pictures::InsertHTMLPicture::ShowForInsert(f); });
    editops::Hooks().PictureEditDblClick = [f] {
        pictures::InsertHTMLPicture::Picture_EditDblClick(f);
    };
}

void DetachWindow(Form1& form) {
    UnbindWindowServices();
    for (const char* name : UpperWindowCommands) UnregisterCommand(name);
    core::SettingsDialogHooks().ShowColorElements.Clear();
    multibook::MultiBookHooks().OpenJoinedBook.Clear();
    editops::Hooks().PictureEditDblClick.Clear();
    convert::SpellInfoF::Unload();
    corrector::ToolFloatF::Detach();
    ColumnResizers().erase(&form);
}

}  // namespace

void BindFrameServices() {
    FrameServices& h = FrameHooks();
    h.AttachWindow = AttachWindow;
    h.DetachWindow = DetachWindow;
    h.ShowWaitWindow = [](wxWindow* owner, const std::string& caption, const std::string& text) {
        convert::SpellInfoF::Show(owner, caption, text);
    };
    // The wait window's end takes the floating corrector window's maker too.
    h.HideWaitWindow = [] {
        convert::SpellInfoF::Unload();
        corrector::ToolFloatF::Detach();
    };
    h.InsertDroppedPictureFile = [](html::Document& doc, const std::string& path, int32_t x,
                                    int32_t y) {
        editops::InsertDroppedPictureFile(doc, path, x, y);
    };
    h.ResetColumnResize = &editops::ResetColumnResize;
    h.ClearSectionList = [] { fb2::Fb2SectionEditor().ClearList(); };
}

}  // namespace mainwin
