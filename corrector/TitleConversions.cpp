#include "corrector/TitleConversions.h"

#include <string>
#include <vector>

#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"

namespace corrector {
namespace {

struct Conversion {
    std::string FromId, ToId, FromColor, ToColor, Progress;
};

std::string Converted(const std::string& html, const Conversion& c) {
    std::string out = core::ReplaceAllCopy(html, "id=" + c.FromId, "id=" + c.ToId);
    if (c.FromColor != c.ToColor)
        out = core::ReplaceAllCopy(out, "color=" + c.FromColor, "color=" + c.ToColor);
    return out;
}

// The elements are listed once and rewritten in one pass over the book;
// every one is an undo step, so one undo takes the whole run back.
void ConvertAll(html::Document& doc, const Conversion& c) {
    const html::ElementCollection found = doc.GetElementsByName(c.FromId);
    const size_t n = static_cast<size_t>(found.Length());
    if (n == 0) return;
    core::ShowStatusBusy("", true, true);
    core::Form1().UndoStepCount = 0;
    std::vector<html::Element*> elements(found.begin(), found.end());
    std::vector<std::string> markup;
    markup.reserve(n);
    for (size_t k = 1; k <= n; ++k) {
        core::ShowStatusBusy(c.Progress + std::to_string(k * 100 / n) + "%");
        markup.push_back(Converted(elements[k - 1]->OuterHtml(), c));
    }
    html::SetOuterHtmlEach(doc, elements, markup);
    core::Form1().UndoStepCount = static_cast<int32_t>(n);
    core::ShowStatusDone("", true, true);
    core::Globals().BookSaved = false;
}

}  // namespace

void ConvertSubtitlesToTitles(html::Document& doc) {
    const core::SettingsState& s = core::Settings();
    ConvertAll(doc, {"subtitle", "title", s.SubtitleColor, s.TitleColor,
                     "...converting subtitles to titles..."});
}

void ConvertTitlesToSubtitles(html::Document& doc) {
    const core::SettingsState& s = core::Settings();
    ConvertAll(doc, {"title", "subtitle", s.TitleColor, s.SubtitleColor,
                     "...converting titles to subtitles..."});
}

}  // namespace corrector
