/*
 * Builds four pop-up menus as item tables, once on first use, and shows them through a surface and
 * a clock that may each be null. A Show routine sets what is visible and enabled and pops the menu
 * up; the reader menu arms a timer instead, and OnContextMenuTimer finishes the job. A chosen item
 * comes back by name through RunContextMenuItem, which runs its commands. Nothing shows until
 * SetContextMenuWindow has been given a surface, and items that use the commands registered here
 * depend on RegisterContextMenuCommands having run.
 */
#include "mainwin/ContextMenus.h"

#include <array>
#include <map>

#include "bookdoc/LiveDocument.h"
#include "core/SettingsStore.h"
#include "mainwin/BookEvents.h"
#include "mainwin/MenuTableItems.h"

namespace mainwin {
namespace {

using namespace menuitems;

// These names are used twice, where the tables are built and where single items are shown, hidden,
// enabled or filled, so both places share one constant.
const char* const UpperMenuSeparator = "wUpMenu";
const char* const ShowUpperMenuItem = "MnShowUpperMenu";
const char* const DescriptionItem = "MnVuviderBookDescription";
const char* const StopAutoScrollItem = "MnStopAutoscroll";
const char* const MakeEbookList = "MnMakeLrfFile";

// Both pointers are borrowed and nothing here deletes them: a window that goes away has to set
// them to null through SetContextMenuWindow first.
struct Window {
    IContextMenuSurface* Surface = nullptr;
    IContextMenuClock* Clock = nullptr;
};
Window& TheWindow() {
    static Window w;
    return w;
}

// Keeps the order of the items, which carries meaning: a submenu's items are known only by
// following its heading one level down.
void Append(std::vector<MenuItemDef>& to, std::vector<MenuItemDef> items) {
    for (MenuItemDef& d : items) to.push_back(std::move(d));
}

std::vector<MenuItemDef> UpperMenuItems() {
    // The separator gets a name here so that ShowUpperMenuItems can hide it together with the
    // item; otherwise a stray line would stay at that place.
    return {Separator(0, UpperMenuSeparator),
            Item(ShowUpperMenuItem, "show upper menu", {C("HideShowUpperMenu", {"show"})})};
}

// Items that the main menu has too, with its captions and commands, at
// `level` (the main menu's items are kept once, there).
std::vector<MenuItemDef> AsInMainMenu(std::initializer_list<const char*> names, int level = 0) {
    std::vector<MenuItemDef> items;
    for (const char* name : names) {
        // Each name has to exist in the main menu, as the result is used without a test. The item
        // is copied, so the level set next leaves the main menu's own item as it was.
        items.push_back(*FindMenuItem(name));
        items.back().Level = level;
    }
    return items;
}

std::vector<MenuItemDef> EditorEditItems() {
    std::vector<MenuItemDef> items = AsInMainMenu({"MnDelete", "MnCut0", "MnCopy0", "MnPaste0"});
    // Everything up to the closing separator belongs to this submenu, so an item added to it needs
    // level 1 and a place before that separator.
    items.push_back(Submenu("MnMoreOperations", "more operations"));
    Append(items, AsInMainMenu({"MnCopyAsText", "MnPasteAsText"}, 1));
    items.push_back(Separator(1));
    Append(items,
           AsInMainMenu(
               {"MnPasteTable", "MnRemoveAllTables", "MnTablesToText", "MnElementsToTable"}, 1));
    items.push_back(Separator());
    return items;
}

// Formats that keep the styles of the selection.
Command KeepingStyles(const char* type) {
    return FormatAs(type, false, false, false, true);
}

std::vector<MenuItemDef> EditorFormatItems() {
    std::vector<MenuItemDef> items =
        AsInMainMenu({"MnBookAuthor", "MnBookTitle", "MnTitle", "MnSubtitle", "MnParagraph",
                      "MnEpigraph", "MnEpigraphPlusTextAuthor", "MnVerse", "MnTextAuthor"});
    // Built here and not taken through AsInMainMenu, so a changed caption or command in the main
    // menu does not reach this item.
    items.push_back(Item("MnCite", "cite", {FormatAs("cite")}));
    Append(items, AsInMainMenu({"MnAnnotation"}));
    // The paragraph has a format type of its own, "paragraphKeepStyles"; the other items pass
    // their usual type with the keep-styles flag set by KeepingStyles.
    Append(items, {Submenu("MnKeepStyles", "keep styles"),
                   Sub("MnParagraphKeepStyles", "paragraph", {FormatAs("paragraphKeepStyles")}),
                   Sub("MnEpigraphKeepStyles", "epigraph", {KeepingStyles("epigraph")}),
                   Sub("MnEpigraphPlusTextAuthorKeepStyles", "epigraph + text author",
                       {KeepingStyles("epigraph + txtaut")}),
                   Sub("MnVerseKeepStyles", "verse", {KeepingStyles("verse")}),
                   Sub("MnTextAuthorKeepStyles", "text author", {KeepingStyles("txtaut")}),
                   Sub("MnCiteKeepStyles", "cite", {KeepingStyles("cite")}),
                   Sub("MnAnnotationKeepStyles", "annotation", {KeepingStyles("annotation")})});
    return items;
}

std::vector<MenuItemDef> EditorTransformationItems() {
    std::vector<MenuItemDef> items = {Submenu("MnMoreTransformations", "more transformations")};
    Append(items, AsInMainMenu({"MnSelectedElementsToParagraphs"}, 1));
    // The flags after the type choose the breaks: the first alone gives "break+title", the second
    // alone "title+break", and the third alone a break on both sides.
    Append(
        items,
        {Separator(1),
         Sub("MnBrTitleBr", "break+title+break", {FormatAs("title", false, false, true)}),
         Sub("MnBrTitle", "break+title", {FormatAs("title", true)}),
         Sub("MnTitleBr", "title+break", {FormatAs("title", false, true)}), Separator(1),
         Sub("MnBrSubtitleBr", "break+subtitle+break", {FormatAs("subtitle", false, false, true)}),
         Sub("MnBrSubtitle", "break+subtitle", {FormatAs("subtitle", true)}),
         Sub("MnSubtitleBr", "subtitle+break", {FormatAs("subtitle", false, true)}), Separator(1)});
    Append(items, AsInMainMenu({"MnCapitalizeBookAuthor", "MnCapitalizeBookTitle",
                                "MnCapitalizeTitles", "MnCapitalizeSubtitles"},
                               1));
    items.push_back(Separator(1));
    Append(items, AsInMainMenu({"MnExchangeBookAuthorTitle", "MnConvertSubtitlesToTitles",
                                "MnConvertTitlesToSubtitles", "MnConvertTitsAndSubsToPars"},
                               1));
    items.push_back(Separator(1));
    Append(items, AsInMainMenu({"MnShiftSelectedWords"}, 1));
    // The second argument of BreakElement is read with ArgFlag; "False" asks for an empty
    // paragraph, "True" would ask for the empty line in front.
    Append(items, {Separator(1),
                   Sub("MnBreakAfter", "line break after selection (Alt+W)",
                       {C("BreakElement", {"after", "False"})}),
                   Sub("MnBreakBefore", "line break before selection (Alt+Q)",
                       {C("BreakElement", {"before", "False"})}),
                   Sub("MnBreakBeforeAfter", "line break before and after selection (Alt+Z)",
                       {C("BreakElementBeforeAndAfter")}),
                   Separator()});
    return items;
}

std::vector<MenuItemDef> EditorStyleItems() {
    // MnMoreStyles has to stay last in this list: the level 1 items appended next follow it and so
    // become its contents.
    std::vector<MenuItemDef> items = AsInMainMenu(
        {"MnBold", "MnItalic", "MnUpperCase", "MnLowerCase", "MnProperCase", "MnMoreStyles"});
    Append(items,
           AsInMainMenu({"MnSuperScript", "MnSubScript", "MnUnderline", "MnRemoveSpaces"}, 1));
    items.push_back(Sub("MnMultiSpacesItalic", "multi spaces -> italic (Alt+2)",
                        {Style("multi spaces -> italic")}));
    // The e-book list holds no entries in the table; FillEditorMakeEbookMenu fills it on the
    // surface each time the editor menu is about to open.
    Append(items,
           {Separator(), Item("MnInsertTable", "insert table", {C("InsertTableF")}), Separator(),
            Item("MnSpecialCharacters", "insert special symbols", {C("SpecialCharactersF")}),
            Separator(), Submenu("MnueBooks", "make eBook"),
            List(MakeEbookList, "Kavo Reader (lrf)", "MakeEbookByIndex", 1), Separator(1),
            Submenu("MnuMultiBookMakers", "Multi Book Makers", 1)});
    // Level 2, because the heading "Multi Book Makers" is itself at level 1 inside "make eBook".
    Append(items, AsInMainMenu({"MnMakeMultiBookImage"}, 2));
    return items;
}

std::vector<MenuItemDef> EditorMenu() {
    std::vector<MenuItemDef> items = EditorEditItems();
    Append(items, EditorFormatItems());
    Append(items, EditorTransformationItems());
    Append(items, EditorStyleItems());
    Append(items, UpperMenuItems());
    return items;
}

std::vector<MenuItemDef> TableMenu() {
    // Several pairs share one command and differ in its argument: cutting is DeleteTable with
    // "True", and AddTableColumn and AddTableRow take "1" for after the selection and "0" for the
    // first place.
    std::vector<MenuItemDef> items = {
        Item("MnDeleteTable", "delete table", {C("DeleteTable", {"False"})}),
        Item("MnCutTable", "cut table", {C("DeleteTable", {"True"})}),
        Item("MnCopyTable", "copy table", {C("CopyTable")}),
        Item("MnTableToText", "table -> text", {C("ConvertTableToText")}),
        Separator(),
        Item("MnAddColomn", "add column after selection", {C("AddTableColumn", {"1"})}),
        Item("MnAddFirstColumn", "add first column", {C("AddTableColumn", {"0"})}),
        Separator(),
        Item("MnAddRow", "add row after selection", {C("AddTableRow", {"1"})}),
        Item("MnAddFirstRow", "add first row", {C("AddTableRow", {"0"})}),
        Separator(),
        Item("MnDeleteColumn", "delete column", {C("DeleteTableColumn")}),
        Item("MnDeleteRow", "delete row", {C("DeleteTableRows")}),
        Separator(),
        Item("MnAlignTableLeft", "table alignment: left", {C("AlignTable", {""})}),
        Item("MnAlignTableCenter", "table alignment: center", {C("AlignTable", {"center"})}),
        Submenu("MnTableBorder", "table border")};
    static const char* const BorderNames[] = {"MnTabBorder0", "MnTabBorder1", "MnTabBorder2",
                                              "MnTabBorder3", "MnTabBorder4", "MnTabBorder5"};
    static const char* const Widths[] = {"0", "1", "2", "3", "4", "5"};
    // The two arrays are paired by index and need as many entries as the loop has turns: w = 2
    // gives item MnTabBorder2 with caption "2", running SetTableBorder with "2". The items must
    // directly follow the "table border" heading pushed last above.
    for (int w = 0; w < 6; ++w)
        items.push_back(Sub(BorderNames[w], Widths[w], {C("SetTableBorder", {Widths[w]})}));
    Append(items,
           {Separator(),
            Item("MnAlignTextLeft", "text alignment: left", {C("AlignTableText", {"left"})}),
            Item("MnAlignTextCenter", "text alignment: center", {C("AlignTableText", {"center"})}),
            Item("MnAlignTextRight", "text alignment: right", {C("AlignTableText", {"right"})}),
            Separator(), Item("MnAddTableCaption", "add table caption", {C("AddTableCaption")}),
            Item("MnRemoveTableCaption", "remove table caption", {C("RemoveTableCaption")})});
    return items;
}

std::vector<MenuItemDef> ReaderMenu() {
    // An item with two commands runs them in the order given. "show bookmarks" first opens the
    // bookmarks and then arms the timer that later runs FocusBookMarksF; "autoscroll" shows its
    // window before it starts the scrolling.
    std::vector<MenuItemDef> items = {
        Item("MnGoToEditorMode", "editor mode", {C("SwitchReaderMode", {"FcEditor"})}),
        Separator(),
        Item("MnOpenNewBookR", "open new book", {C("Open_file")}),
        Separator(),
        Item("MnFirstPage", "first page (Home)", {C("GoToFirstPage")}),
        Item("MnLastPage", "last page (End)", {C("GoToLastPage")}),
        Item("MnPreviousPosition", "previous position", {C("GoToPositionInHistory", {"up"})}),
        Item("MnNextPosition", "next position", {C("GoToPositionInHistory", {"down"})}),
        Separator(),
        Item("MnPreferences", "reader preferences", {C("ReaderPreferencesF")}),
        Item("MnInputSettings", "input settings", {C("InputSettingsF")}),
        Separator(),
        Item("MnFontsR", "fonts", {C("FontsReaderF")}),
        Item("MnColorsR", "colors", {C("ColorsF1")}),
        Separator(),
        Item("MnSetBookmark", "set bookmark", {C("AddReaderBookmark")}),
        Item("MnShowBookmarks", "show bookmarks", {C("BookMarksF"), C("StartBookmarkFocusTimer")}),
        Item("MnFindReplace", "find/replace", {C("FindReplaceWbF")}),
        Item("MnBookContent", "book content", {C("BookContentsF")}),
        Item("MnBookInfoR", "book info", {C("BookInfo")}),
        Item(DescriptionItem, "VuviderBook description", {C("ShowFf2Description")}),
        Separator(),
        Item("MnPageDown", "page down (PgDn)", {C("ScrollPageDown")}),
        Item("MnPageUp", "page up (PgUp)", {C("ScrollPageUp")}),
        Item("MnLineDown", "line down", {C("ScrollLineDown")}),
        Item("MnLineUp", "line up", {C("ScrollLineUp")}),
        Separator(),
        Item("MnShowAutoscroll", "autoscroll",
             {C("ShowAutoScrollWindow"), C("StartStopAutoScroll")}),
        Item(StopAutoScrollItem, "stop (Space or Click)", {C("StartStopAutoScroll")}),
        Separator(),
        Item("MnShowEditorMenu", "editor menu", {C("StartEditorMenuTimer")}),
        Separator(),
        Item("MnEncodingR", "encoding", {C("EncodingF")})};
    Append(items, UpperMenuItems());
    Append(items, {Separator(), Item("MnExit", "exit", {C("Exit")})});
    return items;
}

Command CharCode(const char* form) {
    // The order matches what ShowCharCodeAtCaret reads: the form as text, then two flags. ArgFlag
    // accepts only the exact spelling "True", so "true" would count as false.
    return C("ShowCharCodeAtCaret", {form, "True", "False"});
}

std::vector<MenuItemDef> SymbolCodeMenu() {
    return {Item("xCopyUtf16Numbers", "copy utf-16 numbers", {CharCode("utf-16")}),
            Item("xCopyUtf8Numbers", "copy utf-8 numbers", {CharCode("utf-8")}),
            Item("xCopyAnsi1251", "copy ansi number (1251)", {CharCode("1251")}),
            Item("xCopyAnsi1252", "copy ansi number (1252)", {CharCode("1252")}),
            Item("xCopyAnsi1250", "copy ansi number (1250)", {CharCode("1250")}),
            Separator(),
            Item("xCopyUniFunction", "copy as uni() function", {CharCode("uni")})};
}

const std::array<std::vector<MenuItemDef>, ContextMenuCount>& Tables() {
    // The order must be that of the ContextMenu enumerators, because ContextMenuItems uses the
    // enumerator's value as index. A menu left out at the end would compile and come up empty. The
    // tables stay unchanged once built, so references and item pointers handed out remain valid
    // while the program runs.
    static const std::array<std::vector<MenuItemDef>, ContextMenuCount> tables = {
        EditorMenu(), TableMenu(), ReaderMenu(), SymbolCodeMenu()};
    return tables;
}

// Items are enabled when their commands can run; "stop" only while
// auto-scroll runs.
void RefreshItemStates(ContextMenu menu) {
    IContextMenuSurface* s = TheWindow().Surface;
    if (!s) return;
    for (const MenuItemDef& d : ContextMenuItems(menu)) {
        // The make-e-book list has its states from its fill.
        if (d.Kind != MenuItemKind::Command) continue;
        bool enabled = MenuItemAvailable(d);
        // "autoscroll" and "stop" both use StartStopAutoScroll, so whether the command can run
        // does not tell them apart; without this test "stop" would be enabled while nothing
        // scrolls.
        if (d.Name == StopAutoScrollItem)
            enabled = enabled && ContextMenuHooks().AutoScrollRunning();
        s->SetItemEnabled(menu, d.Name, enabled);
    }
}

// The upper-menu items show only while the menu bar is hidden.
void ShowUpperMenuItems(ContextMenu menu) {
    // Read at each opening, so a changed setting shows the next time the menu opens. Only the
    // editor and reader menus contain these two items.
    const bool barHidden = !core::Settings().ShowUpperMenu;
    if (IContextMenuSurface* s = TheWindow().Surface) {
        s->SetItemVisible(menu, UpperMenuSeparator, barHidden);
        s->SetItemVisible(menu, ShowUpperMenuItem, barHidden);
    }
}

void PopUp(ContextMenu menu) {
    // The states must be set first: the surface's PopUp returns only after the menu has closed.
    RefreshItemStates(menu);
    if (IContextMenuSurface* s = TheWindow().Surface) s->PopUp(menu);
}

void Arm(ContextMenuTimer timer, int ms) {
    // Without a clock the request is dropped, so a menu that waits for a timer does not open.
    if (IContextMenuClock* c = TheWindow().Clock) c->Arm(timer, ms);
}

void ShowCharCodeAtCaret(const CommandArgs& a) {
    if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc())
        BookEditing().ShowCharCodeAtCaret(*doc, ArgText(a, 0), ArgFlag(a, 1), ArgFlag(a, 2));
}

}  // namespace

