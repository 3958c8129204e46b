// The menu bar as data: every item with its caption and what a click passes
// on, driven through the command table with recording doubles.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "mainwin/Commands.h"
#include "mainwin/MainMenu.h"
#include "mainwin/MenuFunctions.h"

namespace {

using namespace mainwin;

// One expected menu item. Name is the key passed to FindMenuItem and RunMenuItem, and Caption must
// match the table's text exactly, shortcut in brackets included. An empty Calls string is a real
// expectation: the click succeeds and records nothing.
struct Row {
    const char* Name;
    const char* Caption;
    // The calls a click makes, "Routine(arg,arg)", joined by "; ".
    const char* Calls;
};

// Ends the FormatSelectionAs rows, which leave their bracket open after the format name. It
// supplies the four flags and the closing bracket.
const char* const F0 = ",False,False,False,False)";

// The rows follow the menus from left to right for the reader's sake, but their order is not
// tested, since each is looked up by name. A new item of kind Command or List in the menu table
// needs a row here, or the last loop of the caption test fails.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        // File
        {"MnOpen", "open book", "Open_file()"},
        {"MnEmptyBook", "empty book", "NewEmptyBook()"},
        {"MnReloadBook", "reload book", "ReloadBook()"},
        {"MnSave", "save", "SaveCurrentHTML()"},
        {"MnSaveAs", "save as", "SaveBookAsDialog()"},
        {"mnuRecDocs", "Empty", "OpenRecentBook(0)"},
        {"MnEncoding", "book encoding", "EncodingF()"},
        {"MnPageSetup", "page setup", "PageSetup()"},
        {"MnuPrint", "print", "Print()"},
        {"MnPrintPreview", "print preview", "PrintPreview()"},
        {"MnExit", "exit", "Exit()"},
        // Edit
        {"MnUndo", "undo (Ctrl+Z)", "UndoRedo(undo)"},
        {"MnRedo", "redo (Ctrl+Y)", "UndoRedo(redo)"},
        {"MnDelete", "delete (Del)", "DeleteSelectedContent(True,False)"},
        {"MnCut0", "cut (Ctrl+X, Shift+Del)", "CutCopySelection(True,False)"},
        {"MnCopy0", "copy (Ctrl+C, Ctrl+Ins)", "CutCopySelection(False,False)"},
        {"MnPaste0", "paste (Ctrl+V, Shift+Ins)", "Paste()"},
        {"MnCopyAsText", "copy as text (Ctrl+T)", "CopySelectionAsText()"},
        {"MnPasteAsText", "paste as text (Alt+I)", "PasteFromClipboard(True)"},
        {"MnPasteTable", "paste table from other program", "PasteTable()"},
        {"MnRemoveAllTables", "remove all tables", "RemoveAllTables(False)"},
        {"MnTablesToText", "all tables -> text", "RemoveAllTables(True)"},
        {"MnElementsToTable", "selected elements -> table", "ConvertSelectedElementsToTable()"},
        {"MnFindReplace", "find/replace (F2)", "FindReplaceWbF()"},
        {"MnBookmarks", "notes and links (F4)", "BookMarksF()"},
        {"MnCitations", "citations", "CitesF()"},
        {"MnBookmarksWindow", "bookmarks window", "BookMarksWbF()"},
        {"MnFindMarks", "find marks", "FindMarksWithElementBrowser()"},
        {"MnRemoveAllMarks", "remove all marks", "RemoveAllHighlightMarks()"},
        // Format
        {"MnBookAuthor", "book author", "FormatSelectionAs(book author"},
        {"MnBookTitle", "book title", "FormatSelectionAs(book title"},
        {"MnTitle", "title (Alt+T)", "FormatSelectionAs(title"},
        {"MnSubtitle", "subtitle (Alt+S)", "FormatSelectionAs(subtitle"},
        {"MnParagraph", "paragraph (Alt+P)", "FormatSelectionAs(paragraph"},
        {"MnEpigraph", "epigraph (Alt+E)", "FormatSelectionAs(epigraph"},
        {"MnEpigraphPlusTextAuthor", "epigraph + text author",
         "FormatSelectionAs(epigraph + txtaut"},
        {"MnVerse", "verse (Alt+V)", "FormatSelectionAs(verse"},
        {"MnTextAuthor", "text author (Alt+A)", "FormatSelectionAs(txtaut"},
        {"MnAnnotation", "annotation", "FormatSelectionAs(annotation"},
        {"MnParagraphKeepStyles", "paragraph (keep styles)",
         "FormatSelectionAs(paragraphKeepStyles"},
        {"MnSelectedElementsToParagraphs", "selected elements -> paragraphs",
         "FormatSelectionAs(ManyParagraphs"},
        {"MnAlignLeft", "align: left", "FormatSelectionAs(left"},
        {"MnAlignCenter", "align: center (Alt+C)", "FormatSelectionAs(center"},
        {"MnAlignRight", "align: right", "FormatSelectionAs(right"},
        {"MnExchangeBookAuthorTitle", "Book Author <-> Book Title", "ExchangeBookAuthorAndTitle()"},
        {"MnConvertSubtitlesToTitles", "subtitles -> titles", "ConvertSubtitlesToTitles()"},
        {"MnConvertTitlesToSubtitles", "titles -> subtitles", "ConvertTitlesToSubtitles()"},
        {"MnConvertTitsAndSubsToPars", "titles and subtitles -> paragraphs",
         "ConvertTitlesAndSubtitlesToParagraphs()"},
        {"MnShiftSelectedWords", "shift selected words (Alt+1)", "ShiftSelectedWords(left)"},
        {"MnPageBreakeAfter", "insert page break after selection (Alt+X)",
         "InsertPageBreak(after)"},
        {"MnInsertAllPageBreaks", "insert all page breaks", "InsertAllPageBreaks()"},
        {"MnRemoveAllPageBreaks", "remove all page breaks", "RemoveAllPageBreaks()"},
        {"MnBold", "bold (Ctrl+B)", "FormatSelectedText(bold)"},
        {"MnItalic", "italic (Ctrl+I)", "FormatSelectedText(italic)"},
        {"MnUpperCase", "upper case (Alt+U)", "FormatSelectedText(upper case)"},
        {"MnLowerCase", "lower case (Alt+L)", "FormatSelectedText(lower case)"},
        {"MnProperCase", "proper case (Alt+G)", "FormatSelectedText(proper case)"},
        {"MnSuperScript", "superscript", "FormatSelectedText(superscript)"},
        {"MnSubScript", "subscript", "FormatSelectedText(subscript)"},
        {"MnUnderline", "underline (Ctrl+U)", "FormatSelectedText(underline)"},
        {"MnRemoveSpaces", "remove spaces", "FormatSelectedText(remove spaces)"},
        {"MnCapitalizeBookAuthor", "capitalize Book Author", "CapitalizeElements(book author)"},
        {"MnCapitalizeBookTitle", "capitalize Book Title", "CapitalizeElements(book title)"},
        {"MnCapitalizeTitles", "capitalize all titles", "CapitalizeElements(titles)"},
        {"MnCapitalizeSubtitles", "capitalize all subtitles", "CapitalizeElements(subtitles)"},
        {"MnCapitalizeAll", "capitalize all",
         "CapitalizeElements(book author); CapitalizeElements(book title); "
         "CapitalizeElements(titles); CapitalizeElements(subtitles)"},
        {"MnNoteBlock", "mark note block", "MarkNoteBlock()"},
        {"MnRemoveNotesFormat", "unmark selected note block", "UnmarkNoteBlock()"},
        {"MnUnmarkAllNoteBlocks", "unmark all note blocks", "UnmarkAllNoteBlocks()"},
        // Insert
        {"MnInsertPicture", "picture (F5)", "ShowInsertPicture()"},
        {"MnInsertTable", "table", "InsertTableF()"},
        {"MnInsertFormattedText", "fragment from clipboard (simple) (Alt+I)",
         "PasteFromClipboard(True)"},
        {"MnInsertText", "fragment from clipboard (advanced)", "PasteFromClipboard(True)"},
        {"MnInsertLongDash", "long dash", "InsertCharacterAtCaret(151)"},
        {"MnInsertMiddleDash", "middle dash", "InsertCharacterAtCaret(150)"},
        {"MnInsertDots", "dots", "InsertCharacterAtCaret(133)"},
        {"MnInsertNonBrokenSpace", "non-broken space (Ctrl+Space)", "InsertNonBreakingSpace()"},
        {"MnInsertEmptyParagraph", "empty paragraph (Ctrl+E)", "BreakElement(,True)"},
        {"MnSpecialCharacters", "special symbols", "SpecialCharactersF()"},
        {"MnInsertTOC", "insert TOC", "ToggleTableOfContents(-1)"},
        {"MnInsertTOCAll", "insert TOC (all)", "ToggleTableOfContents(0)"},
        {"MnInsertSectionStart", "<section> (for experts!)", ""},
        {"MnInsertSectionEnd", "</section> (for experts!)", ""},
        // View
        {"MnBookInfo", "Book Info", "BookInfo()"},
        {"MnShowNbsp", "show nbsp", "ShowHideNbsp(show,False,False)"},
        {"MnShowInnerNbsp", "show inner nsbp", "ShowHideNbsp(show,True,False)"},
        {"MnHideNbsp", "hide nbsp", "ShowHideNbsp(hide,False,False)"},
        {"MnShowSections", "show fb-sections", "ShowHideSections(show)"},
        {"MnHideSections", "hide fb-sections", "ShowHideSections(hide)"},
        {"MnShowSectionTree", "fb-section tree", "SectionNavigatorF()"},
        {"MnDeleteSections", "delete all fb-sections", "ShowHideSections(remove)"},
        // Go
        {"MnPreviousPosition", "previous position", "GoToPositionInHistory(up)"},
        {"MnNextPosition", "next position", "GoToPositionInHistory(down)"},
        {"MnFirstPage", "first page", "GoToFirstPage()"},
        {"MnLastPage", "last page", "GoToLastPage()"},
        // Tools
        {"MnBookCorrector", "Book Corrector", "ShowCorrectorToolbar()"},
        {"MnElementBrowser", "Element Browser", "ElementBrowserF()"},
        {"MnBookCleaner", "Book Cleaner", "CleanUpF()"},
        {"MnHtmlCodeViewer", "Html Fragment Editor", "ShowHtmlCodeViewer(False)"},
        {"MnElementPropertiesViewer", "Element Properties Viewer", "ElementPropertiesF()"},
        {"MnVuviderBookSectionEditor", "Vuvider Book Section Editor", "Fb2SectionEditorF()"},
        {"MnKyr", "Kyr", "StartKyrProgram()"},
        {"MnuJoinBooks", "Join Books", "JoinFilesF()"},
        {"MnuShelfscope", "Shelfscope", "Start(\\Shelfscope.exe)"},
        {"MnOrganizeBooks", "Book Organizer", "BookOrganizerF()"},
        {"MnuFindBook", "Book Searcher", "FindBookF()"},
        {"MnSpellCheck", "Spell Check", "SpellCheckF()"},
        {"MnQuireview", "Quireview", "Launch(\\Quireview.exe)"},
        {"MnGlyphpeek", "Glyphpeek", "Launch(\\Glyphpeek.exe)"},
        {"MnTtfFontViewer", "TTF Font Viewer", "TtfWidthTestF()"},
        {"MnLrsValidator", "Lrs Validator", "LrsValidator()"},
        {"MnTomeaudit", "Tomeaudit", "Launch(\\Tomeaudit.exe)"},
        // Convertors
        {"MnPagestrewer", "Pagestrewer", "Launch(\\Pagestrewer.exe)"},
        {"MnQuirejoin", "Quirejoin", "Launch(\\Quirejoin.exe)"},
        {"MnLeafsprout", "Leafsprout", "Launch(\\Leafsprout.exe)"},
        // Make eBooks
        {"MnMakeLrfFile", "Kavo Varnel (lrf) (Ctrl+F12)", "MakeEbookByIndex(0)"},
        {"MnMakeMultiBookImage", "Multi Book Image (lrf, imp, rb, kml)",
         "ShowMultiBookImageForm()"},
        {"MnMultiBookJobs", "MultiBook jobs", "MultiBookF()"},
        // Configuration
        {"MnBackUpSettins", "backup settings and files", "Start(\\ZeRizeri.exe)"},
        {"MnSettings", "settings", "InputSettingsF()"},
        {"MnToolbar", "toolbar", "ShowToolbarCustomiseDialog()"},
        {"MnScrollType", "scroll type", "ToggleScrollType()"},
        {"MnMouseSelection", "mouse selection type", "ToggleMouseSelection()"},
        {"MnMode", "reader/editor mode", "ReaderEditorMode()"},
        {"MnHideMenu", "hide upper menu", "HideShowUpperMenu(hide)"},
        {"MnFontsAo", "fonts", "FontsReaderF()"},
        {"MnColorsAo", "colors", "ColorsF1()"},
        {"MnSetZoom", "zoom", "ZoomF()"},
        // Help
        {"MnFoliocrafterHelp", "Foliocrafter main help", "MainHelp()"},
        {"MnMyFirstBook", "my first e-book", "OpenSelfTeachingItem(0)"},
        {"MnFoliocrafterUpdate", "Foliocrafter updates", "FcAboutF()"},
    };
    return rows;
}

