#pragma once
// The characters the book gets for a few keys and Insert menu items: the
// space key, Ctrl+Space (a no-break space), the US layout's Shift+comma and
// Shift+period (single angle quotation marks), dashes and the ellipsis.
// Characters are named by their code in the system's ANSI code page.
namespace html {
class Document;
}

namespace corrector {

// Shift+comma (188) or Shift+period (190) alone on the US layout types 139
// or 155 in place of the selection; true when it did (the key is taken).
bool HandleAngleBracketKey(html::Document& doc, int keyCode, bool ctrl, bool alt, bool shift);

// The space key: a blank in place of the selection; with Ctrl a no-break
// space (the shown marker while no-break spaces are shown).
void InsertSpaceOnKey(html::Document& doc, bool ctrl);

// The character of the code right after the selection, which stays.
void InsertCharacterAtCaret(html::Document& doc, int code);

// A no-break space (160) in place of the selection, also while no-break
// spaces are shown.
void InsertNonBreakingSpace(html::Document& doc);

}  // namespace corrector