const std::vector<MenuItemDef>& ContextMenuItems(ContextMenu menu) {
    return Tables()[static_cast<size_t>(menu)];
}

const MenuItemDef* FindContextMenuItem(ContextMenu menu, const std::string& name) {
    // An empty name could otherwise match an item that has no name.
    if (name.empty()) return nullptr;
    for (const MenuItemDef& d : ContextMenuItems(menu))
        if (d.Name == name) return &d;
    return nullptr;
}

bool RunContextMenuItem(ContextMenu menu, const std::string& name, int listIndex) {
    const MenuItemDef* item = FindContextMenuItem(menu, name);
    // The availability test sees a list item's commands without the index, which is added only
    // afterwards.
    if (!item || !MenuItemAvailable(*item)) return false;
    // A copy, because the table is shared by all later clicks. With listIndex 4 the command gets
    // "4" as its last argument this time, and the next click starts from the unchanged table.
    std::vector<Command> commands = item->Commands;
    if (item->Kind == MenuItemKind::List)
        for (Command& c : commands) c.Args.push_back(std::to_string(listIndex));
    return RunGuardedCommands(commands, item->NeedsText);
}

void SetContextMenuWindow(IContextMenuSurface* surface, IContextMenuClock* clock) {
    TheWindow() = Window{surface, clock};
}

