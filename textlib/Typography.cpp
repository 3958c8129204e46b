#include "textlib/Typography.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/winapi/LargeMemory.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextlibMessages.h"

namespace textlib {
namespace {

constexpr char EllipsisChar = '\x85';
constexpr char LeftGuillemetChar = '\xAB', RightGuillemetChar = '\xBB';
constexpr char LeftAngle = '\x8B', RightAngle = '\x9B';

using core::ReplaceAll;

void Squeeze(std::string& text, char c) {
    // The pair search of the string kit: the standard find stops at every
    // single blank of a book.
    if (core::FindFolded(text, std::string(2, c)) != std::string::npos)
        CollapseRepeatedSymbol(text, std::string(1, c), "", true);
}

std::string SeparatorLine() {
    const std::string& line = core::Globals().UnderscoreRule;
    return line.empty() ? std::string(20, '_') : line;
}

// A blank goes before a closing mark and after an opening one; of a run of
// blanks only the one touching the mark goes. One pass, in place.
// A byte at a time: blanks are too many in a book for a search per blank.
// The bytes beside a blank are read as they came (nothing before the read
// position has moved but what was written over with itself).
void RemoveBlanksAroundMarks(std::string& text) {
    static constexpr auto Marks = [] {
        std::array<unsigned char, 256> marks{};  // 1: closing, 2: opening
        for (const char c : std::string_view(".,:;!?)]}")) marks[static_cast<unsigned char>(c)] = 1;
        for (const char c : std::string_view("([{")) marks[static_cast<unsigned char>(c)] = 2;
        return marks;
    }();
    const size_t size = text.size();
    char* data = text.data();
    size_t w = 0;
    for (size_t r = 0; r < size; ++r) {
        const char c = data[r];
        if (c == ' ') {
            const bool afterOpening = r > 0 && Marks[static_cast<unsigned char>(data[r - 1])] == 2;
            const bool beforeClosing =
                r + 1 < size && Marks[static_cast<unsigned char>(data[r + 1])] == 1;
            if (afterOpening || beforeClosing) continue;
        }
        if (w != r) data[w] = c;
        ++w;
    }
    text.resize(w);
}

void GuillemetSpacing(std::string& text) {
    if (BookLanguage() == "German") return;
    ReplaceAll(text, "\xAB ", "\xAB");
    ReplaceAll(text, " \xBB", "\xBB");
}

// Tags are set aside as the marker 1 while the text between them changes,
// and put back in order afterwards. The tags stay where they were, in the
// text as it came, and are known by their place in it.
class TagShelter {
  public:
    explicit TagShelter(std::string& text) : text_(text) {
        std::erase(text_, '\x01');
        // A text without tags is not copied.
        if (text_.find('<') == std::string::npos) return;
        std::string out;
        winapi::ReserveOnLargePages(out, text_.size());
        size_t copied = 0;
        for (size_t lt = text_.find('<'); lt != std::string::npos; lt = text_.find('<', copied)) {
            const size_t gt = text_.find('>', lt + 1);
            if (gt == std::string::npos) break;
            const char next = lt + 1 < text_.size() ? text_[lt + 1] : '\0';
            const bool tagLike =
                std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!';
            if (!tagLike) {
                out.append(text_, copied, lt + 1 - copied);
                copied = lt + 1;
                continue;
            }
            out.append(text_, copied, lt - copied);
            out += '\x01';
            tags_.push_back({lt, gt + 1 - lt});
            copied = gt + 1;
        }
        out.append(text_, copied, std::string::npos);
        original_.swap(text_);
        text_ = std::move(out);
    }
    ~TagShelter() {
        if (tags_.empty()) return;
        std::string out;
        winapi::ReserveOnLargePages(out, text_.size() + text_.size() / 2);
        size_t next = 0;
        const size_t size = text_.size();
        for (size_t i = 0; i < size;) {
            const void* hit = std::memchr(text_.data() + i, '\x01', size - i);
            const size_t mark =
                hit ? static_cast<size_t>(static_cast<const char*>(hit) - text_.data()) : size;
            out.append(text_, i, mark - i);
            if (mark == size) break;
            if (next < tags_.size()) {
                out.append(original_, tags_[next].first, tags_[next].second);
                ++next;
            } else {
                out += '\x01';
            }
            i = mark + 1;
        }
        text_ = std::move(out);
    }

