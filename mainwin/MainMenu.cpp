#include "mainwin/MainMenu.h"

#include <map>

#include "mainwin/MenuFunctions.h"
#include "mainwin/MenuTableItems.h"

namespace mainwin {
namespace {

using namespace menuitems;

// A companion program of the program folder: Launch says when it is
// missing, Start does not.
Command LaunchCompanion(const char* file) {
    return C("Launch", {file});
}
Command Start(const char* file) {
    return C("Start", {file});
}

TopMenuDef FileMenu() {
    return {"MnFile",
            "File",
            {Item("MnOpen", "open book", {C("Open_file")}),
             Item("MnEmptyBook", "empty book", {C("NewEmptyBook")}),
             Item("MnReloadBook", "reload book", {C("ReloadBook")}), Separator(),
             Item("MnSave", "save", {C("SaveCurrentHTML")}),
             Item("MnSaveAs", "save as", {C("SaveBookAsDialog")}), Separator(),
             Submenu("MnuRecentBooks", "recent books"),
             List("mnuRecDocs", "Empty", "OpenRecentBook", 1), Separator(),
             Item("MnEncoding", "book encoding", {C("EncodingF")}), Separator(),
             WithText(Item("MnPageSetup", "page setup", {C("PageSetup")})),
             WithText(Item("MnuPrint", "print", {C("Print")})),
             WithText(Item("MnPrintPreview", "print preview", {C("PrintPreview")})), Separator(),
             Item("MnExit", "exit", {C("Exit")})}};
}

TopMenuDef EditMenu() {
    return {
        "MnEdit",
        "Edit",
        {Item("MnUndo", "undo (Ctrl+Z)", {C("UndoRedo", {"undo"})}),
         Item("MnRedo", "redo (Ctrl+Y)", {C("UndoRedo", {"redo"})}),
         Separator(),
         Item("MnDelete", "delete (Del)", {C("DeleteSelectedContent", {"True", "False"})}),
         Item("MnCut0", "cut (Ctrl+X, Shift+Del)", {C("CutCopySelection", {"True", "False"})}),
         Item("MnCopy0", "copy (Ctrl+C, Ctrl+Ins)", {C("CutCopySelection", {"False", "False"})}),
         Item("MnPaste0", "paste (Ctrl+V, Shift+Ins)", {C("Paste")}),
         Separator(),
         Item("MnCopyAsText", "copy as text (Ctrl+T)", {C("CopySelectionAsText")}),
         Item("MnPasteAsText", "paste as text (Alt+I)", {C("PasteFromClipboard", {"True"})}),
         Separator(),
         Item("MnPasteTable", "paste table from other program", {C("PasteTable")}),
         Item("MnRemoveAllTables", "remove all tables", {C("RemoveAllTables", {"False"})}),
         Item("MnTablesToText", "all tables -> text", {C("RemoveAllTables", {"True"})}),
         Item("MnElementsToTable", "selected elements -> table",
              {C("ConvertSelectedElementsToTable")}),
         Separator(),
         Item("MnFindReplace", "find/replace (F2)", {C("FindReplaceWbF")}),
         Separator(),
         Item("MnBookmarks", "notes and links (F4)", {C("BookMarksF")}),
         Item("MnCitations", "citations", {C("CitesF")}),
         Item("MnBookmarksWindow", "bookmarks window", {C("BookMarksWbF")}),
         Separator(),
         Item("MnFindMarks", "find marks", {C("FindMarksWithElementBrowser")}),
         Item("MnRemoveAllMarks", "remove all marks", {C("RemoveAllHighlightMarks")})}};
}

std::vector<MenuItemDef> MoreTransformations() {
    return {
        Submenu("MnBar29", "more transformations"),
        Sub("MnParagraphKeepStyles", "paragraph (keep styles)", {FormatAs("paragraphKeepStyles")}),
        Sub("MnSelectedElementsToParagraphs", "selected elements -> paragraphs",
            {FormatAs("ManyParagraphs")}),
        Sub("MnAlignLeft", "align: left", {FormatAs("left")}),
        Sub("MnAlignCenter", "align: center (Alt+C)", {FormatAs("center")}),
        Sub("MnAlignRight", "align: right", {FormatAs("right")}),
        Separator(1),
        Sub("MnExchangeBookAuthorTitle", "Book Author <-> Book Title",
            {C("ExchangeBookAuthorAndTitle")}),
        Sub("MnConvertSubtitlesToTitles", "subtitles -> titles", {C("ConvertSubtitlesToTitles")}),
        Sub("MnConvertTitlesToSubtitles", "titles -> subtitles", {C("ConvertTitlesToSubtitles")}),
        Sub("MnConvertTitsAndSubsToPars", "titles and subtitles -> paragraphs",
            {C("ConvertTitlesAndSubtitlesToParagraphs")}),
        Separator(1),
        Sub("MnShiftSelectedWords", "shift selected words (Alt+1)",
            {C("ShiftSelectedWords", {"left"})}),
        Separator(1),
        Sub("MnPageBreakeAfter", "insert page break after selection (Alt+X)",
            {C("InsertPageBreak", {"after"})}),
        Sub("MnInsertAllPageBreaks", "insert all page breaks", {C("InsertAllPageBreaks")}),
        Sub("MnRemoveAllPageBreaks", "remove all page breaks", {C("RemoveAllPageBreaks")})};
}

TopMenuDef FormatMenu() {
    std::vector<MenuItemDef> items = {
        Item("MnBookAuthor", "book author", {FormatAs("book author")}),
        Item("MnBookTitle", "book title", {FormatAs("book title")}),
        Item("MnTitle", "title (Alt+T)", {FormatAs("title")}),
        Item("MnSubtitle", "subtitle (Alt+S)", {FormatAs("subtitle")}),
        Item("MnParagraph", "paragraph (Alt+P)", {FormatAs("paragraph")}),
        Item("MnEpigraph", "epigraph (Alt+E)", {FormatAs("epigraph")}),
        Item("MnEpigraphPlusTextAuthor", "epigraph + text author", {FormatAs("epigraph + txtaut")}),
        Item("MnVerse", "verse (Alt+V)", {FormatAs("verse")}),
        Item("MnTextAuthor", "text author (Alt+A)", {FormatAs("txtaut")}),
        Item("MnAnnotation", "annotation", {FormatAs("annotation")})};
    for (MenuItemDef& d : MoreTransformations()) items.push_back(std::move(d));
    const std::vector<MenuItemDef> rest = {
        Separator(),
        Item("MnBold", "bold (Ctrl+B)", {Style("bold")}),
        Item("MnItalic", "italic (Ctrl+I)", {Style("italic")}),
        Item("MnUpperCase", "upper case (Alt+U)", {Style("upper case")}),
        Item("MnLowerCase", "lower case (Alt+L)", {Style("lower case")}),
        Item("MnProperCase", "proper case (Alt+G)", {Style("proper case")}),
        Submenu("MnMoreStyles", "more styles"),
        Sub("MnSuperScript", "superscript", {Style("superscript")}),
        Sub("MnSubScript", "subscript", {Style("subscript")}),
        Sub("MnUnderline", "underline (Ctrl+U)", {Style("underline")}),
        Sub("MnRemoveSpaces", "remove spaces", {Style("remove spaces")}),
        Separator(),
        Item("MnCapitalizeBookAuthor", "capitalize Book Author",
             {C("CapitalizeElements", {"book author"})}),
        Item("MnCapitalizeBookTitle", "capitalize Book Title",
             {C("CapitalizeElements", {"book title"})}),
        Item("MnCapitalizeTitles", "capitalize all titles", {C("CapitalizeElements", {"titles"})}),
        Item("MnCapitalizeSubtitles", "capitalize all subtitles",
             {C("CapitalizeElements", {"subtitles"})}),
        Item("MnCapitalizeAll", "capitalize all",
             {C("CapitalizeElements", {"book author"}), C("CapitalizeElements", {"book title"}),
              C("CapitalizeElements", {"titles"}), C("CapitalizeElements", {"subtitles"})}),
        Separator(),
        Item("MnNoteBlock", "mark note block", {C("MarkNoteBlock")}),
        Item("MnRemoveNotesFormat", "unmark selected note block", {C("UnmarkNoteBlock")}),
        Item("MnUnmarkAllNoteBlocks", "unmark all note blocks", {C("UnmarkAllNoteBlocks")})};
    items.insert(items.end(), rest.begin(), rest.end());
    return {"MnFormat", "Format", std::move(items)};
}

TopMenuDef InsertMenu() {
    return {
        "MnInsert",
        "Insert",
        {Item("MnInsertPicture", "picture (F5)", {C("ShowInsertPicture")}),
         Item("MnInsertTable", "table", {C("InsertTableF")}), Hidden(Separator()),
         Hidden(Item("MnInsertFormattedText", "fragment from clipboard (simple) (Alt+I)",
                     {C("PasteFromClipboard", {"True"})})),
         Hidden(Item("MnInsertText", "fragment from clipboard (advanced)",
                     {C("PasteFromClipboard", {"True"})})),
         Separator(), Item("MnInsertLongDash", "long dash", {C("InsertCharacterAtCaret", {"151"})}),
         Item("MnInsertMiddleDash", "middle dash", {C("InsertCharacterAtCaret", {"150"})}),
         Item("MnInsertDots", "dots", {C("InsertCharacterAtCaret", {"133"})}),
         Item("MnInsertNonBrokenSpace", "non-broken space (Ctrl+Space)",
              {C("InsertNonBreakingSpace")}),
         Item("MnInsertEmptyParagraph", "empty paragraph (Ctrl+E)",
              {C("BreakElement", {"", "True"})}),
         Separator(), Item("MnSpecialCharacters", "special symbols", {C("SpecialCharactersF")}),
         Separator(), Item("MnInsertTOC", "insert TOC", {C("ToggleTableOfContents", {"-1"})}),
         Item("MnInsertTOCAll", "insert TOC (all)", {C("ToggleTableOfContents", {"0"})}),
         Separator(), Submenu("MnuVuviderBookSpecificIns1", "Vuvider Book Specific"),
         // The two section items have no work.
         Sub("MnInsertSectionStart", "<section> (for experts!)", {}),
         Sub("MnInsertSectionEnd", "</section> (for experts!)", {})}};
}

TopMenuDef ViewMenu() {
    return {
        "MnView",
        "View",
        {Item("MnBookInfo", "Book Info", {C("BookInfo")}), Separator(),
         Item("MnShowNbsp", "show nbsp", {C("ShowHideNbsp", {"show", "False", "False"})}),
         Item("MnShowInnerNbsp", "show inner nsbp", {C("ShowHideNbsp", {"show", "True", "False"})}),
         Item("MnHideNbsp", "hide nbsp", {C("ShowHideNbsp", {"hide", "False", "False"})}),
         Separator(), Submenu("MnuVuviderBookSpecificIns2", "Vuvider Book Specific"),
         Sub("MnShowSections", "show fb-sections", {C("ShowHideSections", {"show"})}),
         Sub("MnHideSections", "hide fb-sections", {C("ShowHideSections", {"hide"})}),
         Sub("MnShowSectionTree", "fb-section tree", {C("SectionNavigatorF")}),
         Sub("MnDeleteSections", "delete all fb-sections", {C("ShowHideSections", {"remove"})})}};
}

TopMenuDef GoMenu() {
    return {"MnGo",
            "Go",
            {Item("MnPreviousPosition", "previous position", {C("GoToPositionInHistory", {"up"})}),
             Item("MnNextPosition", "next position", {C("GoToPositionInHistory", {"down"})}),
             Item("MnFirstPage", "first page", {C("GoToFirstPage")}),
             Item("MnLastPage", "last page", {C("GoToLastPage")})}};
}

TopMenuDef ToolsMenu() {
    return {
        "MnTools",
        "Tools",
        {Item("MnBookCorrector", "Book Corrector", {C("ShowCorrectorToolbar")}),
         Item("MnElementBrowser", "Element Browser", {C("ElementBrowserF")}),
         Item("MnBookCleaner", "Book Cleaner", {C("CleanUpF")}),
         Item("MnHtmlCodeViewer", "Html Fragment Editor", {C("ShowHtmlCodeViewer", {"False"})}),
         Item("MnElementPropertiesViewer", "Element Properties Viewer", {C("ElementPropertiesF")}),
         Separator(),
         Item("MnVuviderBookSectionEditor", "Vuvider Book Section Editor",
              {C("Fb2SectionEditorF")}),
         Item("MnKyr", "Kyr", {C("StartKyrProgram")}),
         Separator(),
         Item("MnuJoinBooks", "Join Books", {C("JoinFilesF")}),
         Item("MnuShelfscope", "Shelfscope", {Start("\\Shelfscope.exe")}),
         Item("MnOrganizeBooks", "Book Organizer", {C("BookOrganizerF")}),
         Item("MnuFindBook", "Book Searcher", {C("FindBookF")}),
         Separator(),
         WithText(Item("MnSpellCheck", "Spell Check", {C("SpellCheckF")})),
         Separator(),
         Submenu("MnuMoreTools", "more tools"),
         Sub("MnQuireview", "Quireview", {LaunchCompanion("\\Quireview.exe")}),
         Sub("MnGlyphpeek", "Glyphpeek", {LaunchCompanion("\\Glyphpeek.exe")}),
         Sub("MnTtfFontViewer", "TTF Font Viewer", {C("TtfWidthTestF")}),
         Sub("MnLrsValidator", "Lrs Validator", {C("LrsValidator")}),
         Sub("MnTomeaudit", "Tomeaudit", {LaunchCompanion("\\Tomeaudit.exe")})}};
}

TopMenuDef ConvertorsMenu() {
    return {"MnConvertors",
            "Convertors",
            {Item("MnPagestrewer", "Pagestrewer", {LaunchCompanion("\\Pagestrewer.exe")}),
             Item("MnQuirejoin", "Quirejoin", {LaunchCompanion("\\Quirejoin.exe")}),
             Item("MnLeafsprout", "Leafsprout", {LaunchCompanion("\\Leafsprout.exe")})}};
}

TopMenuDef MakeEbooksMenu() {
    return {"MnMakeeBooks",
            "Make eBook",
            {List("MnMakeLrfFile", "Kavo Varnel (lrf) (Ctrl+F12)", "MakeEbookByIndex", 0),
             Separator(), Submenu("MnuMultiBookMakers", "Multi Book Makers"),
             Sub("MnMakeMultiBookImage", "Multi Book Image (lrf, imp, rb, kml)",
                 {C("ShowMultiBookImageForm")}),
             Sub("MnMultiBookJobs", "MultiBook jobs", {C("MultiBookF")})}};
}

TopMenuDef ConfigurationMenu() {
    return {
        "MnConfiguration",
        "Configuration",
        {Item("MnBackUpSettins", "backup settings and files", {Start("\\ZeRizeri.exe")}),
         Separator(), Item("MnSettings", "settings", {C("InputSettingsF")}),
         Item("MnToolbar", "toolbar", {C("ShowToolbarCustomiseDialog")}),
         Item("MnScrollType", "scroll type", {C("ToggleScrollType")}),
         Item("MnMouseSelection", "mouse selection type", {C("ToggleMouseSelection")}),
         Item("MnMode", "reader/editor mode", {C("ReaderEditorMode")}), Separator(),
         Item("MnHideMenu", "hide upper menu", {C("HideShowUpperMenu", {"hide"})}), Separator(),
         Item("MnFontsAo", "fonts", {C("FontsReaderF")}),
         Item("MnColorsAo", "colors", {C("ColorsF1")}), Item("MnSetZoom", "zoom", {C("ZoomF")})}};
}

TopMenuDef HelpMenu() {
    MenuItemDef lessons = List("MnMyFirstBook", "my first e-book", "OpenSelfTeachingItem", 1);
    lessons.Disabled = true;
    return {"MnHelp",
            "Help",
            {Item("MnFoliocrafterHelp", "Foliocrafter main help", {C("MainHelp")}), Separator(),
             Submenu("MnSelfTeaching", "Self Teaching"), lessons, Separator(),
             Item("MnFoliocrafterUpdate", "Foliocrafter updates", {C("FcAboutF")})}};
}

const std::map<std::string, const MenuItemDef*>& ItemsByName() {
    static const std::map<std::string, const MenuItemDef*> byName = [] {
        std::map<std::string, const MenuItemDef*> m;
        for (const TopMenuDef& top : MainMenuTable())
            for (const MenuItemDef& item : top.Items)
                if (!item.Name.empty()) m[item.Name] = &item;
        return m;
    }();
    return byName;
}

}  // namespace

const char* const TopMenuCaptions[TopMenuCount] = {
    "File",  "Edit",       "Format",      "Insert",        "View", "Go",
    "Tools", "Convertors", "Make eBooks", "Configuration", "Help"};

const std::vector<TopMenuDef>& MainMenuTable() {
    static const std::vector<TopMenuDef> table = {
        FileMenu(),  EditMenu(),       FormatMenu(),     InsertMenu(),        ViewMenu(), GoMenu(),
        ToolsMenu(), ConvertorsMenu(), MakeEbooksMenu(), ConfigurationMenu(), HelpMenu()};
    return table;
}

const MenuItemDef* FindMenuItem(const std::string& name) {
    const auto it = ItemsByName().find(name);
    return it == ItemsByName().end() ? nullptr : it->second;
}

bool MenuItemAvailable(const MenuItemDef& item) {
    return GuardedCommandsAvailable(item.Commands, item.NeedsText);
}

bool RunMenuItem(const std::string& name, int listIndex) {
    const MenuItemDef* item = FindMenuItem(name);
    if (!item) return false;
    std::vector<Command> commands = item->Commands;
    if (item->Kind == MenuItemKind::List)
        for (Command& c : commands) c.Args.push_back(std::to_string(listIndex));
    return RunGuardedCommands(commands, item->NeedsText);
}

}  // namespace mainwin
