// The keyboard shortcuts of the whole program, in four groups that each test
// the key on their own: Escape, the function keys, the other Ctrl keys and
// the Alt keys. Windows, launchers and the formats are the book view's
// commands; the plain text edits work on the model's text ranges.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "mainwin/BookCommands.h"
#include "mainwin/BookEvents.h"
#include "mainwin/MakerWindows.h"
#include "mainwin/MenuFunctions.h"

namespace mainwin {
namespace {

constexpr int KeyEscape = 27, KeyF1 = 112, KeyF12 = 123;

// The book-text test: the message when the book is empty.
bool NoText() {
    return MenuHooks().NoTextInMainWindow.CallOr(false, false);
}

void RemoveFormat(html::TextRange& r) {
    r.ExecCommand("RemoveFormat");
}

// Escape: the inline formats go from the caret's word up to one character
// after the caret, or from the selected text; a control selection stays.
void EscapeKey(html::Document& doc) {
    html::Selection sel = html::GetSelection(&doc);
    const std::string type = sel.Type();
    if (type != "None" && type != "Text") return;
    html::TextRange r = sel.CreateRange();
    if (type == "None") {
        r.MoveStart("word", -1);
        r.MoveEnd("character", 1);
    }
    RemoveFormat(r);
    core::Session().BookSaved = false;
}

// Ctrl with the function keys F1 to F12: the export windows; none for F6.
const std::optional<MakerKind> CtrlFunctionKeys[] = {
    MakerKind::Rocket,   MakerKind::Lit,   MakerKind::Palm,   MakerKind::Hiebook,
    MakerKind::Fb2,      std::nullopt,     MakerKind::Imp,    MakerKind::BookImage,
    MakerKind::Franklin, MakerKind::Psion, MakerKind::FcFile, MakerKind::Lrf,
};

// F1 to F12 without Ctrl.
void RunFunctionKeyCommand(int keyCode) {
    using C = IBookViewTools;
    switch (keyCode - KeyF1 + 1) {
        case 1:
            return RunToolCommand("MainHelp", [](C& c) { c.ShowMainHelp(); });
        case 2:
            return RunToolCommand("FindReplaceWbF", [](C& c) { c.ShowFindReplace(); });
        case 3:
            return RunToolCommand("SpellCheckF", [](C& c) { c.ShowSpellCheck(); });
        case 4:
            return RunToolCommand("BookMarksF", [](C& c) { c.ShowBookMarks(); });
        case 5:
            return RunToolCommand("ShowInsertPicture", [](C& c) { c.ShowInsertPicture(); });
        case 6:
            return RunToolCommand("FontsReaderF", [](C& c) { c.ShowFontsReader(); });
        case 7:
            return RunToolCommand("ColorsF1", [](C& c) { c.ShowColors(); });
        case 8:
            return RunToolCommand("ToggleScrollType", [](C& c) { c.ToggleScrollType(); });
        case 9:
            return RunToolCommand("InputSettingsF", [](C& c) { c.ShowInputSettings(); });
        case 10:
            return RunToolCommand("ShowCorrectorToolbar", [](C& c) { c.ShowCorrectorToolbar(); });
        case 11:
            return RunToolCommand("Start",
                                  [](C& c) { c.StartCompanionProgram("\\Shelfscope.exe"); });
        default:
            return RunToolCommand("Start",
                                  [](C& c) { c.StartCompanionProgram("\\Formshifter.exe"); });
    }
}

// Group 2 without Ctrl; false when the book-text test stopped everything.
bool PlainFunctionKey(int keyCode) {
    switch (keyCode) {
        case KeyF1 + 1:  // F2: the find window only for a book with text
            if (!NoText()) RunFunctionKeyCommand(keyCode);
            return true;
        case KeyF1 + 2:  // F3: the spell check stops everything in an empty book
            if (NoText()) return false;
            break;
        case KeyF1 + 9:  // F10: the corrector toolbar unless it is open
            if (BookCorrector().CorrectorToolbarShown()) return true;
            break;
        case KeyF12: {
            // Formshifter is found in the program folder as the current folder.
            std::error_code ec;
            std::filesystem::current_path(core::ToFsPath(core::Core().ProgramFolder), ec);
            break;
        }
        default:
            break;
    }
    RunFunctionKeyCommand(keyCode);
    return true;
}

// Group 2; false when the procedure ends.
bool FunctionKeys(int keyCode, bool ctrl) {
    if (ctrl && NoText()) return false;
    if (keyCode < KeyF1 || keyCode > KeyF12) return true;
    if (!ctrl) return PlainFunctionKey(keyCode);
    if (const auto kind = CtrlFunctionKeys[keyCode - KeyF1])
        RunToolCommand(MakerLauncherName(*kind),
                       [kind](IBookViewTools& c) { c.ShowMakerWindow(*kind); });
    return true;
}

void PasteNonBreakingSpaces(html::Document& doc, int count) {
    std::string html;
    for (int i = 0; i < count; ++i) html += "&nbsp;";
    html::GetSelection(&doc).CreateRange().PasteHtml(html);
    core::Session().BookSaved = false;
}

void FormatText(const char* kind) {
    RunEditCommand("FormatSelectedText",
                   [kind](IBookEditCommands& c) { c.FormatSelectedText(kind); });
}

void ShowDescription() {
    RunToolCommand("ShowFf2Description", [](IBookViewTools& c) { c.ShowFf2Description(); });
}

// Group 3: the other keys with Ctrl.
void CtrlKeys(html::Document& doc, int keyCode) {
    if (keyCode >= '1' && keyCode <= '4') return PasteNonBreakingSpaces(doc, keyCode - '0');
    switch (keyCode) {
        case 'D':
            return ShowDescription();
        case 'B':
            return FormatText("bold");
        case 'I':
            return FormatText("italic");
        case 'U':
            return FormatText("underline");
        case 'E':
            return RunEditCommand("BreakElement",
                                  [](IBookEditCommands& c) { c.BreakElement("", true); });
        default:
            return;
    }
}

// Group 4 without Alt+F, Q, W and Z (their work is not a command).
const char AltCommandKeys[] = "TSPEVACULG2X1I";

void FormatAs(const char* elementType) {
    RunEditCommand("FormatSelectionAs", [elementType](IBookEditCommands& c) {
        c.FormatSelectionAs(elementType, false, false, false, false);
    });
}

void RunAltCommandKey(int keyCode) {
    switch (keyCode) {
        case 'T':
            return FormatAs("title");
        case 'S':
            return FormatAs("subtitle");
        case 'P':
            return FormatAs("paragraph");
        case 'E':
            return FormatAs("epigraph");
        case 'V':
            return FormatAs("verse");
        case 'A':
            return FormatAs("txtaut");
        case 'C':
            return FormatAs("center");
        case 'U':
            return FormatText("upper case");
        case 'L':
            return FormatText("lower case");
        case 'G':
            return FormatText("proper case");
        case '2':
            return FormatText("multi spaces -> italic");
        case 'X':
            return RunEditCommand("InsertPageBreak",
                                  [](IBookEditCommands& c) { c.InsertPageBreak(); });
        case '1':
            return RunEditCommand("ShiftSelectedWords",
                                  [](IBookEditCommands& c) { c.ShiftSelectedWords("left"); });
        case 'I':
            return RunEditCommand("PasteFromClipboard",
                                  [](IBookEditCommands& c) { c.PasteFromClipboard(true); });
        default:
            return;
    }
}

bool IsAltCommandKey(int keyCode) {
    for (const char* k = AltCommandKeys; *k; ++k)
        if (*k == keyCode) return true;
    return false;
}

void AltKeys(html::Document& doc, int keyCode) {
    if (keyCode == 'F') {
        // The formats of the selected text only; the book's saved state stays.
        html::Selection sel = html::GetSelection(&doc);
        if (sel.Type() != "Text") return;
        html::TextRange r = sel.CreateRange();
        return RemoveFormat(r);
    }
    if (keyCode == 'Q' || keyCode == 'W') return BookCorrector().HandleEnterKey();
    if (keyCode == 'Z') return BookCorrector().BreakElementBeforeAndAfter();
    RunAltCommandKey(keyCode);
}

}  // namespace

void DispatchShortcutKey(html::Document& doc, int keyCode, bool ctrl, bool alt) {
    if (keyCode == KeyEscape) {
        if (NoText()) return;
        EscapeKey(doc);
    }
    if (!FunctionKeys(keyCode, ctrl)) return;
    if (ctrl) CtrlKeys(doc, keyCode);
    if (alt) AltKeys(doc, keyCode);
}

void DispatchReaderShortcutKey(int keyCode, bool ctrl) {
    if (!FunctionKeys(keyCode, ctrl)) return;
    if (ctrl && keyCode == 'D') ShowDescription();
}

bool ShortcutClaimsKey(const KeyPress& k) {
    const int c = k.KeyCode;
    if (c == KeyEscape || (c >= KeyF1 && c <= KeyF12)) return true;
    if (k.Ctrl) {
        if ((c >= '1' && c <= '4') || c == 'D') return true;
        if (c == 'B' || c == 'I' || c == 'U' || c == 'E') return EditCommands().IsPassedIn();
    }
    if (k.Alt) {
        if (c == 'F' || c == 'Q' || c == 'W' || c == 'Z') return true;
        if (IsAltCommandKey(c)) return true;
    }
    return false;
}

}  // namespace mainwin
