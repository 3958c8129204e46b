/*
 * Cuts a multi-line element at its line breaks and sends each line through FormatWordParagraph as
 * if it were an element of its own. Bold and italic may run across a break, so the lines share one
 * LineStyleState: a style open at a line's end is closed there and put in front of the next line.
 * The lines must therefore be taken in order. Style marks become tags for this balancing and turn
 * back into marks before a line is formatted.
 */
#include "convert/WordLineBreaks.h"

#include <algorithm>

#include "convert/WordElements.h"
#include "convert/WordWorkText.h"
#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"

namespace convert {
namespace {

// The four arrays run in parallel: index 0 is bold, 1 italic. ClassifyStyleTag returns such an
// index, so a change of order must be made in all four.
const std::string OpenTags[] = {"<b>", "<i>"};
const std::string CloseTags[] = {"</b>", "</i>"};
const std::string OpenMarks[] = {std::string(1, BoldOpenMark), std::string(1, ItalicOpenMark)};
const std::string CloseMarks[] = {std::string(1, BoldCloseMark), std::string(1, ItalicCloseMark)};

// Drops the earliest opening of the style and its partner at the same place in CloseTags. With
// bold and italic open, "</b>" removes entry 0 of both lists and leaves italic open, so tags
// closed out of order still pair up.
void CloseStyle(LineStyleState& state, int index) {
    for (size_t i = 0; i < state.OpenTags.size(); ++i) {
        if (state.OpenTags[i] != OpenTags[index]) continue;
        state.OpenTags.erase(state.OpenTags.begin() + static_cast<std::ptrdiff_t>(i));
        if (state.CloseTags.size() > i)
            state.CloseTags.erase(state.CloseTags.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void WalkStyleTags(const std::string& line, LineStyleState& state) {
    size_t from = 0;
    for (;;) {
        const size_t lt = line.find('<', from);
        if (lt == std::string::npos) return;
        const size_t gt = line.find('>', lt);
        if (gt == std::string::npos) return;
        int index = 0;
        const int kind = ClassifyStyleTag(line.substr(lt, gt - lt + 1), index);
        if (kind == 1) {
            state.OpenTags.push_back(OpenTags[index]);
            state.CloseTags.push_back(CloseTags[index]);
        } else if (kind == 2 && !state.OpenTags.empty()) {
            CloseStyle(state, index);
        }
        from = gt + 1;
    }
}

// A line's words, the tags, the pipeline's marks and the blanks around
// left out.
std::string LineWords(const std::string& line) {
    std::string plain = textlib::ReplaceTags(line, "");
    std::erase_if(plain, IsWorkMark);
    // Non-breaking blanks become plain ones first, so that the trim takes them off the ends too.
    std::replace(plain.begin(), plain.end(), '\xA0', ' ');
    return core::TrimBlanks(plain);
}

// The lines of the element, apart at its line breaks.
std::vector<std::string> ElementLines(const std::string& element) {
    // An element with n breaks gives n + 1 lines, empty ones included.
    std::vector<std::string> lines;
    for (size_t from = 0;;) {
        const size_t mark = element.find(LineBreakMark, from);
        lines.push_back(element.substr(from, mark == std::string::npos ? mark : mark - from));
        if (mark == std::string::npos) return lines;
        from = mark + 1;
    }
}

// For a number alone on its line (a note's, as the notes of a book whose
// lines are one paragraph stand): the words of the next lines with text,
// three at most; else none.
std::vector<std::string> LinesAfterANumber(const std::vector<std::string>& lines, size_t at) {
    std::vector<std::string> following;
    if (!textlib::IsNumberAlone(LineWords(lines[at]))) return following;
    // Lines without words are passed over and do not count toward the three.
    for (size_t next = at + 1; next < lines.size() && following.size() < 3; ++next) {
        std::string words = LineWords(lines[next]);
        if (!words.empty()) following.push_back(std::move(words));
    }
    return following;
}

}  // namespace

// `index` is set only when the result is not 0. A text holding both kinds counts as opening.
int ClassifyStyleTag(const std::string& text, int& index) {
    for (int kind = 1; kind <= 2; ++kind) {
        const std::string* tags = kind == 1 ? OpenTags : CloseTags;
        for (int i = 0; i < 2; ++i)
            if (text.find(tags[i]) != std::string::npos) {
                index = i;
                return kind;
            }
    }
    return 0;
}

int ClassifyStyleMark(const std::string& text) {
    if (text.find(BoldOpenMark) != std::string::npos ||
        text.find(ItalicOpenMark) != std::string::npos)
        return 1;
    if (text.find(BoldCloseMark) != std::string::npos ||
        text.find(ItalicCloseMark) != std::string::npos)
        return 2;
    return 0;
}

void StyleMarksToTags(std::string& text) {
    for (int i = 0; i < 2; ++i) {
        core::ReplaceAll(text, OpenMarks[i], OpenTags[i]);
        core::ReplaceAll(text, CloseMarks[i], CloseTags[i]);
    }
}

void StyleTagsToMarks(std::string& text) {
    for (int i = 0; i < 2; ++i) {
        core::ReplaceAll(text, OpenTags[i], OpenMarks[i]);
        core::ReplaceAll(text, CloseTags[i], CloseMarks[i]);
    }
}

void BalanceLineStyleTags(std::string& line, LineStyleState& state) {
    StyleMarksToTags(line);
    line = state.CarriedPrefix + line;
    WalkStyleTags(line, state);
    // Closed in reverse, innermost first: "<b>one <i>two" becomes "<b>one <i>two</i></b>" and
    // carries "<b><i>" to the next line.
    for (auto it = state.CloseTags.rbegin(); it != state.CloseTags.rend(); ++it) line += *it;
    state.CloseTags.clear();
    state.CarriedPrefix.clear();
    for (const std::string& tag : state.OpenTags) state.CarriedPrefix += tag;
    // The carried prefix is walked again as part of the next line, so tags kept here would be
    // counted twice.
    state.OpenTags.clear();
    StyleTagsToMarks(line);
}

bool SplitParagraphAtLineBreaks(std::string& element, const LineSplitRequest& request,
                                TitleTrack& track, std::string& out, int32_t& readPosition) {
    if (element.find(LineBreakMark) == std::string::npos) return false;
    // Asked of the whole element, since a style may open on one line and close on a later one.
    const bool styled = ClassifyStyleMark(element) != 0;
    LineStyleState state;
    WordParagraphCall call = request.Call;
    call.Position = request.ElementStart;
    const std::vector<std::string> lines = ElementLines(element);
    for (size_t at = 0; at < lines.size(); ++at) {
        std::string line = lines[at];
        // Measured before balancing lengthens the line. From a start of 101, lines of 10 and 20
        // bytes stand at 111 and 131; the break marks are not counted.
        call.Position += static_cast<int32_t>(line.size());
        call.Following = LinesAfterANumber(lines, at);
        if (styled) BalanceLineStyleTags(line, state);
        EscapeLinksAndPictures(line);
        FormatWordParagraph(line, call, track);
        out += line;
    }
    readPosition = request.ElementEnd + 4;
    return true;
}

}  // namespace convert
