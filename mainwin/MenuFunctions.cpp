/*
 * Fills the main window's menus, greys their items and runs the commands behind the run-time
 * lists, working through one shared surface pointer. EnableMenuItem lets an item go live only when
 * its table entry can run, and the make-e-book filler asks the command table the same for each
 * launcher. Answers from other subsystems come through the slots of MenuHooks, and an unbound slot
 * ends in a greyed item or a declined command. Lessons open either in the document viewer or as a
 * book in the main window, where the shown book's name later decides which language variant the
 * switch opens.
 */
#include "mainwin/MenuFunctions.h"

#include "bookdoc/LiveDocument.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "mainwin/MainMenu.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"
#include "mainwin/WindowBindings.h"
#include "platform/html/Dom.h"

namespace mainwin {
namespace {

// The surface is borrowed: nothing here deletes it, so its owner has to set null before destroying
// it. Returning a reference to the local static lets the setter and the getter share one pointer.
IMenuSurface*& Surface() {
    static IMenuSurface* surface = nullptr;
    return surface;
}

const char* const NoBreakSpace = "\xC2\xA0";
const char* const TeachingLanguageButton = "_TeachingLangBut_";
const char* const RegExpLesson = "RegExp.html0";

std::string TeachingPath(const std::string& fileName) {
    return core::JoinPath(core::Globals().SelfTeachingFolder, fileName);
}

// The name of the book the main window shows, without folder and extension.
const std::string& ShownBookName() {
    return MainWin().Book.BookName;
}

// Left and Top stay 0, so the viewer window keeps its place. CallOr's false stands in when no
// viewer is bound, and the caller then shows its own message.
bool OpenRegExpLesson() {
    ViewerRequest r;
    r.Path = TeachingPath(RegExpLesson);
    r.Title = " Regular Expressions";
    r.Width = 600;
    r.Height = 400;
    r.Quiet = true;
    return MenuHooks().ShowFileInWb0.CallOr(false, r);
}

}  // namespace

void SetMenuSurface(IMenuSurface* surface) {
    Surface() = surface;
}

IMenuSurface* MenuSurface() {
    return Surface();
}

MenuServices& MenuHooks() {
    static MenuServices s;
    return s;
}
namespace {
// Only the initialiser's side effect is wanted, handing the slots over at start-up; the value
// itself is never read.
[[maybe_unused]] const bool MenuHooksSlotsListed = core::ListSlotsAtStart(&MenuHooks);
}  // namespace

bool GuardedCommandsAvailable(const std::vector<Command>& commands, bool needsText) {
    // Without the test nobody could tell an empty book, so the commands count as unavailable
    // instead of running unchecked.
    if (needsText && !MenuHooks().NoTextInMainWindow.IsBound()) return false;
    return CommandsAvailable(commands);
}

// True means the click was dealt with, not that a command ran: an empty book also returns true,
// after the test has shown its message. Checking availability first guarantees that the slot is
// bound before it is called.
bool RunGuardedCommands(const std::vector<Command>& commands, bool needsText) {
    if (!GuardedCommandsAvailable(commands, needsText)) return false;
    if (needsText && MenuHooks().NoTextInMainWindow(false)) return true;
    return RunCommands(commands);
}

void EnableMenuItem(const std::string& name, bool enabled) {
    IMenuSurface* s = MenuSurface();
    if (!s) return;
    const MenuItemDef* item = FindMenuItem(name);
    // A name that is not in the menu table gives a null item and is greyed, whatever the caller
    // asked for.
    s->SetItemEnabled(name, enabled && item && MenuItemAvailable(*item));
}

// ---- the make-e-book list

const std::vector<std::string>& MakeEbookCaptions() {
    static const std::vector<std::string> captions = {
        "Kavo Reader (lrf)",
        "iLiad",
        "Kavo Varnel (lrf) (Ctrl+F12)",
        "REB1100/Rocket eBook (rb) (Ctrl+F1)",
        "MS Reader(lit) (Ctrl+F2)",
        "Palm/PocketPC (prc, pdb) (Ctrl+F3)",
        "Hiebook (kml) (Ctrl+F4)",
        "Vuvider Book (fb2) (Ctrl+F5)",
        "REB1200, GEB1150/2150, SoftBook (imp) (Ctrl+F7)",
        "Book Image (lrf, imp, rb, kml) (Ctrl+F8)",
        "eBookMan (prc) (Ctrl+F9)",
        "Psion(tcr) (Ctrl+F10)",
        "Foliocrafter (html0) (Ctrl+F11)",
        "-",
        "Conventional: doc, rtf, html, txt"};
    return captions;
}

// This is the 1-based place of the last caption. The separator takes 14 and the launchers 1 to 13,
// so a caption added to the list shifts this number, the launcher array and the range test
// together.
constexpr int16_t ConventionalIndex = 15;

Command MakeEbookCommand(int16_t index) {
    static const char* const launchers[] = {
        "ShowMakeReaderForm", "ShowMakeILiadForm",     "ShowMakeLrfForm",      "ShowMakeRocketForm",
        "ShowMakeLitForm",    "ShowMakePalmForm",      "ShowMakeHiebookForm",  "ShowMakeFb2Form",
        "ShowMakeImpForm",    "ShowMakeBookImageForm", "ShowMakeFranklinForm", "ShowMakePsionForm",
        "ShowMakeFcFileForm"};
    // The conventional formats are what File > "save as" writes: the same save.
    if (index == ConventionalIndex) return {"SaveBookAsDialog", {}};
    // Index 3 reads launchers[2], "ShowMakeLrfForm", the maker for the third caption. 0, 14 and
    // negative numbers give an empty name, which the callers take as nothing to run.
    if (index < 1 || index > 13) return {};
    return {launchers[index - 1], {}};
}

void FillMakeEbookMenu(IMenuList& list) {
    const std::vector<std::string>& captions = MakeEbookCaptions();
    for (int k = 0; k < static_cast<int>(captions.size()); ++k) {
        // One Append per pass is enough because k rises by one and the list grows with it. On a
        // refill the existing items are overwritten in place.
        if (k >= list.Count()) list.Append();
        // An item whose maker is not built (or has none yet) stays greyed.
        const Command c = MakeEbookCommand(static_cast<int16_t>(k + 1));
        const bool enabled = captions[k] == "-" || (!c.Name.empty() && CommandAvailable(c));
        list.SetItem(k, captions[k], captions[k] == "-", enabled);
    }
}

void FillMainMakeEbookMenu() {
    if (IMenuSurface* s = MenuSurface())
        if (IMenuList* list = s->List("MnMakeLrfFile")) FillMakeEbookMenu(*list);
}

void MakeEbookByIndex(int16_t index) {
    const Command c = MakeEbookCommand(index);
    if (!c.Name.empty()) RunCommand(c);
}

// ---- the self-teaching lessons

const std::vector<SelfTeachingLesson>& SelfTeachingLessons() {
    // The place in this list is the 0-based index that a click passes, separators included. Except
    // for the regular expressions page, the file names serve as stems: OpenSelfTeachingBook puts
    // the language ending in.
    static const std::vector<SelfTeachingLesson> lessons = {
        {"My first e-book", "FirstEbook.html0"},
        {"Interface", "Interface.html0"},
        {"Notes and Links", "NotesAndLinks.html0"},
        {"Find/Replace", "FindReplace.html0"},
        {"Book Cleaner", "BookCleaner.html0"},
        {"Element Browser", "ElementBrowser.html0"},
        {"HTML Fragment Editor", "HTMLFragmentEditor.html0"},
        {"-", ""},
        {"Foliocrafter format", "FoliocrafterFormat.html0"},
        {"fb2 format", "Fb2Format.html0"},
        {"-", ""},
        {"Regular Expressions", RegExpLesson}};
    return lessons;
}

void FillSelfTeachingMenu() {
    IMenuSurface* s = MenuSurface();
    IMenuList* list = s ? s->List("MnMyFirstBook") : nullptr;
    if (!list) return;
    const std::vector<SelfTeachingLesson>& lessons = SelfTeachingLessons();
    // One test serves the whole list, since its items all run through this same command.
    const bool enabled = CommandRegistered("OpenSelfTeachingItem");
    for (int i = 0; i < static_cast<int>(lessons.size()); ++i) {
        if (i >= list->Count()) list->Append();
        list->SetItem(i, lessons[i].Caption, lessons[i].Caption == "-", enabled);
    }
}

void OpenSelfTeachingItem(int16_t index, BookWindowServices& window) {
    const std::vector<SelfTeachingLesson>& lessons = SelfTeachingLessons();
    if (index >= 0 && index < static_cast<int16_t>(lessons.size())) {
        const std::string& file = lessons[index].FileName;
        const bool shown =
            file == RegExpLesson ? OpenRegExpLesson() : OpenSelfTeachingBook(file, window);
        if (shown) return;
    }
    // Reached for an index outside the list, for a lesson whose file does not exist and for a
    // viewer that reports nothing shown.
    core::MsgInfo(core::Msg("under development\r\n", "в работе"));
}

namespace {
// A teaching book is a page of the program's help, brought in as a file of
// its own: the book read before keeps its place in the recent list, and the
// lesson is its own input and opens at its top.
void OpenPlainPage(BookWindowServices& window, const std::string& path) {
    New_File_Open(MainWin().Book);
    core::BookOpening opening{path, core::OpeningMode::ProgramPage};
    window.OpenBook(opening);
}
}  // namespace

bool OpenSelfTeachingBook(const std::string& fileName, BookWindowServices& window) {
    const std::string base = core::FileOperation(core::FaFileNameNoExtension, fileName);
    // "FirstEbook.html0" becomes "FirstEbookRus.html0" or "FirstEbookEng.html0", after the
    // interface language.
    std::string path = TeachingPath(base + (core::UseRussian() ? "Rus.html0" : "Eng.html0"));
    if (!core::FileExists(path)) return false;
    // Names are compared without folder and extension. A lesson already shown still returns true,
    // so the caller adds no second message.
    if (ShownBookName() == core::FileOperation(core::FaFileNameNoExtension, path))
        core::MsgInfo(core::Msg("already loaded", "уже загружен"));
    else
        OpenPlainPage(window, path);
    return true;
}

// Every test comes before the first change: a click that is not taken leaves the event, the
// settings and the shown book as they were.
bool SwitchTeachingBookLanguage(html::Event& event, BookWindowServices& window) {
    html::Document* doc = window.BookDocument();
    // The view names the element under the pointer with the event.
    html::Element* at = event.SrcElement ? event.SrcElement
                        : doc            ? doc->ElementFromPoint(event.ClientX, event.ClientY)
                                         : nullptr;
    if (!at || at->Id() != TeachingLanguageButton) return false;
    const std::string& name = ShownBookName();
    // Keeps the substr below in range and asks for at least two characters before the ending.
    // "FirstEbookEng" splits into "FirstEbook" and "Eng", so the target is "FirstEbookRus.html0".
    if (name.size() <= 4) return false;
    const std::string ending = name.substr(name.size() - 3);
    if (ending != "Eng" && ending != "Rus") return false;
    const bool toRussian = ending == "Eng";
    // The name is a reference into the live book state, so the target path is built in full before
    // OpenPlainPage works on that state.
    std::string target =
        TeachingPath(name.substr(0, name.size() - 3) + (toRussian ? "Rus.html0" : "Eng.html0"));
    if (!core::FileExists(target)) return false;
    // The setting and its box in the settings dialog change together, so that the dialog does not
    // show the old language.
    core::Settings().RusHelp = toRussian;
    core::SetSettingsDialogRusHelpBox(toRussian);
    event.ReturnValue = false;
    OpenPlainPage(window, target);
    return true;
}

// ---- captions and states

void SetTopMenuCaptions() {
    if (IMenuSurface* s = MenuSurface())
        for (int i = 0; i < TopMenuCount; ++i)
            s->SetTopMenuCaption(i, std::string(NoBreakSpace) + TopMenuCaptions[i]);
    FillMainMakeEbookMenu();
    FillSelfTeachingMenu();
}

void EnableNbspMenus() {
    const bool shown = bookdoc::EditorDisplay().NbspMarkersShown;
    EnableMenuItem("MnShowNbsp", !shown);
    EnableMenuItem("MnShowInnerNbsp", !shown);
    EnableMenuItem("MnHideNbsp", shown);
}

void EnableSectionMenus() {
    // Runs before the display state is read, so the items follow the checked marks. With marks
    // present but not shown, the show and delete items are live while hide and the section tree
    // are greyed.
    bookdoc::CheckSectionMarks();
    const bookdoc::EditorDisplayState& d = bookdoc::EditorDisplay();
    const bool marks = d.BookHasSectionMarks, shown = marks && d.SectionMarksShown;
    EnableMenuItem("MnShowSections", marks);
    EnableMenuItem("MnHideSections", shown);
    EnableMenuItem("MnShowSectionTree", shown);
    EnableMenuItem("MnDeleteSections", marks);
}

void RefreshTocMenu() {
    // Without the contents test the two items cannot know what they would do.
    const bool known = MenuHooks().TocExists.IsBound();
    // The short circuit keeps an unbound slot from being called. With a table of contents present,
    // "MnInsertTOCAll" is greyed and "MnInsertTOC" turns into the delete item.
    const bool toc = known && MenuHooks().TocExists();
    EnableMenuItem("MnInsertTOCAll", known && !toc);
    EnableMenuItem("MnInsertTOC", known);
    if (IMenuSurface* s = MenuSurface())
        s->SetItemCaption("MnInsertTOC", toc ? "delete TOC" : "insert TOC");
}

void RefreshViewMenu() {
    EnableSectionMenus();
    RefreshTocMenu();
    EnableMenuItem("MnShowNbsp", true);
    EnableMenuItem("MnHideNbsp", false);
}

void HideShowUpperMenu(const std::string& mode) {
    const bool visible = mode != "hide";
    if (IMenuSurface* s = MenuSurface())
        for (int i = 0; i < TopMenuCount; ++i) s->SetTopMenuVisible(i, visible);
    // Written outside the surface test, so the choice is kept even when no window is attached.
    core::Settings().ShowUpperMenu = visible;
}

FloatMenuState ShowFloatToolbarMenu(const FloatMenuSettings& settings) {
    FloatMenuState s;
    s.OnTopChecked = settings.OnTop;
    // Everything after this depends on following being available: with it off, MoveWithMain and
    // InsideScreen are ignored even when true, and only OnTopChecked can be set.
    if (!settings.FollowAvailable) return s;
    s.SeparatorVisible = true;
    s.MoveWithMainVisible = true;
    if (settings.MoveWithMain) {
        s.MoveWithMainChecked = true;
        s.InsideScreenVisible = true;
        s.InsideScreenChecked = settings.InsideScreen;
    }
    return s;
}

}  // namespace mainwin
