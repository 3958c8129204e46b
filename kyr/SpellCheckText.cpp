#include "kyr/SpellCheckText.h"

namespace kyr {
namespace {

// Fields whose content is a code, an address or data, not words of the book.
constexpr std::string_view CodeFields[] = {"genre",   "lang",   "src-lang",    "id",
                                           "version", "email",  "home-page",   "src-url",
                                           "isbn",    "binary", "program-used"};

// How far back the first look for the tag before a range reaches; a longer
// look follows only when no tag stands that near.
constexpr int FirstLookBack = 256;
constexpr int FarthestLookBack = 1 << 22;

bool IsCodeField(std::string_view name) {
    const size_t colon = name.find(':');
    if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
    for (std::string_view field : CodeFields)
        if (name == field) return true;
    return false;
}

// The reading of the view's text one character at a time: inside a tag or
// not, inside a code field or not.
class MarkupReader {
  public:
    // Whether the character starting with byte `c` is no word of the book.
    bool Masked(char c) {
        if (inTag_) {
            tag_ += c;
            if (c == '>') EndTag();
            return true;
        }
        if (c == '<') {
            inTag_ = true;
            tag_ = "<";
            return true;
        }
        return inCode_;
    }

  private:
    void EndTag() {
        inTag_ = false;
        const bool closing = tag_.size() > 1 && tag_[1] == '/';
        const bool empty = tag_.size() > 2 && tag_[tag_.size() - 2] == '/';
        const size_t start = closing ? 2 : 1;
        const size_t end = tag_.find_first_of(" \t\r\n/>", start);
        const std::string_view name = std::string_view(tag_).substr(start, end - start);
        // A code field holds no elements: any end tag closes it.
        if (closing)
            inCode_ = false;
        else if (!empty && IsCodeField(name))
            inCode_ = true;
        tag_.clear();
    }

    bool inTag_ = false;
    bool inCode_ = false;
    std::string tag_;
};

bool IsTrailByte(int codePage, char c) {
    return codePage == 65001 && (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The view's text before the range, from the last "<" before it on.
std::string TextBeforeRange(const html::TextRange& range) {
    for (int span = FirstLookBack; span <= FarthestLookBack; span *= 16) {
        html::TextRange back = range;
        back.Collapse(true);
        const int moved = -back.MoveStart("character", -span);
        const std::string text = back.Text();
        const size_t lt = text.rfind('<');
        if (lt != std::string::npos) return text.substr(lt);
        if (moved < span) break;  // the document's start
    }
    return "";
}

}  // namespace

std::string MaskMarkupForSpelling(std::string_view before, std::string_view text, int codePage) {
    MarkupReader reader;
    for (char c : before)
        if (!IsTrailByte(codePage, c)) reader.Masked(c);
    std::string out;
    out.reserve(text.size());
    bool masked = false;
    for (char c : text) {
        if (IsTrailByte(codePage, c)) {
            if (!masked) out += c;
            continue;
        }
        masked = reader.Masked(c);
        out += masked ? ' ' : c;
    }
    return out;
}

std::string SpellCheckedText(const html::TextRange& range) {
    const int codePage = range.Doc() ? range.Doc()->CodePage() : 0;
    return MaskMarkupForSpelling(TextBeforeRange(range), range.Text(), codePage);
}

}  // namespace kyr
