/*
 * Holds the button tables of the four floating toolbars and turns a click into a command of the
 * main window. A click is looked up by its toolbar and key; the button found supplies a command
 * name and string arguments, which are run once the wait on the book view is over. A button with
 * an empty command name runs nothing and switches the mouse selection mode instead. The two mode
 * buttons get their look from the current settings, so a setting has to be stored before its look
 * is asked for.
 */
#include "corrector/FloatButtons.h"

#include "core/CoreState.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "corrector/CorrectorHelp.h"
#include "corrector/ToolFloat.h"
#include "mainwin/Commands.h"
#include "mainwin/WindowEvents.h"

namespace corrector {
namespace {

// A press on the window takes the focus from the main window, whose reselect
// waits on the book view: the button's release may come inside that wait, and
// its command runs after it.
void RunButtonCommand(const mainwin::Command& command) {
    // Availability is tested at the press, before the wait. The command is captured by value
    // because the caller passes a temporary that is gone by the time a delayed call runs.
    if (!mainwin::CommandAvailable(command)) return;
    mainwin::WindowHooks().AfterViewWait([command] { mainwin::RunCommand(command); });
}

using Args = std::vector<std::string>;
const Args Plain = {};

// Without `args` the button passes an empty argument list to its command.
FloatButton As(const char* key, const char* tooltip, int picture, const char* command,
               Args args = Plain) {
    return {key, tooltip, picture, command, std::move(args)};
}

// "click select" has an empty command on purpose: that is what sends its click to the selection
// mode. The picture numbers follow the toolbar's images, not the order of the rows.
std::vector<FloatButton> CorrectButtons() {
    return {
        As("click select", "mouse selection type", 1, ""),
        As("delete", "delete selected element", 2, "DeleteSelectedContent", {"True", "False"}),
        As("copy as text", "copy as text", 28, "CopySelectionAsText"),
        As("left words shift", "left words shift", 7, "ShiftSelectedWords", {"left"}),
        As("author title", "book author <-> book title", 8, "ExchangeBookAuthorAndTitle"),
        As("capital author", "capitalize book author", 9, "CapitalizeElements", {"book author"}),
        As("capital book title", "capitalize book title", 10, "CapitalizeElements", {"book title"}),
        As("capital titles", "capitalize all titles", 11, "CapitalizeElements", {"titles"}),
        As("capital subtitles", "capitalize all subtitles", 12, "CapitalizeElements",
           {"subtitles"}),
        As("sub to titles", "convert all subtitles to titles", 13, "ConvertSubtitlesToTitles"),
        As("titles to sub", "convert all titles to subtitles", 26, "ConvertTitlesToSubtitles"),
        As("insert contents", "insert TOC", 14, "ToggleTableOfContents", {"-1"}),
        As("move element down", "move selected element down", 15, "MoveElementDown"),
        As("move element up", "move selected element up", 16, "MoveElementUp"),
        As("break before", "insert line break before selection", 17, "BreakElement",
           {"before", "False"}),
        As("break after", "insert line break after selection", 18, "BreakElement",
           {"after", "False"}),
        // The tooltip's first letter is missing in the design too.
        As("break before and after", "nsert line breaks before and after selection", 19,
           "BreakElementBeforeAndAfter"),
        As("insert page break", "insert page break after selection", 21, "InsertPageBreak"),
        As("insert all page breaks", "insert all page breaks", 27, "InsertAllPageBreaks"),
        As("remove all page breaks", "remove all page breaks", 23, "RemoveAllPageBreaks"),
        As("Fb2 section editor", "Fb2 section editor", 24, "Fb2SectionEditorF"),
    };
}

// The element types as the menus pass them: four further flags off.
FloatButton FormatAs(const char* key, const char* tooltip, int picture) {
    // The key doubles as the first argument, so changing the key of one of these buttons also
    // changes the element type the command receives.
    return As(key, tooltip, picture, "FormatSelectionAs",
              {key, "False", "False", "False", "False"});
}

// The character formats further down use the plain builder, so their type is written twice, as key
// and as argument, and both must be kept in step.
std::vector<FloatButton> FormatButtons() {
    return {
        FormatAs("book author", "format as book author", 1),
        FormatAs("book title", "format as book title", 2),
        FormatAs("title", "format as title", 3),
        FormatAs("subtitle", "format as subtitle", 4),
        FormatAs("paragraph", "format as paragraph", 5),
        FormatAs("epigraph", "format as epigraph", 6),
        FormatAs("verse", "format as verse", 7),
        FormatAs("txtaut", "format as text author", 8),
        As("bold", "convert to bold", 9, "FormatSelectedText", {"bold"}),
        As("italic", "convert to italic", 10, "FormatSelectedText", {"italic"}),
        As("upper case", "convert to upper case", 11, "FormatSelectedText", {"upper case"}),
        As("lower case", "convert to lower case", 12, "FormatSelectedText", {"lower case"}),
        As("superscript", "convert to superscript", 13, "FormatSelectedText", {"superscript"}),
        As("subscript", "convert to subscript", 14, "FormatSelectedText", {"subscript"}),
    };
}

// Two rows are known by name elsewhere: the key "Scroll" triggers the button refresh after a
// click, and the command "Show_CurrentHelp" gets its first three arguments filled in, so its list
// must keep at least those three places.
std::vector<FloatButton> UpDownButtons() {
    return {
        As("Scroll", "Foliocrafter scroll/Microsoft scroll", 1, "ToggleScrollType"),
        As("go up", "previous position", 3, "GoToPositionInHistory", {"up"}),
        As("go down", "next position", 4, "GoToPositionInHistory", {"down"}),
        As("undo", "undo", 5, "UndoRedo", {"undo"}),
        As("redo", "redo", 6, "UndoRedo", {"redo"}),
        As("Settings", "settings", 8, "InputSettingsF"),
        As("book info", "show book info", 9, "BookInfo"),
        // The pages and the caption come from the folder's help table at the
        // click.
        As("help", "help", 7, "Show_CurrentHelp", {"", "", "", "0", "0", "0", "0", "", "False"}),
    };
}

std::vector<FloatButton> EbooksButtons() {
    return {
        As("Make Kavo Varnel file", "Make Kavo Varnel file", 11, "ShowMakeLrfForm"),
        As("Send to Rocket", "make Rocket/REB1100 file", 1, "ShowMakeRocketForm"),
        As("make lit", "make MS Reader file", 2, "ShowMakeLitForm"),
        As("make palm book", "make Palm or Pocket PC file", 3, "ShowMakePalmForm"),
        As("make kml", "make hiebook file", 4, "ShowMakeHiebookForm"),
        As("make fb2", "make VuviderBook2 file", 5, "ShowMakeFb2Form"),
        As("make imp-file", "make imp-file (GEB, REB)", 6, "ShowMakeImpForm"),
        As("make BookImage", "GEB1150/2150, REB1200, Hiebook", 7, "ShowMakeBookImageForm"),
        As("make EBM file", "make EBM file", 8, "ShowMakeFranklinForm"),
        As("make psion file", "make psion file", 9, "ShowMakePsionForm"),
        As("make fc file", "make Foliocrafter file", 10, "ShowMakeFcFileForm"),
    };
}

// The pointer leads into the static tables and stays valid after the return. Keys are compared
// exactly, the first match wins, and an unknown key gives null.
const FloatButton* FindButton(FloatToolbar bar, const std::string& key) {
    for (const FloatButton& b : FloatButtons(bar))
        if (b.Key == key) return &b;
    return nullptr;
}

// The record's MouseSelectionMode is the advanced mouse selection: on, the
// engine selects by itself.
void ClickSelectionMode(bool pressed) {
    // The setting is stored first because SelectionModeButtonLook reads it back for the tooltip;
    // in the other order the button would show the tooltip of the old mode.
    core::Settings().MouseSelectionMode = pressed;
    // With no toolbar window loaded the mode still changes, and only the button update is skipped.
    if (ToolFloatWindow* w = LoadedToolFloat())
        w->SetSelectionModeButton(pressed, SelectionModeButtonLook().Tooltip);
}

}  // namespace

// The tables are built once, at the first call, and the references handed out stay valid from then
// on. The value of `bar` is the index, so the order here must match the enumerators of
// FloatToolbar: correct, format, up-down, ebooks.
const std::vector<FloatButton>& FloatButtons(FloatToolbar bar) {
    static const std::vector<FloatButton> tables[] = {CorrectButtons(), FormatButtons(),
                                                      UpDownButtons(), EbooksButtons()};
    return tables[static_cast<int>(bar)];
}

// A button without a command counts as enabled, since its click is handled here. For the others
// this asks only whether the name is registered; whether the command can run at the moment is
// tested at the click.
bool FloatButtonEnabled(const FloatButton& button) {
    return button.Command.empty() || mainwin::CommandRegistered(button.Command);
}

// Works on a copy, so the blanks in the static table remain and the help pages are looked up anew
// at each call. For every other command the arguments come back unchanged.
std::vector<std::string> FloatButtonArgs(const FloatButton& button) {
    std::vector<std::string> args = button.Args;
    if (button.Command == "Show_CurrentHelp") {
        const core::QuickHelp& pages = CorrectorHelpOf(CorrectorHelpWindow::Corrector);
        const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
        args[0] = core::JoinPath(help, pages.Russian);
        args[1] = core::JoinPath(help, pages.English);
        args[2] = pages.Caption;
    }
    return args;
}

// `pressed` matters only to the selection mode button, which takes it as the new mode; the other
// buttons ignore it. An unknown key does nothing.
void ClickFloatButton(FloatToolbar bar, const std::string& key, bool pressed) {
    const FloatButton* button = FindButton(bar, key);
    if (!button) return;
    if (button->Command.empty()) return ClickSelectionMode(pressed);
    RunButtonCommand({button->Command, FloatButtonArgs(*button)});
    if (button->Key == "Scroll") {
        RefreshScrollButton();
        FocusToolFloat();
    }
}

// Any scroll type other than "BR" gets the second look, so an empty or unfamiliar setting still
// yields a valid button.
ModeButtonLook ScrollButtonLook() {
    if (core::Settings().ScrollType == "BR") return {1, false, ""};
    return {2, true, ""};
}

// The picture number is 0 in both modes; only the flag and the tooltip tell them apart.
ModeButtonLook SelectionModeButtonLook() {
    if (core::Settings().MouseSelectionMode) return {0, true, "advanced mouse selection"};
    return {0, false, "simple mouse selection"};
}

}  // namespace corrector
