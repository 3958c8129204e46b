/*
 * Puts typographic characters into the book at the selection or caret and builds the palette's
 * captions from the same table of codes. A key is first looked up as a pair, which goes around the
 * selection; the no-break space and typed codes go after it, as does a single character given by
 * its code. Both public inserters first check that text or a caret is selected, and mark the book
 * as changed only after something went in. Table codes are read in the system's ANSI page, typed
 * codes up to 255 in the page chosen for the book's language.
 */
#include "corrector/SpecialCharacters.h"

#include <cmath>
#include <cstdlib>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"
#include "textlib/BookLanguage.h"
#include "textlib/LanguageDetect.h"

namespace corrector {
namespace {

// Written as UTF-8 bytes, so that it does not depend on the system's code page as the table's
// codes do.
const char* const NbspUtf8 = "\xC2\xA0";
constexpr int32_t WesternCodePage = 1252;

// The character of a code of a code page, in UTF-8.
std::string PageCharacter(int32_t code, int32_t codePage) {
    // The code must lie in 0 to 255: the cast keeps only its low byte.
    return winapi::SingleByteToUtf8(std::string(1, static_cast<char>(code)), codePage);
}

// The character of a code of the ANSI code page, in UTF-8.
std::string AnsiCharacter(int32_t code) {
    return PageCharacter(code, winapi::AnsiCodePage);
}

// An item's leading decimal number, rounded half to even; 0 without one.
long long ItemValue(const std::string& item) {
    const char* begin = item.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // An empty item, as two blanks in a row make, has no number and becomes 0, which ItemCharacter
    // drops.
    if (end == begin || !std::isfinite(value)) return 0;
    // Keeps the value inside the range of long long, outside which the result of llrint is
    // unspecified.
    if (value > 4e18 || value < -4e18) return 0;
    return std::llrint(value);
}

bool IsPrintableUnit(long long unit) {
    if (unit < 32 || unit == 127 || (unit >= 0x80 && unit < 0xA0)) return false;
    // Half of a surrogate pair is no character by itself and has no valid UTF-8 form.
    if (unit >= 0xD800 && unit <= 0xDFFF) return false;
    return unit != 0xFFFE && unit != 0xFFFF;
}

// The character of one item; "" when the item is dropped.
std::string ItemCharacter(long long value, int32_t codePage) {
    if ((value >= 32 && value <= 126) || (value >= 128 && value <= 255))
        return PageCharacter(static_cast<int32_t>(value), codePage);
    // What is left of 0 to 255 at this point is 0 to 31 and 127, the control codes.
    if (value < -32768 || value > 65535 || (value >= 0 && value <= 255)) return "";
    // A negative value is a code unit written as a signed 16-bit number: -3840 becomes 61696.
    const long long unit = value < 0 ? 65536 + value : value;
    if (!IsPrintableUnit(unit)) return "";
    std::string out;
    winapi::AppendUtf8(out, static_cast<char32_t>(unit));
    return out;
}

// A picture or another object selected: the beep and the message.
bool TextSelectionOrCaret(html::Document* doc) {
    // A null document gives an empty type and so ends in the same message as a selected picture.
    const std::string type = doc ? html::GetSelection(doc).Type() : "";
    if (type == "Text" || type == "None") return true;
    core::MsgInfo(core::UseRussian() ? "Ошибка. Не выбран текст в главном окне Foliocrafter"
                                     : "Error. No text selected in the main Foliocrafter window");
    return false;
}

void MarkChanged() {
    core::Session().UndoStepCount = 1;
    core::Session().BookSaved = false;
}

void PlaceCaret(html::Document* doc, int position) {
    html::GetSelection(doc).Empty();
    html::TextRange(doc, position, position).Select();
}

// Buttons without a closing code are passed over, so "Nbsp", which has a key but no second mark,
// gives null and reaches its own branch in the caller. The pointer stays valid because the table
// is static.
const PaletteButton* PairOf(const std::string& key) {
    for (const PaletteButton& b : PaletteButtons())
        if (*b.Key && key == b.Key && b.CloseCode) return &b;
    return nullptr;
}

// The marks go before and after the selection, which keeps its markup.
void InsertPair(html::Document* doc, const PaletteButton& pair) {
    const html::TextRange selected = html::GetSelection(doc).CreateRange();
    const int start = selected.Start(), end = selected.End();
    // The closing mark goes in first, as the opening one would shift `end`. For a selection from
    // 10 to 15 the closing mark goes in at 15 and the opening one at 10, which moves the first to
    // 16; the caret then belongs at 17, two past the old end.
    html::TextRange(doc, end, end).SetTextUtf8(AnsiCharacter(pair.CloseCode));
    html::TextRange(doc, start, start).SetTextUtf8(AnsiCharacter(pair.Code));
    PlaceCaret(doc, end + 2);
}

// Puts the text in after the selection, which stays as it was.
void InsertAfterSelection(html::Document* doc, const std::string& utf8) {
    html::TextRange r = html::GetSelection(doc).CreateRange();
    // Collapsing to the end keeps the new text from replacing the selection.
    r.Collapse(false);
    r.SetTextUtf8(utf8);
    PlaceCaret(doc, r.End());
}

}  // namespace

const std::vector<PaletteButton>& PaletteButtons() {
    // The columns are name, key, code, closing code and blanks. Rows with an empty key cannot be
    // reached by key; their character goes in by its code.
    static const std::vector<PaletteButton> buttons = {
        {"FrenchBrackets", "FrenchBrackets", 171, 187, 1},
        {"UpperCavich", "UpperCavich", 147, 148, 2},
        {"UpperCavichOne", "UpperCavichOne", 145, 146, 2},
        {"LowerCavich", "LowerCavich", 132, 132, 1},
        {"LowerCavichOne", "LowerCavichOne", 130, 130, 2},
        {"FrenchLeft", "", 171, 0, 0},
        {"FrenchRight", "", 187, 0, 0},
        {"DoubleUpperLeft", "", 147, 0, 0},
        {"DoubleUpperRight", "", 148, 0, 0},
        {"ThreePoints", "", 133, 0, 0},
        {"SingleUpperLeft", "", 145, 0, 0},
        {"SingleUpperRight", "", 146, 0, 0},
        {"SingleLowerTwo", "", 132, 0, 0},
        {"SingleLowerOne", "", 130, 0, 0},
        {"Nbsp", "Nbsp", 160, 0, 0},
        {"SmallerBigger", "SmallerBigger", 139, 155, 1},
        {"Smaller", "", 139, 0, 0},
        {"Bigger", "", 155, 0, 0},
        {"Par", "", 167, 0, 0},
        {"Mu", "", 181, 0, 0},
        {"TM", "", 153, 0, 0},
        {"CopyR", "", 169, 0, 0},
        {"R", "", 174, 0, 0},
        {"PlusMinus", "", 177, 0, 0},
        {"Degree", "", 176, 0, 0},
    };
    return buttons;
}

std::string PaletteCaption(const PaletteButton& button) {
    // A no-break space would leave the button looking empty, so it gets a word. This test has to
    // come before the one for single characters, which it would also meet.
    if (std::string(button.Name) == "Nbsp") return "nbsp";
    if (std::string(button.Name) == "ThreePoints") return "...";
    if (!button.CloseCode) return AnsiCharacter(button.Code);
    return AnsiCharacter(button.Code) + std::string(static_cast<size_t>(button.Blanks), ' ') +
           AnsiCharacter(button.CloseCode);
}

std::string CodeFieldText(const std::string& codes, int32_t codePage) {
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t blank = codes.find(' ', start);
        // At the last item `blank` is npos, and the oversized length makes substr take the rest.
        // "72 105" gives "Hi".
        const std::string item = codes.substr(start, blank - start);
        out += ItemCharacter(ItemValue(item), codePage);
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    return out;
}

int32_t CodeFieldCodePage() {
    std::string book = core::CurrentBookFile();
    // The language is detected from the book's file, so without one there is nothing to go by.
    if (book.empty() || !core::FileExists(book)) return winapi::AnsiCodePage;
    const std::string language = textlib::DetectBookLanguage(book, true, false, false, false);
    // The language table keeps English books in the Russian system's page;
    // an English reader's own system has the Western one.
    if (core::EqualsNoCase(language, "English")) return WesternCodePage;
    return textlib::GetCodePageForLanguageName(language, "");
}

bool CorrectorInsertSpecialCharacters(html::Document* doc, const std::string& key,
                                      const std::string& codes) {
    if (!TextSelectionOrCaret(doc)) return false;
    if (const PaletteButton* pair = PairOf(key)) {
        InsertPair(doc, *pair);
    } else if (key == "Nbsp") {
        InsertAfterSelection(doc, NbspUtf8);
    } else if (key == "UserAscii") {
        const std::string text = CodeFieldText(codes, CodeFieldCodePage());
        // Checked before inserting, so that a field with no usable code leaves the selection, the
        // caret and the saved state alone.
        if (text.empty()) return false;
        InsertAfterSelection(doc, text);
    } else {
        return false;
    }
    MarkChanged();
    return true;
}

bool CorrectorInsertSpecialSingleCharacter(html::Document* doc, int16_t code) {
    if (!TextSelectionOrCaret(doc)) return false;
    InsertAfterSelection(doc, AnsiCharacter(code));
    MarkChanged();
    return true;
}

}  // namespace corrector
