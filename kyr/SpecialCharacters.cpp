/*
 * Puts typographic characters into the edited document at its selection. Each insertion takes the
 * selection's range, changes the text through one range and keeps a second to select the old text
 * again; FinishInsertion then records one undo step and marks the book as changed. The
 * non-breaking space goes its own way, through a registered editor command if there is one. The
 * static tables pair button names with ANSI codes, which AnsiCharacter turns into UTF-8.
 */
#include "kyr/SpecialCharacters.h"

#include <cmath>

#include "core/StringHelpers.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrState.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"

namespace kyr {

namespace {

constexpr double LastCodePoint = 0x10FFFF;
const char* const NbspUtf8 = "\xC2\xA0";

// The selection's range, or none when the document has no usable selection.
bool SpecialSelection(html::Document& doc, html::TextRange& out) {
    html::Selection sel = html::GetSelection(&doc);
    // A control selection, such as a picture, has no text to work on; out is then left as it was.
    if (sel.Type() == "Control") return false;
    out = sel.CreateRange();
    return out.Doc() != nullptr;
}

// After an insertion: one undo takes it back, the old selection is selected
// again and the book counts as changed.
void FinishInsertion(html::Document& doc, html::TextRange b) {
    Kyr().Editor.UndoCount = 1;
    html::GetSelection(&doc).Empty();
    b.Select();
    b.Collapse(false);
    Kyr().BookUnchanged = false;
}

// The pointer leads into the static table, so it stays valid; an unknown kind gives null.
const SpecialPair* PairOf(const std::string& kind) {
    for (const SpecialPair& p : SpecialPairs())
        if (kind == p.Kind) return &p;
    return nullptr;
}

// The editing commands' own non-breaking space when they registered it;
// otherwise the selection becomes the one character.
void InsertNbsp(html::Document& doc) {
    auto it = EditorCommands().find("InsertNonBreakingSpace");
    if (it != EditorCommands().end() && it->second) {
        it->second(doc, "");
        return;
    }
    html::TextRange r;
    if (SpecialSelection(doc, r)) r.SetTextUtf8(NbspUtf8);
}

}  // namespace

const std::vector<SpecialPair>& SpecialPairs() {
    // The codes are positions in the ANSI code page, not Unicode numbers: 147 is an opening
    // quotation mark in the Western page but a control character in Unicode. Where both codes are
    // equal, the same mark stands on either side.
    static const std::vector<SpecialPair> pairs = {
        {"FrenchBrackets", 171, 187}, {"UpperCavich", 147, 148},    {"UpperCavichOne", 145, 146},
        {"LowerCavich", 132, 132},    {"LowerCavichOne", 130, 130}, {"SmallerBigger", 139, 155},
    };
    return pairs;
}

const std::vector<SpecialSingle>& SpecialSingles() {
    static const std::vector<SpecialSingle> singles = {
        {"FrenchLeft", 171},
        {"FrenchRight", 187},
        {"DoubleUpperLeft", 147},
        {"DoubleUpperRight", 148},
        {"SingleUpperLeft", 145},
        {"SingleUpperRight", 146},
        {"SingleLowerTwo", 132},
        {"SingleLowerOne", 130},
        {"ThreePoints", 133},
        {"Smaller", 139},
        {"Bigger", 155},
        {"Par", 167},
        {"TM", 153},
        {"CopyR", 169},
        {"R", 174},
        {"PlusMinus", 177},
        {"Degree", 176},
        {"Mu", 181},
    };
    return singles;
}

std::string AnsiCharacter(int code) {
    // The code is cut to one byte, so it has to lie in 0 to 255.
    return winapi::AnsiToUtf8(std::string(1, static_cast<char>(code)));
}

std::string CharactersFromUnicodeField(const std::string& field) {
    std::string out;
    for (const std::string& part : core::SplitAt(field, ' ')) {
        if (core::TrimBlanks(part).empty()) continue;
        const double value = std::round(core::LeadingNumber(part));
        // Character 0 never reaches the book; nor does a number no character has.
        if (!(value >= 1 && value <= LastCodePoint)) continue;
        const auto cp = static_cast<char32_t>(value);
        // Surrogates are halves of UTF-16 pairs, not characters, and have no valid UTF-8 form.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        winapi::AppendUtf8(out, cp);
    }
    return out;
}

void CorrectorInsertSpecialCharacters(html::Document& doc, const std::string& kind,
                                      const std::string& userText) {
    if (kind == "Nbsp") {
        InsertNbsp(doc);
        Kyr().BookUnchanged = false;
        return;
    }
    html::TextRange a, b;
    if (!SpecialSelection(doc, a)) return;
    b = a;
    if (kind == "UserAscii") {
        const std::string chars = CharactersFromUnicodeField(userText);
        // With nothing valid in the field, the undo count, the selection and the changed mark all
        // stay untouched.
        if (chars.empty()) return;
        // Collapsing to the end makes the characters follow the selected text instead of replacing
        // it.
        a.Collapse(false);
        a.SetTextUtf8(chars);
    } else if (const SpecialPair* p = PairOf(kind)) {
        // The selected text is written back between the marks. A selection from 10 to 14 therefore
        // stands at 11 to 15 afterwards, which is what b is set to.
        a.SetTextUtf8(AnsiCharacter(p->OpenCode) + doc.ToUtf8(a.Text()) +
                      AnsiCharacter(p->CloseCode));
        // The text that was selected now stands one mark further on.
        b = html::TextRange(&doc, b.Start() + 1, b.End() + 1);
    } else {
        return;
    }
    FinishInsertion(doc, b);
}

void CorrectorInsertSpecialSingleCharacter(html::Document& doc, int code) {
    html::TextRange b;
    if (!SpecialSelection(doc, b)) return;
    // The copy is collapsed and written to, while b keeps the old selection for FinishInsertion.
    html::TextRange a = b;
    a.Collapse(false);
    a.SetTextUtf8(AnsiCharacter(code));
    FinishInsertion(doc, b);
}

}  // namespace kyr
