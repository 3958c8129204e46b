#include "convert/WordLineBreaks.h"

#include "convert/WordElements.h"
#include "convert/WordWorkText.h"
#include "core/StringHelpers.h"

namespace convert {
namespace {

const std::string OpenTags[] = {"<b>", "<i>"};
const std::string CloseTags[] = {"</b>", "</i>"};
const std::string OpenMarks[] = {std::string(1, BoldOpenMark), std::string(1, ItalicOpenMark)};
const std::string CloseMarks[] = {std::string(1, BoldCloseMark), std::string(1, ItalicCloseMark)};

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

}  // namespace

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
    for (auto it = state.CloseTags.rbegin(); it != state.CloseTags.rend(); ++it) line += *it;
    state.CloseTags.clear();
    state.CarriedPrefix.clear();
    for (const std::string& tag : state.OpenTags) state.CarriedPrefix += tag;
    state.OpenTags.clear();
    StyleTagsToMarks(line);
}

bool SplitParagraphAtLineBreaks(std::string& element, const LineSplitRequest& request,
                                TitleTrack& track, std::string& out, int32_t& readPosition) {
    if (element.find(LineBreakMark) == std::string::npos) return false;
    const bool styled = ClassifyStyleMark(element) != 0;
    LineStyleState state;
    WordParagraphCall call = request.Call;
    call.Position = request.ElementStart;
    size_t from = 0;
    for (;;) {
        const size_t mark = element.find(LineBreakMark, from);
        std::string line = element.substr(from, mark == std::string::npos ? mark : mark - from);
        call.Position += static_cast<int32_t>(line.size());
        if (styled) BalanceLineStyleTags(line, state);
        EscapeLinksAndPictures(line);
        FormatWordParagraph(line, call, track);
        out += line;
        if (mark == std::string::npos) break;
        from = mark + 1;
    }
    readPosition = request.ElementEnd + 4;
    return true;
}

}  // namespace convert