  private:
    std::string& text_;
    std::string original_;
    std::vector<std::pair<size_t, size_t>> tags_;  // place and length in original_
};

}  // namespace

std::string ReplaceNonStandardSymbols(std::string& text, bool keepNbsp) {
    ShowStatusBusy(StatusText(TextStatus::ReplacingNonStandard));
    ReplaceAll(text, "&lt;", "\x8B");
    ReplaceAll(text, "&gt;", "\x9B");
    if (keepNbsp)
        ReplaceAll(text, "\xA0", "&nbsp;");
    else
        std::replace(text.begin(), text.end(), '\xA0', ' ');
    std::replace(text.begin(), text.end(), '\x96', '-');
    std::replace(text.begin(), text.end(), '\x97', '-');
    std::erase(text, '\xAD');
    ReplaceAll(text, "&#8212;", "-");
    ReplaceAll(text, "&#8216;", "\x91");
    ReplaceAll(text, "&#8217;", "\x92");
    ReplaceAll(text, "&#8220;", "\x93");
    ReplaceAll(text, "&#8221;", "\x94");
    ReplaceAll(text, "--", "-");
    ReplaceAll(text, "==", "-");
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

void FixPunctuationSpacing(std::string& text) {
    Squeeze(text, ' ');
    ReplaceAll(text, std::string(1, EllipsisChar), "...");
    core::ReplaceByte(text, '\\', '/');
    RemoveBlanksAroundMarks(text);
    GuillemetSpacing(text);
    Squeeze(text, LeftGuillemetChar);
    Squeeze(text, RightGuillemetChar);
    ReplaceAll(text, "\x8B ", "\x8B");
    ReplaceAll(text, " \x9B", "\x9B");
    Squeeze(text, ' ');
}

void CorrectPunctuation(std::string& text, bool squeeze, bool spacingOnly, bool keepQuotes) {
    const bool garbage = core::Settings().CleanBookGarbageIn != 0;
    if (!squeeze && !spacingOnly && !garbage) return;
    TagShelter shelter(text);
    if (squeeze) Squeeze(text, ' ');
    if (!spacingOnly && !garbage) return;
    RemoveBlanksAroundMarks(text);
    if (spacingOnly) return;
    const std::string ellipsis(1, EllipsisChar);
    ReplaceAll(text, "...", ellipsis);
    Squeeze(text, EllipsisChar);
    if (!keepQuotes) Squeeze(text, '"');
    core::ReplaceRowsInTurn(text, {{" \x85", ellipsis},
                                   {"\xAB ", "\xAB"},
                                   {"\x8B ", "\x8B"},
                                   {" \xBB", "\xBB"},
                                   {" \x9B", "\x9B"},
                                   {"\x85.", ellipsis},
                                   {"\x85..", ellipsis},
                                   {".\x85", ellipsis},
                                   {"..\x85", ellipsis}});
    Squeeze(text, EllipsisChar);
    GuillemetSpacing(text);
    Squeeze(text, LeftGuillemetChar);
    Squeeze(text, RightGuillemetChar);
    Squeeze(text, LeftAngle);
    Squeeze(text, RightAngle);
    const std::string separator = SeparatorLine();
    if (text.find("___") != std::string::npos)
        text = core::RegExpReplace(text, "__+_", separator, true);
    if (text.find("---") != std::string::npos)
        text = core::RegExpReplace(text, "--+-", separator, true);
    ReplaceAll(text, "&nbsp;-&nbsp;" + separator, "&nbsp;" + separator);
}

void JoinSpacedChapterWord(std::string& text) {
    static const std::string spaced = core::AnsiText("Г л а в а");
    static const std::string solid = core::AnsiText("Глава");
    if (core::FindText(text, spaced, 1, 1) != 0) text = core::ReplaceText(text, spaced, solid, 1);
}

}  // namespace textlib
