/*
 * Turns structure types of the whole book into one another by rewriting the markup of the elements
 * found under a name. The two conversions between titles and subtitles go through ConvertAll,
 * which swaps id and colour in the text of the markup, while the change to paragraphs hands each
 * element to FormatTitleAsParagraph. Both paths meet in RewriteAll, whose return value becomes the
 * undo step count, so that one undo covers the run.
 */
#include "corrector/TitleConversions.h"

#include <functional>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "corrector/ElementMarkup.h"
#include "corrector/FormatSelection.h"
#include "platform/html/Dom.h"

namespace corrector {
namespace {

using Rewrite = std::function<std::string(const std::string& outerHtml)>;

struct Conversion {
    std::string FromId, ToId, FromColor, ToColor, Progress;
};

std::string Converted(const std::string& html, const Conversion& c) {
    // The "id=" in front keeps the match exact: "id=title" is not found inside "id=subtitle".
    // Colours equal FromColor alone are swapped below, so text in some other colour keeps it.
    std::string out = core::ReplaceAllCopy(html, "id=" + c.FromId, "id=" + c.ToId);
    if (c.FromColor != c.ToColor)
        out = core::ReplaceAllCopy(out, "color=" + c.FromColor, "color=" + c.ToColor);
    return out;
}

// The elements found rewritten, with the progress after `progress`. They
// are listed once and set in one pass over the book, so a long book costs
// one walk, not one per element; each is one undo step. Returns their number.
size_t RewriteAll(html::Document& doc, const html::ElementCollection& found,
                  const std::string& progress, const Rewrite& rewrite) {
    const size_t n = static_cast<size_t>(found.Length());
    // All the markup is read before the first element is replaced, so no replacement can disturb
    // the reading. Element k and markup k belong together by position.
    std::vector<html::Element*> elements(found.begin(), found.end());
    std::vector<std::string> markup;
    markup.reserve(n);
    for (size_t k = 1; k <= n; ++k) {
        // With 3 elements this shows 33%, 66% and 100%; with none the loop is skipped, so nothing
        // is divided by zero.
        core::ShowStatusBusy(progress + std::to_string(k * 100 / n) + "%");
        markup.push_back(rewrite(elements[k - 1]->OuterHtml()));
    }
    html::SetOuterHtmlEach(doc, elements, markup);
    return n;
}

void ConvertAll(html::Document& doc, const Conversion& c) {
    const html::ElementCollection found = doc.GetElementsByName(c.FromId);
    // Without a match the status, the undo count and the saved flag all stay as they were.
    if (found.Empty()) return;
    core::ShowStatusBusy("", true, true);
    core::Session().UndoStepCount = 0;
    const size_t n = RewriteAll(doc, found, c.Progress,
                                [&c](const std::string& html) { return Converted(html, c); });
    SetUndoStepCount(doc, static_cast<int32_t>(n));
    core::ShowStatusDone("", true, true);
    core::Session().BookSaved = false;
}

std::string AsParagraph(const std::string& html) {
    std::string out = html;
    FormatTitleAsParagraph(out);
    return out;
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

// The titles first, then the subtitles; the count of both is one undo.
void ConvertTitlesAndSubtitlesToParagraphs(html::Document& doc) {
    core::ShowStatusBusy("", true, true);
    const size_t titles = RewriteAll(doc, doc.GetElementsByName("title"),
                                     "...converting titles to paragraphs...", AsParagraph);
    const size_t subtitles = RewriteAll(doc, doc.GetElementsByName("subtitle"),
                                        "...converting subtitles to paragraphs...", AsParagraph);
    // 12 titles and 30 subtitles give a count of 42; with neither, the earlier count is left
    // alone.
    if (titles + subtitles > 0) SetUndoStepCount(doc, static_cast<int32_t>(titles + subtitles));
    core::ShowStatusDone("", true, true);
    core::Session().BookSaved = false;
}

}  // namespace corrector
