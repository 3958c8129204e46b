/*
 * Holds the menus and the default toolbar as tables of command names, and runs those names through
 * the shared map EditorCommands(). Menu items and buttons carry only a name and an argument, so a
 * table may name a command before it is registered; the lookup happens when it is run.
 * RunKyrCommand is the common gate: it checks the registration, ends the run of typing where
 * needed and supplies the document. Keys pass through OwnKeyRoute first and reach the shortcut
 * table only when that gives no command. The menu and toolbar tables are built once and stay
 * unchanged.
 */
#include "kyr/MainCommands.h"

#include "cleaner/FindReplace.h"
#include "core/FileOperations.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditingCommands.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrState.h"
#include "kyr/ReadingPositions.h"
#include "platform/winapi/ShellOpen.h"

namespace kyr {

const char* const NotAvailableYet = "not available yet";
const char* const FormatSiteHost = "https://www.vuviderbook.org";

namespace {

KyrMenuItem Sep(bool hidden = false) {
    KyrMenuItem item;
    item.Caption = "-";
    item.Hidden = hidden;
    return item;
}

KyrMenuItem Item(const char* name, const char* caption, const char* command,
                 const char* argument = "", const char* accelerator = "") {
    KyrMenuItem item;
    item.Name = name;
    item.Caption = caption;
    item.Command = command;
    item.Argument = argument;
    item.Accelerator = accelerator;
    return item;
}

// Takes and returns the item by value, so it can wrap an Item call inside a menu's initialiser
// list. The item keeps its place and its name in the menu.
KyrMenuItem Hidden(KyrMenuItem item) {
    item.Hidden = true;
    return item;
}

// Marks the state an item starts in. For the binary list, ToolsMenuState works out the enabling
// anew from the loaded book.
KyrMenuItem Off(KyrMenuItem item) {
    item.Off = true;
    return item;
}

KyrMenu FileMenu() {
    return {"uFile",
            "File",
            {Item("uOpenFile", "open (F3)", "LoadNewFbFile_Dialog"),
             Item("uOpenLastFile", "open last file", "OpenLastFile"), Sep(),
             Item("uSaveFile", "save (F4)", "SaveFb2File"),
             Item("uSaveFileAs", "save as (F5)", "SaveFileAs_Dialog"), Sep(),
             Item("uSaveAndReload", "save and reload", "SaveAndReload"), Sep(),
             Item("uExit", "exit", "CloseProgram")}};
}

// The edit items the pop-up menu repeats, with the names each menu gives them.
std::vector<KyrMenuItem> EditItems(bool popup) {
    // Picks one of two names for the same item, so the Edit menu and the pop-up menu can share
    // this list and still have distinct item names: delete is uDelete in one and Ed1_Delete in the
    // other.
    auto n = [popup](const char* menuName, const char* popupName) {
        return popup ? popupName : menuName;
    };
    std::vector<KyrMenuItem> items{
        Item(n("uDelete", "Ed1_Delete"), popup ? "delete (Del)" : "delete", "DeleteSelection", "",
             popup ? "" : "Del"),
        Item(n("uCut", "Ed_Cut"), "cut (Ctrl+X, Shift+Del)", "CopySelectionHtml", "cut"),
        Item(n("uCopy", "Ed2_Copy"), "copy (Ctrl+C, Ctrl+Ins)", "CopySelectionHtml", "copy"),
        Item(n("uPaste", "Ed3_Paste"), "paste (Ctrl+V, Shift+Ins)", "PasteClipboardText"),
        Sep(),
        Item(n("uCopyText", "Ed_CopyText"), "copy as text (Ctrl+T)", "CopySelectionText"),
        Item(n("uPasteHtml", "Ed4_PasteHtml"), "paste as html (Ctrl+H)", "PasteClipboardHtml"),
        Hidden(Item(n("uPasteFromClipboard", "Ed_PasteFromClipboard"), "paste from clipboard", "")),
        Sep(),
        Item(n("uRePaintSelection", "Ed_RePaintSelection"), "re-paint selection (Esc)",
             "RepaintSelectedNodes"),
        Item(n("uRightShift", "Ed_RightShift"), popup ? "right shift (Tab)" : "right shift  (Tab)",
             "ShiftNodesRight"),
        Item(n("uLeftShift", "Ed_LeftShift"),
             popup ? "left shift (Ctrl+Tab)" : "left shift  (Ctrl+Tab)", "ShiftNodesLeft"),
        Sep(true),
        Hidden(Item(n("uInsertTextField", "Ed41_InsertTextField"), "text field", "InsertEditField",
                    "text")),
        Hidden(Item(n("uInsertTagField", "Ed42_InsertTagField"), "tag field", "InsertEditField",
                    "tag")),
        Hidden(Item(n("uInsertTagAttributeField", "Ed43_InsertTagAttributeField"),
                    "attribute field", "InsertEditField", "attribute")),
        Hidden(Item(n("uInsertTagAttributeValueField", "Ed44_InsertTagAttributeValueField"),
                    "value field", "InsertEditField", "value")),
        Sep(),
        Item(n("uInsertNbsp", "Ed5_InsertNbsp"), "insert nbsp (Ctrl+Space)",
             "InsertNonBreakingSpace")};
    // The tag list belongs to the Edit menu alone. Its F7 is a real accelerator, which the pop-up
    // menu does not repeat, just as it leaves out Del above.
    if (!popup) {
        items.push_back(Sep());
        items.push_back(Item("uInsertTags", "tag list", "ShowFbTagList", "", "F7"));
    }
    items.push_back(Item(n("uInsertSpecialSymbols", "Ed6_InsertSpecialSymbols"),
                         "insert special symbols", "ShowSpecialCharacters"));
    items.push_back(Sep());
    const char* const styles[][4] = {
        {"uBold", "Ed_Bold", "bold (Ctrl+B)", "Bold"},
        {"uItalic", "Ed_Italic", "italic (Ctrl+I)", "Italic"},
        {"uSuperscript", "Ed_Superscript", "superscript", "Superscript"},
        {"uSubscript", "Ed_Subscript", "subscript", "Subscript"}};
    // The columns are menu name, pop-up name, caption and the argument that tells
    // ApplyInlineStyleTag which style to use, so a further style needs just one more row.
    for (const auto& s : styles)
        items.push_back(Item(n(s[0], s[1]), s[2], "ApplyInlineStyleTag", s[3]));
    items.push_back(Sep());
    const char* const cases[][3] = {{"uLowerCase", "Ed7_LowerCase", "lower case"},
                                    {"uUpperCase", "Ed8_UpperCase", "upper case"},
                                    {"uProperCase", "Ed9_ProperCase", "proper case"}};
    // The third column serves twice, as the caption and as the argument of ChangeSelectionCase.
    // Rewording a caption here therefore also changes what the command receives.
    for (const auto& c : cases)
        items.push_back(Item(n(c[0], c[1]), c[2], "ChangeSelectionCase", c[2]));
    return items;
}

KyrMenu EditMenu() {
    std::vector<KyrMenuItem> items{Item("uUndo", "undo (Ctrl+Z)", "UndoEdits"),
                                   Item("uRedo", "redo (Ctrl+Y)", "RedoEdits"), Sep()};
    // Undo and redo come first and are not part of EditItems, so the pop-up menu does not have
    // them. The loop takes references into the temporary vector, which lives until the loop ends,
    // and moves the items out.
    for (KyrMenuItem& item : EditItems(false)) items.push_back(std::move(item));
    return {"uEdit", "Edit", std::move(items)};
}

KyrMenu BookMenu() {
    return {"uBook",
            "Book",
            {Item("uValidate", "validate", "ValidateFb2Document", "", "F8"), Sep(),
             Item("uReadInHaaliReader", "read in Haali Reader", "OpenBookInReader", "", "F11"),
             Sep(), Item("uShowSchema", "show schemas list", "ShowSchemasList"),
             Item("uLoadNewSchema", "load new shema", "LoadNewFbSchema_Dialog", "", "F12"),
             Item("uCheckForSchemaUpdates", "check for schema updates", "CheckForSchemaUpdates"),
             Sep(), Item("uInLineTags", "in-line tags", "ShowInLineTags")}};
}

KyrMenu ToolsMenu() {
    return {"uTools",
            "Tools",
            {Item("uFindReplace", "find/replace", "ShowFindReplace", "", "F2"),
             Item("uBookCleaner", "book cleaner", "ShowBookCleaner", "", "F6"),
             Item("uHtmlFragmentEditor", "html fragment editor", "ShowHtmlFragmentEditor"), Sep(),
             Item("uSpellCheck", "spell check", "ShowSpellCheck"), Sep(),
             Item("uExtractAllImages", "extract all images", "ExtractAllImages"),
             Item("uDeleteExtractedImages", "delete extracted images", "DeleteExtractedImages"),
             Off(Item("uShowBinaryList", "binary list", "ShowBinaryList"))}};
}

KyrMenu PopupMenu() {
    // The shared edit items come first, then those that depend on what was clicked. The latter
    // start off.
    std::vector<KyrMenuItem> items = EditItems(true);
    items.push_back(Sep());
    items.push_back(Off(Item("Ed_GoToLink", "goto bookmark", "GoToLinkTarget")));
    items.push_back(Sep());
    items.push_back(Off(Item("Ed_CheckId", "check id", "CheckIdIsUnique")));
    items.push_back(Sep());
    items.push_back(Off(Item("Ed_ShowImage", "show image", "ShowImageResource")));
    items.push_back(
        Off(Item("Ed_RemoveImageResource", "remove image resource", "RemoveImageResource")));
    items.push_back(Off(Item("Ed_AddImageResource", "add image resource", "AddImageResource")));
    return {"MnRightClick", "", std::move(items)};
}

std::vector<KyrMenu> BuildMenus() {
    return {FileMenu(),
            EditMenu(),
            {"uGo",
             "Go",
             {Item("uPreviousPosition", "previous position", "GoToPositionInHistory", "up"),
              Item("uNextPosition", "next position", "GoToPositionInHistory", "down")}},
            BookMenu(),
            ToolsMenu(),
            {"uConfiguration",
             "Configuration",
             {Item("uSettings", "settings", "ShowSettings", "", "F9"),
              Item("uToolbar", "toolbar", "ShowToolbarCustomiser")}},
            {"uHelp",
             "Help",
             {Item("uAbout", "about", "ShowAbout"),
              Item("uVuviderBookCite", "Vuvider Book Portal", "OpenFormatNews")}},
            PopupMenu()};
}

}  // namespace

const std::vector<KyrMenu>& KyrMenus() {
    // Built on the first call and kept for the life of the program, so references to menus and
    // items stay valid.
    static const std::vector<KyrMenu> menus = BuildMenus();
    return menus;
}

const KyrMenu& KyrPopupMenu() {
    // Relies on BuildMenus putting the pop-up menu last; a menu added after it would be returned
    // here instead.
    return KyrMenus().back();
}

const std::vector<KyrToolbarEntry>& DefaultKyrToolbar() {
    // An entry written {} is a separator: its empty key and command come from the default strings.
    // The last number of each row is its Picture.
    static const std::vector<KyrToolbarEntry> bar = {
        {"open", "open (F3)", "LoadNewFbFile_Dialog", "", 34},
        {"save", "save (F4)", "SaveFb2File", "", 35},
        {"save as", "save as  (F5)", "SaveFileAs_Dialog", "", 39},
        {},
        {"undo", "undo (Ctrl+Z)", "UndoEdits", "", 37},
        {"redo", "redo (Ctrl+Y)", "RedoEdits", "", 38},
        {},
        {"previous position", "previous position", "GoToPositionInHistory", "up", 9},
        {"next position", "next position", "GoToPositionInHistory", "down", 10},
        {},
        {"tag list", "tag list (F7)", "ShowFbTagList", "owned", 16},
        {"re-paint selection", "re-paint selection (Esc)", "RepaintSelectedNodes", "", 51},
        {"right shift", "right shift", "ShiftNodesRight", "", 52},
        {"left shift", "left shift", "ShiftNodesLeft", "", 53},
        {},
        {"find/replace", "find/replace (F2)", "ShowFindReplace", "owned", 11},
        {"book cleaner", "book cleaner (F6)", "ShowBookCleaner", "", 32},
        {"html fragment editor", "html fragment editor", "ShowHtmlFragmentEditor", "", 54},
        {"spell check", "spell check", "ShowSpellCheck", "", 55},
        {},
        {"settings", "settings (F9)", "ShowSettings", "", 56},
        {},
        {"read in hr", "read in Haali reader (F11)", "OpenBookInReader", "", 57},
        {"validate", "validate (F8)", "ValidateFb2Document", "", 58},
        {"load new schema", "load new schema (F12)", "LoadNewFbSchema_Dialog", "", 59}};
    return bar;
}

const KyrToolbarEntry* FindKyrToolbarEntry(const std::string& key) {
    // Separators have the empty key too, so without this test an empty key would find the first
    // separator instead of nothing. A pointer returned below refers into the static table and
    // stays valid.
    if (key.empty()) return nullptr;
    for (const KyrToolbarEntry& e : DefaultKyrToolbar())
        if (e.Key == key) return &e;
    return nullptr;
}

void RegisterMainCommands() {
    // Assigning through [] replaces an earlier registration of the same name, so calling this
    // again leaves one entry for each name. The lambdas fit the functions to the common signature
    // of document and argument.
    auto& c = EditorCommands();
    c["RepaintSelectedNodes"] = [](html::Document& doc, const std::string&) {
        std::string none;
        RepaintSelectedNodes(doc, false, none);
    };
    c["GoToPositionInHistory"] = [](html::Document& doc, const std::string& direction) {
        GoToPositionInHistory(doc, direction);
    };
}

bool KyrCommandAvailable(const std::string& command) {
    if (command.empty()) return false;
    const auto& commands = EditorCommands();
    // Looked up with find, since [] would add an empty entry for each unknown name asked about.
    auto it = commands.find(command);
    // A name may be present with an empty function, which would throw when called; it counts as
    // not registered.
    return it != commands.end() && it->second;
}

bool RunKyrCommand(const std::string& command, const std::string& argument) {
    EditorState& ed = Kyr().Editor;
    // Tested before anything else, so a command that cannot run leaves the run of typing as it
    // was. The message needs a window; without one the call just returns false.
    if (!KyrCommandAvailable(command)) {
        if (ed.Window) ed.Window->SetMessage(NotAvailableYet);
        return false;
    }
    // A typed blank goes on with the run of typing; every other command ends it.
    if (command != "InsertSpaceAtCaret") EndTypingRun();
    html::Document* doc = ed.View ? ed.View->GetDocument() : nullptr;
    // Stands in when there is no view or the view has no document, so that commands which need no
    // document, such as those opening a dialog, still get a valid reference. It is one object
    // shared by all such calls.
    static html::Document none;
    // Copied: the command may re-register itself.
    const EditorCommand run = EditorCommands()[command];
    // True means that the command was called. Commands return nothing here, so their own success
    // or failure is not reported.
    run(doc ? *doc : none, argument);
    return true;
}

bool RunKyrToolbarKey(const std::string& key) {
    const KyrToolbarEntry* e = FindKyrToolbarEntry(key);
    // An unknown key gives false without a message, while a known button whose command is not
    // registered gets the message from RunKyrCommand.
    return e && RunKyrCommand(e->Command, e->Argument);
}

namespace {

constexpr int MainKeyTab = 9, MainKeyEsc = 27, MainKeySpace = 32, MainKeyPageUp = 33,
              MainKeyLeft = 37, MainKeyRight = 39, MainKeyDown = 40, MainKeyIns = 45,
              MainKeyDel = 46, MainKeyF3 = 114, MainKeyF4 = 115, MainKeyF12 = 123;

// The keys the handler takes before the shortcut table; an empty route
// when the key goes on to the table.
KeyDownRoute OwnKeyRoute(int keyCode, bool ctrl, bool alt, bool shift) {
    // With the find window closed, F3 and F4 open and save.
    if (KyrCommandAvailable("HandleFindReplaceKeys") && cleaner::FindState().FindWindowOpen &&
        !ctrl && !alt && !shift && (keyCode == MainKeyF3 || keyCode == MainKeyF4))
        return {"HandleFindReplaceKeys", std::to_string(keyCode), true};
    // Taken whatever modifiers are held, unlike F3 and F4 above, which must come without Ctrl, Alt
    // and Shift.
    if (keyCode == MainKeyF12) return {"LoadNewFbSchema_Dialog", "", true};
    // Ctrl moves by words; Ctrl with Shift, which selects by words, is the
    // engine's.
    const bool arrow = keyCode == MainKeyLeft || keyCode == MainKeyRight;
    const char* direction = keyCode == MainKeyLeft ? "left" : "right";
    // This test has to come before the one for Ctrl alone, which would otherwise take
    // Ctrl+Shift+arrow as a move by words and lose the selection.
    if (arrow && ctrl && shift) return {};
    if (arrow && ctrl) return {"MoveCaretByWord", direction, true};
    if (arrow) return {"MoveCaretByCharacter", direction, true};
    // The argument carries the Ctrl state, so one command serves both keys: the plain blank passes
    // an empty argument and Ctrl+Space passes "ctrl".
    if (keyCode == MainKeySpace) return {"InsertSpaceAtCaret", ctrl ? "ctrl" : "", true};
    return {};
}

}  // namespace

KeyDownRoute RouteEditorKey(int keyCode, bool ctrl, bool alt, bool shift) {
    // Gives the route without running anything, so it can also be asked ahead of time, as
    // ClaimedEditorKeys does. It does not check that the command is registered; F12 yields
    // LoadNewFbSchema_Dialog either way.
    KeyDownRoute own = OwnKeyRoute(keyCode, ctrl, alt, shift);
    if (!own.Command.empty()) return own;
    const EditorKeyBinding b = LookUpEditorKey(keyCode, ctrl, alt, shift);
    return {b.Command, b.Argument, b.Cancels};
}

bool FileDocKeyDown(html::Document& doc, int keyCode, bool ctrl, bool alt, bool shift) {
    // Page Up to Down: the keys that move the caret end the run of typing.
    if (keyCode >= MainKeyPageUp && keyCode <= MainKeyDown) EndTypingRun();
    // By now the run of typing has ended for codes 33 to 40, even if the key is then left to the
    // engine. OwnKeyRoute is asked directly, not RouteEditorKey, because HandleEditorShortcutKey
    // deals with the table's keys itself.
    const KeyDownRoute own = OwnKeyRoute(keyCode, ctrl, alt, shift);
    if (own.Command.empty()) return HandleEditorShortcutKey(doc, keyCode, ctrl, alt, shift);
    // A key whose command has not landed stays the engine's (caret moves, blanks).
    if (!KyrCommandAvailable(own.Command)) return false;
    // Cancelled before the command runs, so the engine does not also act on the key; otherwise a
    // blank could be inserted twice or the caret moved twice. The test above comes first because a
    // cancelled key with no command would do nothing at all.
    CancelCurrentEvent(doc);
    RunKyrCommand(own.Command, own.Argument);
    return true;
}

std::vector<EditorKeyClaim> ClaimedEditorKeys() {
    // Only keys in this list can be claimed. A key newly routed in OwnKeyRoute or the shortcut
    // table must be added here too if the view is to cancel it before the page sees it.
    static const int codes[] = {MainKeyTab, MainKeyEsc, MainKeySpace, MainKeyLeft, MainKeyRight,
                                MainKeyIns, MainKeyDel, MainKeyF3,    MainKeyF4,   MainKeyF12,
                                'Z',        'Y',        'X',          'C',         'V',
                                'T',        'H',        'B',          'I'};
    std::vector<EditorKeyClaim> claims;
    for (int code : codes)
        for (int mods = 0; mods < 4; ++mods) {
            // Bit 0 of mods is Ctrl and bit 1 is Shift: 0 is the plain key, 1 Ctrl, 2 Shift and 3
            // both. Alt is passed as false, so no combination with Alt is claimed.
            const bool ctrl = mods & 1, shift = mods & 2;
            // The result depends on the commands registered and on whether the find window is open
            // at this moment: F3 has the find route only while that window is open. A list taken
            // earlier does not follow such changes.
            const KeyDownRoute r = RouteEditorKey(code, ctrl, false, shift);
            // A key is claimed if its route cancels and its command can run. RepaintSelectedNodes
            // is claimed even when it is not registered.
            if (r.Cancels &&
                (KyrCommandAvailable(r.Command) || r.Command == "RepaintSelectedNodes"))
                claims.push_back({code, ctrl, false, shift});
        }
    return claims;
}

bool OpenLastFileEnabled() {
    return core::FileExists(Kyr().Settings.LastFile);
}

ToolsMenuEnabling ToolsMenuState() {
    const KyrState& k = Kyr();
    ToolsMenuEnabling t;
    // Both items work on the book's binary part, so they are on or off together.
    t.ExtractAllImages = t.ShowBinaryList = !k.BinaryPart.empty();
    // Asks the disk each time, so the item follows a folder that was created or deleted since the
    // menu last opened.
    t.DeleteExtractedImages = core::FolderExists(k.ExtractedImagesFolder);
    return t;
}

std::string SaveAsTarget(const std::string& chosen) {
    // An empty choice stays empty; otherwise it would turn into a file called ".fb2".
    if (chosen.empty()) return chosen;
    const std::string name = core::FileOperation(core::FaFileName, chosen);
    // The dot is looked for in the file name, not in the whole path, so a folder with a dot does
    // not count. "book" becomes "book.fb2", while "book.txt" and "book." stay as they are.
    return name.find('.') == std::string::npos ? chosen + ".fb2" : chosen;
}

std::string SchemaUpdatesAddress() {
    return std::string(FormatSiteHost) + "/ru/programs/redact.html";
}

std::string FormatNewsAddress() {
    return std::string(FormatSiteHost) + "/ru/news/";
}

ShellOpener& KyrShellOpener() {
    // Returned by reference, so an opener assigned by a caller serves all later calls until
    // another is assigned.
    static ShellOpener opener = [](const std::string& target) {
        return winapi::ShellOpenFile(target);
    };
    return opener;
}

}  // namespace kyr
