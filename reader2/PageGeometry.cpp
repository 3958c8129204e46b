/*
 * Settles the page from the reader options in a fixed order: first the running header and footer,
 * which are switched off when the book has nothing for them, then the text area left between them
 * and the margins. The results go into the shared writer state, whose header author and title come
 * from a trial run of the front page. The picture-colour setter stands apart and uses none of that
 * state.
 */
#include "reader2/PageGeometry.h"

#include <algorithm>

#include "core/ReaderRecords.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "pictures/PictureFit.h"
#include "reader2/FrontPage.h"
#include "reader2/ReaderNumbers.h"
#include "reader2/ReaderShared.h"
#include "reader2/WriterState.h"
#include "textlib/TextPrimitives.h"

namespace reader2 {
namespace {

constexpr const char* AuthorWrapOpen =
    "<Span textlinewidth=\"5\"><EmpLine emplineposition=\"after\" emplinetype=\"dashed\">";
constexpr const char* TitleWrapOpen =
    "<Span textlinewidth=\"5\"><EmpLine emplineposition=\"after\" emplinetype=\"solid\">";
constexpr const char* WrapClose = "</EmpLine></Span>";

// A long title loses room to the author; its series text goes in front.
std::string FitTitleBesideAuthor(std::string title, const std::string& author,
                                 const std::string& seriesTag) {
    // Sizes are in bytes, and 60 is the room both texts share: an author of 20 and a title of 50
    // make 70, so the title is shortened to a limit of 40.
    if (author.size() + title.size() <= 60) return title;
    if (!seriesTag.empty()) {
        std::string series = seriesTag;
        size_t at = title.find(series);
        // The series text may carry outer blanks that the title lacks, so a second search tries it
        // trimmed.
        if (at == std::string::npos) {
            series = core::TrimBlanks(series);
            at = series.empty() ? std::string::npos : title.find(series);
        }
        // Series "Saga 2" in the title "Dawn. Saga 2" is cut out and put first, giving "Saga 2
        // Dawn. " before the shortening.
        if (at != std::string::npos) {
            editops::ReplaceFromPosition(title, series, "", static_cast<int32_t>(at) + 1, -1, 0);
            title = core::TrimBlanks(series) + " " + title;
        }
    }
    int32_t limit = 60 - static_cast<int32_t>(author.size());
    return textlib::ShortenTextAtWord(title, limit, true, true);
}

// The header line from the author and title the front page handed over.
void MakeHeaderText(const std::string& seriesTag) {
    ReaderWriterState& s = ReaderWriter();
    // Copies, because the title+author case below overwrites both fields with their wrapped
    // markup.
    const std::string author = s.HeaderAuthorText, title = s.HeaderTitleText;
    const std::string& kind = Options().HeaderTxt;
    if (kind == "author") {
        s.HeaderText = EscapeXmlText(author.empty() ? title : author);
    } else if (kind == "title") {
        s.HeaderText = EscapeXmlText(title.empty() ? author : title);
    } else if (kind == "title+author") {
        if (author.empty() || title.empty()) {
            s.HeaderText = EscapeXmlText(author.empty() ? title : author);
            return;
        }
        s.HeaderAuthorText = AuthorWrapOpen + EscapeXmlText(author) + WrapClose;
        // Escaping follows the fitting, so that "&" counts as one character and not as the five of
        // its reference, and no reference is cut in half.
        s.HeaderTitleText = TitleWrapOpen +
                            EscapeXmlText(FitTitleBesideAuthor(title, author, seriesTag)) +
                            WrapClose;
        s.HeaderText = s.HeaderAuthorText + "  " + s.HeaderTitleText;
    }
}

void SettleHeaderAndFooter(const std::string& book, ReaderBookBoxes& boxes) {
    ReaderWriterState& s = ReaderWriter();
    // The front page is made here only for the author and title it leaves in the writer state, so
    // it works on a copy and its result is dropped.
    std::string scratch = book;
    MakeFrontPage(scratch, true, boxes);
    s.HeaderText.clear();
    if (s.HeaderAuthorText.empty() && s.HeaderTitleText.empty())
        core::ReaderRecords().ReaderOptions.PageHeaders = 0;
    else
        MakeHeaderText(boxes.TitleSeriesTag);
    // Read after the switch above, so a header without content takes no room; the footer is
    // handled the same way.
    if (Options().PageHeaders == 1) s.Geometry.HeadHeight = 30;
    if (Options().PageFooters != 0 && book.find("<SPAN id=title>") == std::string::npos)
        core::ReaderRecords().ReaderOptions.PageFooters = 0;
    if (Options().PageFooters == 1) s.Geometry.FootHeight = s.Geometry.FootSpace = 25;
}

void SettleTextArea(ReaderPageGeometry& g) {
    const core::ReaderOptionRecord& o = Options();
    g.MarginLeft = Nearest(ReaderNumber(o.MarLeft));
    g.MarginRight = Nearest(ReaderNumber(o.MarRight));
    g.MarginTop = Nearest(ReaderNumber(o.MarTop));
    g.MarginBottom = Nearest(ReaderNumber(o.MarBot));
    g.TextWidth = static_cast<int16_t>(ScreenWidth - g.MarginLeft - g.MarginRight);
    g.TextHeightPlain = static_cast<int16_t>(ScreenHeight - g.MarginTop - g.MarginBottom);
    // Needs the final header and footer heights: with both on, the text loses 30 + 0 + 25 = 55 of
    // its plain height.
    g.TextHeight = static_cast<int16_t>(g.TextHeightPlain - g.HeadHeight - g.HeadSep - g.FootSpace);
}

}  // namespace

void SetUpReaderPageGeometry(const std::string& book, ReaderBookBoxes& boxes) {
    ReaderWriterState& s = ReaderWriter();
    ReaderPageGeometry& g = s.Geometry;
    // Cleared first, because heights are set only for what is switched on; landscape pages keep
    // these zeros.
    g.HeadHeight = g.HeadSep = g.FootHeight = g.FootSpace = 0;
    const core::ReaderOptionRecord& o = Options();
    if (o.PageOrientation != "landscape" && (o.PageHeaders != 0 || o.PageFooters != 0))
        SettleHeaderAndFooter(book, boxes);
    s.HeaderFooterSpace = {g.HeadHeight, g.HeadSep, g.FootSpace, 0};
    SettleTextArea(g);
    s.ReaderTextWidth = g.TextWidth;
}

int32_t SetReaderPictureColours(std::string& listText) {
    static const char* const choices[] = {"b&w", "grey", "4",   "8",   "16",
                                          "32",  "64",   "128", "256", "true"};
    // The match is exact, letter case included, so "Grey" is replaced as well.
    if (std::find(std::begin(choices), std::end(choices), listText) == std::end(choices))
        listText = "grey";
    core::Settings().LrfImageColor = listText;
    return pictures::PictureColourReduction(listText).Count;
}

}  // namespace reader2
