#include "bookimage/BookEstimate.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/StringHelpers.h"

namespace bookimage {
namespace {

// The marks of the elements whose colours the capture keeps, as the page
// preparation finds them in the book's text (its headings become H1).
constexpr std::string_view ColouredMarks[] = {"<SPAN id=title",
                                              "<SPAN id=subtitle",
                                              "<SPAN id=epigraph",
                                              "<SPAN id=cite",
                                              "<SPAN id=verse",
                                              "<SPAN id=txtaut",
                                              "<SPAN id=annotation",
                                              "<H1",
                                              "<H2",
                                              "<IMG"};
constexpr std::string_view TitleMark = "<SPAN id=title";

// The pages that hold the marks: a mark less than a page's share of the text
// after the first of its run is on that run's page.
int32_t PagesHolding(const std::string& text, const std::string_view* marks, size_t count,
                     size_t pageBytes) {
    std::vector<size_t> at;
    for (size_t m = 0; m < count; ++m)
        for (size_t p = core::FindNoCaseAscii(text, marks[m]); p != std::string::npos;
             p = core::FindNoCaseAscii(text, marks[m], p + marks[m].size()))
            at.push_back(p);
    std::sort(at.begin(), at.end());
    int32_t pages = 0;
    size_t runStart = 0;
    for (size_t p : at) {
        if (pages > 0 && p - runStart < pageBytes) continue;
        ++pages;
        runStart = p;
    }
    return pages;
}

}  // namespace

BookPageCounts CountBookPages(const std::string& bookText, int32_t samplePages, bool pageBreaks,
                              bool keepColours) {
    BookPageCounts counts{std::max(samplePages, 0), 0, std::max(samplePages, 0)};
    if (counts.Pages == 0) return counts;
    const size_t pageBytes = bookText.size() / static_cast<size_t>(counts.Pages);
    if (pageBreaks) counts.Pages += (PagesHolding(bookText, &TitleMark, 1, pageBytes) + 1) / 2;
    if (keepColours)
        counts.ColouredPages =
            std::min(counts.Pages,
                     PagesHolding(bookText, ColouredMarks, std::size(ColouredMarks), pageBytes));
    return counts;
}

PagePrice AveragePage(const BookPageCounts& counts, const PagePrice& plain,
                      const PagePrice& coloured) {
    if (counts.Pages <= 0) return plain;
    const int64_t pages = counts.Pages, shown = counts.ColouredPages;
    const auto average = [&](int64_t a, int64_t b) {
        return (a * (pages - shown) + b * shown) / pages;
    };
    return {average(plain.Bytes, coloured.Bytes) * counts.TextPages / pages,
            average(plain.Ms, coloured.Ms)};
}

}  // namespace bookimage
