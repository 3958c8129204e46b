// The keyboard shortcuts of the whole program, in four groups that each test
// the key on their own: Escape, the function keys, the other Ctrl keys and
// the Alt keys. Windows and launchers open through the command table; the
// plain text edits work on the model's text ranges.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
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

struct FunctionKey {
    // With Ctrl: the export window's launcher; none for F6.
    std::optional<MakerKind> WithCtrl;
    // Without Ctrl: the command and its arguments.
    const char* Command;
    std::vector<std::string> Args;
};

const FunctionKey& FunctionKeyOf(int keyCode) {
    static const FunctionKey Keys[] = {
        {MakerKind::Rocket, "MainHelp", {}},
        {MakerKind::Lit, "FindReplaceWbF", {}},
        {MakerKind::Palm, "SpellCheckF", {}},
        {MakerKind::Hiebook, "BookMarksF", {}},
        {MakerKind::Fb2, "ShowInsertPicture", {}},
        {std::nullopt, "FontsReaderF", {}},
        {MakerKind::Imp, "ColorsF1", {}},
        {MakerKind::BookImage, "ToggleScrollType", {}},
        {MakerKind::Franklin, "InputSettingsF", {}},
        {MakerKind::Psion, "ShowCorrectorToolbar", {}},
        {MakerKind::FcFile, "Start", {"\\Shelfscope.exe"}},
        {MakerKind::Lrf, "Start", {"\\Formshifter.exe"}},
    };
    return Keys[keyCode - KeyF1];
}

// Group 2 without Ctrl; false when the book-text test stopped everything.
bool PlainFunctionKey(int keyCode) {
    const FunctionKey& f = FunctionKeyOf(keyCode);
    switch (keyCode) {
        case KeyF1 + 1:  // F2: the find window only for a book with text
            if (!NoText()) RunEventCommand(f.Command, f.Args);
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
    RunEventCommand(f.Command, f.Args);
    return true;
}

// Group 2; false when the procedure ends.
bool FunctionKeys(int keyCode, bool ctrl) {
    if (ctrl && NoText()) return false;
    if (keyCode < KeyF1 || keyCode > KeyF12) return true;
    if (!ctrl) return PlainFunctionKey(keyCode);
    if (const auto kind = FunctionKeyOf(keyCode).WithCtrl)
        RunEventCommand(MakerLauncherName(*kind));
    return true;
}

void PasteNonBreakingSpaces(html::Document& doc, int count) {
    std::string html;
    for (int i = 0; i < count; ++i) html += "&nbsp;";
    html::GetSelection(&doc).CreateRange().PasteHtml(html);
    core::Session().BookSaved = false;
}

// Group 3: the other keys with Ctrl.
void CtrlKeys(html::Document& doc, int keyCode) {
    if (keyCode >= '1' && keyCode <= '4') return PasteNonBreakingSpaces(doc, keyCode - '0');
    switch (keyCode) {
        case 'D':
            RunEventCommand("ShowFf2Description");
            break;
        case 'B':
            RunEventCommand("FormatSelectedText", {"bold"});
            break;
        case 'I':
            RunEventCommand("FormatSelectedText", {"italic"});
            break;
        case 'U':
            RunEventCommand("FormatSelectedText", {"underline"});
            break;
        case 'E':
            RunEventCommand("BreakElement", {"", "True"});
            break;
        default:
            break;
    }
}

struct AltKey {
    int KeyCode;
    const char* Command;
    std::vector<std::string> Args;
};

// Group 4 without Alt+F, Q, W and Z (their work is not a command).
const std::vector<AltKey>& AltCommandKeys() {
    auto as = [](const char* type) {
        return std::vector<std::string>{type, "False", "False", "False", "False"};
    };
    static const std::vector<AltKey> keys = {
        {'T', "FormatSelectionAs", as("title")},
        {'S', "FormatSelectionAs", as("subtitle")},
        {'P', "FormatSelectionAs", as("paragraph")},
        {'E', "FormatSelectionAs", as("epigraph")},
        {'V', "FormatSelectionAs", as("verse")},
        {'A', "FormatSelectionAs", as("txtaut")},
        {'C', "FormatSelectionAs", as("center")},
        {'U', "FormatSelectedText", {"upper case"}},
        {'L', "FormatSelectedText", {"lower case"}},
        {'G', "FormatSelectedText", {"proper case"}},
        {'2', "FormatSelectedText", {"multi spaces -> italic"}},
        {'X', "InsertPageBreak", {"after"}},
        {'1', "ShiftSelectedWords", {"left"}},
        {'I', "PasteFromClipboard", {"True"}},
    };
    return keys;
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
    for (const AltKey& k : AltCommandKeys())
        if (k.KeyCode == keyCode) RunEventCommand(k.Command, k.Args);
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

bool ShortcutClaimsKey(const KeyPress& k) {
    const int c = k.KeyCode;
    if (c == KeyEscape || (c >= KeyF1 && c <= KeyF12)) return true;
    if (k.Ctrl) {
        if ((c >= '1' && c <= '4') || c == 'D') return true;
        if (c == 'B' || c == 'I' || c == 'U') return CommandRegistered("FormatSelectedText");
        if (c == 'E') return CommandRegistered("BreakElement");
    }
    if (k.Alt) {
        if (c == 'F' || c == 'Q' || c == 'W' || c == 'Z') return true;
        for (const AltKey& a : AltCommandKeys())
            if (a.KeyCode == c) return true;
    }
    return false;
}

}  // namespace mainwin
