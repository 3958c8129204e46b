#pragma once
// What a whole page-image book will cost, reckoned from the one page of the
// preview. The preview's sample shows neither the page breaks the book gets
// before its section titles nor the pages the capture keeps in colour (those
// that show a title, an epigraph, a picture...), so both are counted in the
// book's own text and priced apart.
#include <cstdint>
#include <string>

namespace bookimage {

struct BookPageCounts {
    // The sample's page estimate and the half page each title's page break
    // leaves empty on average.
    int32_t Pages = 0;
    // The pages that show a coloured element, at most Pages.
    int32_t ColouredPages = 0;
    // The sample's estimate alone: the pages the book's text fills.
    int32_t TextPages = 0;
};

// From the sample's estimate of the pages and the book file's text. Marks
// closer than a page's share of the text to the first of their run share its
// page.
BookPageCounts CountBookPages(const std::string& bookText, int32_t samplePages, bool pageBreaks,
                              bool keepColours);

// One page as the capture makes it: its picture's bytes and the milliseconds
// it took.
struct PagePrice {
    int64_t Bytes = 0, Ms = 0;
};
// The book's average page: the plain pages at the one price, the coloured
// at the other; the room the page breaks leave empty adds no bytes, but each
// page is taken and processed.
PagePrice AveragePage(const BookPageCounts& counts, const PagePrice& plain,
                      const PagePrice& coloured);

}  // namespace bookimage
