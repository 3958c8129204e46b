/*
 * Puts page break markup in front of title spans, by three different rules.
 * InsertPageBreaksByTitles spaces its breaks by distance, InsertBookImagePageBreaks marks the
 * titles one after another with the caller's markup, and InsertImportPageBreaks acts only when the
 * setting is on. The first and the last then merge breaks with neighbouring <BR> tags and squeeze
 * repeated ones.
 */
#include "bookdoc/PageBreaks.h"

#include <cmath>

#include "bookdoc/BookdocMessages.h"
#include "bookdoc/Html0Dialect.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"

namespace bookdoc {

using html0::Replace;
using html0::Squeeze;

// The result is assembled in memory: no work files, so two instances of the
// program (or two books) never share one.
void InsertPageBreaksByTitles(std::string& text, int32_t minDistance, bool noProgress,
                              bool announce, int32_t minStart) {
    // Without a title the text returns unchanged, not even trimmed.
    if (text.find(TitleSpanStart) == std::string::npos) return;
    const size_t length = text.size();
    if (announce)
        core::ShowStatusBusy(StatusText(BookdocStatus::InsertingPageBreaks), false, false);
    std::string out;
    out.reserve(length + length / 64);
    const std::string title = TitleSpanStart;
    size_t copied = 0;      // 0-based: what is already in `out`
    int64_t lastBreak = 0;  // 1-based position of the last break's title
    bool firstPlaced = false;
    int lastPercent = -1;
    for (size_t f0 = text.find(title); f0 != std::string::npos; f0 = text.find(title, f0 + 1)) {
        const int64_t f = static_cast<int64_t>(f0) + 1;
        if (!noProgress) {
            const int percent = static_cast<int>(std::lround(f * 100.0 / length));
            // The status is refreshed only when the whole percent changes, not at each title.
            if (percent != lastPercent) {
                core::ShowStatusBusy(
                    StatusText(BookdocStatus::InsertingPageBreaksPercent, std::to_string(percent)),
                    false, false);
                lastPercent = percent;
            }
        }
        out.append(text, copied, f0 - copied);
        copied = f0;
        if (!firstPlaced) {
            // Positions are those of the source text, so inserted breaks do not count. With
            // minStart 100 and minDistance 500, titles at 50, 120, 600 and 700 get breaks at 120
            // and 700: 600 is only 480 past the last break.
            if (f >= minStart) {
                out += "<HR>";
                lastBreak = f;
                firstPlaced = true;
            }
        } else if (f - lastBreak > minDistance) {
            out += "<HR>";
            lastBreak = f;
        }
    }
    out.append(text, copied, std::string::npos);
    text = core::TrimBlanks(out);
    // This must precede the Squeeze: "<HR><BR><HR>" first becomes "<HR><HR>", which is then a run
    // to squeeze.
    for (const char* joined : {"<BR> <HR>", "<BR><HR>", "<HR> <BR>", "<HR><BR>"})
        Replace(text, joined, "<HR>");
    Squeeze(text, "<HR>");
}

void InsertBookImagePageBreaks(std::string& text, int32_t /*unused*/, std::string& breakMarkup) {
    if (text.find(TitleSpanStart) == std::string::npos) return;
    // The default also goes back to the caller through the reference.
    if (breakMarkup.empty()) breakMarkup = "<HR>";
    std::string out;
    out.reserve(text.size() + text.size() / 64);
    size_t p = 0;
    int32_t counter = 0;
    for (;;) {
        ++counter;
        // Shows the status on rounds 1, 65, 129 and so on.
        if (counter % 64 == 1)
            core::ShowStatusBusy(
                StatusText(BookdocStatus::PreparingPageBreaks) + std::to_string(counter), false,
                false);
        const size_t f = text.find(TitleSpanStart, p);
        if (f == std::string::npos) break;
        const size_t g = text.find('>', f);
        // A title tag without its ">" ends the walk, and the rest is copied as it stands.
        if (g == std::string::npos) break;
        out.append(text, p, f - p);
        out += breakMarkup;
        out.append(text, f, g - f + 1);
        // Going on after the ">" keeps the same title from being found again.
        p = g + 1;
    }
    out.append(text, p, std::string::npos);
    text.swap(out);
}

void InsertImportPageBreaks(std::string& text) {
    if (core::Settings().InsertPageBreaks == 0) return;
    Replace(text, "<SPAN id=title>", "<HR><SPAN id=title>");
    // Runs after the insertion so that a new break absorbs the <BR> before it: "<BR><SPAN
    // id=title>" ends as "<HR><SPAN id=title>".
    Replace(text, "<BR><HR>", "<HR>");
    Replace(text, "<BR>\r\n<HR>", "<HR>");
    Squeeze(text, "<HR>");
    textlib::CollapseRepeatedSymbol(text, "<HR>", "\r\n", true);
}

}  // namespace bookdoc