ContextMenuServices& ContextMenuHooks() {
    static ContextMenuServices s;
    return s;
}
namespace {
// The value itself is not used; the initialiser is there for its call, which passes the accessor
// to ListSlotsAtStart during static initialisation.
[[maybe_unused]] const bool ContextMenuSlotsListed = core::ListSlotsAtStart(&ContextMenuHooks);
}  // namespace

void FillEditorMakeEbookMenu() {
    if (IContextMenuSurface* s = TheWindow().Surface)
        if (IMenuList* list = s->List(ContextMenu::Editor, MakeEbookList)) FillMakeEbookMenu(*list);
}

void ShowEditorContextMenu() {
    // The list is filled before the pop-up because RefreshItemStates passes over list items and
    // would leave old entries and states in place.
    FillEditorMakeEbookMenu();
    ShowUpperMenuItems(ContextMenu::Editor);
    PopUp(ContextMenu::Editor);
}

void ShowTableContextMenu() {
    // No visibility step is needed, as the table menu has no upper-menu items.
    PopUp(ContextMenu::Table);
}

void ShowReaderContextMenu() {
    // Visibility is settled now, while the enabled states wait for PopUp when the timer fires, so
    // they reflect that later moment.
    ShowUpperMenuItems(ContextMenu::Reader);
    if (IContextMenuSurface* s = TheWindow().Surface)
        s->SetItemVisible(ContextMenu::Reader, DescriptionItem,
                          ContextMenuHooks().CheckForFb2Description());
    // The mouse event ends before the menu opens.
    Arm(ContextMenuTimer::ShowReaderMenu, ShowReaderMenuMs);
}