// The expected calls: the element formats share their four flags.
std::string Expected(const Row& r) {
    std::string calls = r.Calls;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // "FormatSelectionAs(left" becomes "FormatSelectionAs(left,False,False,False,False)", while
    // "FormatSelectedText(bold)" does not match and keeps its own closing bracket.
    if (calls.rfind("FormatSelectionAs(", 0) == 0) calls += F0;
    return calls;
}

// Writes a command in the notation of the rows, so that a recorded click and an expected one
// compare as plain strings. Arguments are neither quoted nor escaped: an empty first argument
// shows as a bare comma, as in "BreakElement(,True)".
std::string Call(const Command& c) {
    std::string s = c.Name + "(";
    // The comma goes before each argument but the first, so a command without arguments gives
    // "Print()".
    for (size_t i = 0; i < c.Args.size(); ++i) s += (i ? "," : "") + c.Args[i];
    return s + ")";
}

// Runs the real menu table against a command table filled with recorders. A click goes through
// RunMenuItem to the handlers set up here, which append text to the calls list, and the tests
// compare that list with the rows.
class MenuTable : public ::testing::Test {
  protected:
    void SetUp() override {
        // Start from an empty command table, so that a click reaches only the recorders registered
        // below.
        ClearCommands();
        // Names come from the menu table itself, so a command added to an item gets its recorder
        // without a change here. Several items share a name, CapitalizeElements for one.
        // Registering it again does no harm, as the recorder for a name does the same each time.
        for (const TopMenuDef& top : MainMenuTable())
            for (const MenuItemDef& item : top.Items)
                for (const Command& c : item.Commands) Record(c.Name);
        // Stands in for the test that asks whether the book has text. The quiet flag is recorded
        // too, so the tests can pin the value the menu passes, and the result comes from
        // bookEmpty.
        MenuHooks().NoTextInMainWindow = [this](bool quiet) {
            calls.push_back(std::string("NoTextInMainWindow(") + (quiet ? "True" : "False") + ")");
            return bookEmpty;
        };
    }
    void TearDown() override {
        // The handlers and the hook capture this fixture's address. Both must be gone before the
        // fixture is destroyed, or a later click would write into a dead object.
        ClearCommands();
        MenuHooks().NoTextInMainWindow.Clear();
    }
    void Record(const std::string& name) {
        // The name is captured by value because the handler runs long after the reference
        // parameter has ended. The arguments are those handed over at the click, so the record
        // shows what the item really passed.
        RegisterCommand(name, [this, name](const CommandArgs& a) {
            calls.push_back(Call({name, a}));
        });
    }
    // Uses the same "; " separator as the rows. After a print click the two entries read
    // "NoTextInMainWindow(False); Print()", and with nothing recorded the result is an empty
    // string.
    std::string Joined() {
        std::string s;
        for (const std::string& c : calls) s += (s.empty() ? "" : "; ") + c;
        return s;
    }
    // Filled in the order of the calls and never emptied by the helpers, so a test clears it
    // before a click whose record it wants to see alone.
    std::vector<std::string> calls;
    // False lets the items that need text run on to their command; true plays a book without text.
    bool bookEmpty = false;
};

