/*
 * Moves the selected node lines of the source view by rewriting the left margin in their DIV start
 * tags. A shift takes the markup of the selected nodes, builds the new markup as plain text, puts
 * it back in one replacement and then restores the caret or selection from the place noted at the
 * start. When the text step yields nothing, the view is left untouched.
 */
#include "kyr/NodeShifting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrState.h"
#include "platform/html/TextRange.h"

namespace kyr {
namespace {

// ShiftedTag skips this key with a literal 12, its length, so the two must change together.
const char* const MarginKey = "MARGIN-LEFT:";

std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The tag moved one step; nothing when it cannot move left.
std::optional<std::string> ShiftedTag(const std::string& tag, bool right, int step) {
    const size_t key = tag.find(MarginKey);
    if (key == std::string::npos) {
        if (!right) return std::nullopt;
        std::string t = tag;
        t.replace(t.find('>'), 1, " style=\"MARGIN-LEFT: " + std::to_string(step) + "px\">");
        return t;
    }
    const size_t p = key + 12;
    const size_t q = tag.find("px\"", p);
    if (q == std::string::npos) return std::nullopt;
    // With the value " 40" the trimmed text is "40", and a left shift by 20 writes 20px.
    const std::string marginText = Trimmed(tag.substr(p, q - p));
    const long m = std::lround(std::atof(marginText.c_str()));
    // A left shift is whole or not at all: with step 20 a margin of 10 stays 10 and does not
    // become 0.
    if (!right && m < step) return std::nullopt;
    // Margins are 16-bit: a right shift stops at the largest one.
    const long moved = right ? std::min<long>(m + step, 32767) : m - step;
    std::string t = tag;
    // The search starts at the colon, so the same number earlier in the tag is not replaced
    // instead.
    const size_t at = t.find(marginText + "px", p - 1);
    if (at == std::string::npos) return std::nullopt;
    t.replace(at, marginText.size() + 2, std::to_string(moved) + "px");
    return t;
}

// The character after DIV must end the name, so a longer name that begins with DIV does not match.
bool StartsDivTag(const std::string& m, size_t i) {
    return i + 4 <= m.size() && m[i] == '<' && (m[i + 1] == 'D' || m[i + 1] == 'd') &&
           (m[i + 2] == 'I' || m[i + 2] == 'i') && (m[i + 3] == 'V' || m[i + 3] == 'v') &&
           (i + 4 == m.size() || m[i + 4] == '>' || m[i + 4] == ' ');
}

void RestoreCaret(html::Document& doc, const SelectedNodes& place, bool right) {
    html::TextRange c = html::GetSelection(&doc).CreateRange();
    if (place.BareCaret && right) {
        c.MoveToPoint(place.X + 2, place.Y);
    } else if (place.BareCaret) {
        c.MoveToPoint(place.X, place.Y);
        c.MoveStart("character", -1);
        c.MoveEnd("character", -1);
    } else {
        // Only start tags were rewritten, so the number of elements is the same and the old
        // indexes are used again.
        c.MoveToElementText(doc.All(place.First));
        if (place.First != place.Last) {
            html::TextRange r = c;
            r.MoveToElementText(doc.All(place.Last));
            c.SetEndPoint("EndToEnd", r);
        }
    }
    c.Select();
}

void ShiftNodes(html::Document& doc, bool right) {
    SelectedNodes place;
    std::string markup;
    if (!TakeSelectedNodes(doc, place, markup)) return;
    // For several nodes ShiftNodeMarkup returns unmoved markup rather than nothing, so this test
    // avoids a replacement that changes nothing.
    if (!right && markup.find(MarginKey) == std::string::npos) return;
    const std::optional<std::string> shifted =
        ShiftNodeMarkup(markup, right, Kyr().Settings.NodeShift, place.First == place.Last);
    if (!shifted) return;
    ReplaceSelectedNodes(doc, place.First, place.Last, *shifted);
    RestoreCaret(doc, place, right);
}

}  // namespace

std::optional<std::string> ShiftNodeMarkup(const std::string& markup, bool right, int16_t step,
                                           bool singleNode) {
    std::map<std::string, std::string> moved;  // old start tag -> new one
    std::string out;
    out.reserve(markup.size() + markup.size() / 16);
    size_t i = 0;
    while (i < markup.size()) {
        if (!StartsDivTag(markup, i)) {
            // The search begins at i + 1 because i may itself stand on the bracket of another tag,
            // which is copied as it is.
            const size_t next = markup.find('<', i + 1);
            out.append(markup, i, next == std::string::npos ? std::string::npos : next - i);
            i = next == std::string::npos ? markup.size() : next;
            continue;
        }
        const size_t end = markup.find('>', i);
        // For an unclosed tag i stays on its bracket, and the append after the loop copies the
        // rest unchanged.
        if (end == std::string::npos) break;
        const std::string tag = markup.substr(i, end - i + 1);
        auto it = moved.find(tag);
        if (it == moved.end()) {
            const std::optional<std::string> t = ShiftedTag(tag, right, step);
            // A single node that cannot move ends the shift. Among several, such a tag is stored
            // as its own replacement: with step 20, margins of 40 and 10 become 20 and 10.
            if (!t && singleNode) return std::nullopt;
            it = moved.emplace(tag, t ? *t : tag).first;
        }
        out += it->second;
        i = end + 1;
    }
    if (i < markup.size()) out.append(markup, i, std::string::npos);
    return out;
}

void ShiftNodesRight(html::Document& doc) {
    ShiftNodes(doc, true);
}

void ShiftNodesLeft(html::Document& doc) {
    ShiftNodes(doc, false);
}

}  // namespace kyr