void ShowSymbolCodeMenu() {
    PopUp(ContextMenu::SymbolCode);
}

void OnContextMenuTimer(ContextMenuTimer timer) {
    // Disarmed before anything else: popping up a menu blocks until it closes, and a timer still
    // armed could fire again meanwhile.
    if (IContextMenuClock* c = TheWindow().Clock) c->Disarm(timer);
    switch (timer) {
        case ContextMenuTimer::ShowReaderMenu:
            PopUp(ContextMenu::Reader);
            break;
        case ContextMenuTimer::ShowEditorMenu:
            // Takes the full routine and not PopUp alone, since nothing has yet filled the list or
            // set the visibility; the reader menu did its part before arming.
            ShowEditorContextMenu();
            break;
        case ContextMenuTimer::BookmarkFocus:
            RunCommand({"FocusBookMarksF"});
            break;
    }
}

void RegisterContextMenuCommands() {
    // The routines look up the window when they run, not now, so registration may come before or
    // after SetContextMenuWindow.
    RegisterCommand("ShowSymbolCodeMenu", [](const CommandArgs&) { ShowSymbolCodeMenu(); });
    RegisterCommand("StartEditorMenuTimer", [](const CommandArgs&) {
        Arm(ContextMenuTimer::ShowEditorMenu, ShowEditorMenuMs);
    });
    RegisterCommand("StartBookmarkFocusTimer", [](const CommandArgs&) {
        Arm(ContextMenuTimer::BookmarkFocus, BookmarkFocusMs);
    });
    RegisterCommand("ShowCharCodeAtCaret", ShowCharCodeAtCaret);
}

}  // namespace mainwin