TEST_F(MenuTable, ElevenTopMenusInOrder) {
    const std::vector<std::string> names = {
        "MnFile",  "MnEdit",       "MnFormat",     "MnInsert",        "MnView", "MnGo",
        "MnTools", "MnConvertors", "MnMakeeBooks", "MnConfiguration", "MnHelp"};
    // An ASSERT, because the loop below indexes the table by the position in names and would read
    // past the end of a shorter one.
    ASSERT_EQ(MainMenuTable().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(MainMenuTable()[i].Name, names[i]);
    // The ninth menu has two captions that differ in one letter: "Make eBook" in the table, "Make
    // eBooks" in TopMenuCaptions. Both are pinned, so changing either one fails here.
    EXPECT_EQ(MainMenuTable()[8].Caption, "Make eBook");
    // The std::string makes this a comparison of text; EXPECT_EQ on two C strings would compare
    // their addresses.
    EXPECT_EQ(std::string(TopMenuCaptions[8]), "Make eBooks");
}

// Checks in both directions: each row must be found in the menu and record its calls, then each
// Command or List item of the menu must have had a row. The whole record is compared, so a call
// made twice fails as surely as one left out.
TEST_F(MenuTable, EveryItemHasItsCaptionAndPassesItsArgumentsOnce) {
    std::set<std::string> checked;
    for (const Row& r : Rows()) {
        SCOPED_TRACE(r.Name);
        const MenuItemDef* item = FindMenuItem(r.Name);
        // The pointer is used on the next line, so a missing item ends the whole test here, and
        // the trace above names the row.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Caption, r.Caption);
        calls.clear();
        // A list item passes the clicked item's index.
        EXPECT_TRUE(RunMenuItem(r.Name, 0));
        std::string expected = Expected(r);
        // An item that needs text asks the hook first, so that call is put before its own.
        // MnuPrint expects "NoTextInMainWindow(False); Print()". The separator is left out when
        // the row has no calls, as Joined() would add none either.
        if (item->NeedsText)
            expected =
                "NoTextInMainWindow(False)" + std::string(expected.empty() ? "" : "; ") + expected;
        EXPECT_EQ(Joined(), expected);
        checked.insert(r.Name);
    }
    // No item of the table goes unchecked.
    for (const TopMenuDef& top : MainMenuTable())
        for (const MenuItemDef& item : top.Items)
            if (item.Kind == MenuItemKind::Command || item.Kind == MenuItemKind::List) {
                // Items of other kinds are passed over by the condition above. The name is printed
                // because the trace of the row loop has ended by now.
                EXPECT_TRUE(checked.count(item.Name)) << item.Name;
            }
}

TEST_F(MenuTable, HiddenDisabledAndTextTestedItems) {
    // Hidden is a flag for display only as far as RunMenuItem goes: the caption test runs both
    // items by name and they pass on their arguments. The same holds for the disabled
    // MnMyFirstBook.
    for (const char* hidden : {"MnInsertFormattedText", "MnInsertText"})
        EXPECT_TRUE(FindMenuItem(hidden)->Hidden) << hidden;
    EXPECT_TRUE(FindMenuItem("MnMyFirstBook")->Disabled);
    std::set<std::string> needsText;
    for (const TopMenuDef& top : MainMenuTable())
        for (const MenuItemDef& item : top.Items)
            if (item.NeedsText) needsText.insert(item.Name);
    // Comparing whole sets catches an item that gained the flag as well as one that lost it, and
    // the order of the menus does not matter.
    EXPECT_EQ(needsText,
              (std::set<std::string>{"MnPageSetup", "MnuPrint", "MnPrintPreview", "MnSpellCheck"}));

    // An empty book: the test's message only.
    bookEmpty = true;
    calls.clear();
    // The result is true although Print() never ran. It tells that the click was handled, not that
    // the command was reached.
    EXPECT_TRUE(RunMenuItem("MnuPrint"));
    EXPECT_EQ(Joined(), "NoTextInMainWindow(False)");
    // Find/replace opens even then.
    calls.clear();
    // bookEmpty is still true here. The item does not carry NeedsText, so the hook is not asked
    // and leaves no entry.
    EXPECT_TRUE(RunMenuItem("MnFindReplace"));
    EXPECT_EQ(Joined(), "FindReplaceWbF()");
}

TEST_F(MenuTable, AnItemWhoseCommandIsMissingIsNotAvailable) {
    // Taking the recorder away makes the item unavailable and its click return false, though the
    // item itself is still in the menu table.
    UnregisterCommand("UndoRedo");
    EXPECT_FALSE(MenuItemAvailable(*FindMenuItem("MnUndo")));
    calls.clear();
    EXPECT_FALSE(RunMenuItem("MnUndo"));
    // One missing command of several: nothing runs.
    UnregisterCommand("CapitalizeElements");
    EXPECT_FALSE(RunMenuItem("MnCapitalizeAll"));
    // The list was last cleared before the MnUndo click, so this covers both refused clicks.
    EXPECT_TRUE(calls.empty());
    // The book-text test missing greys the items that need it.
    MenuHooks().NoTextInMainWindow.Clear();
    // The Print recorder is still registered, so it is the cleared hook alone that makes the item
    // unavailable. An unset hook is thus not taken to mean that the book has text.
    EXPECT_FALSE(MenuItemAvailable(*FindMenuItem("MnuPrint")));
    EXPECT_TRUE(MenuItemAvailable(*FindMenuItem("MnFindReplace")));
    // An unknown name gives false, the same answer as an item that cannot run.
    EXPECT_FALSE(RunMenuItem("no such item"));
}

}  // namespace
