// The counts and prices of the book estimate: what the preview's one page
// cannot show, counted in the book's text.
#include <gtest/gtest.h>

#include <string>

#include "bookimage/BookEstimate.h"

namespace {

// A book of `chapters` chapters of `paragraphs` paragraphs each, every
// chapter under a title with an epigraph.
std::string ChapteredBook(int chapters, int paragraphs) {
    std::string text =
        "<H2 id=BookAuthor align=center>Ann Lee</H2>"
        "<H2 id=BookTitle align=center>Night Train</H2>";
    for (int c = 1; c <= chapters; ++c) {
        text += "<SPAN id=title><DIV align=center><B>" + std::to_string(c) + "</B></DIV></SPAN>";
        text += "<SPAN id=epigraph><DIV align=justify>Roads go ever on.</DIV></SPAN>";
        for (int p = 0; p < paragraphs; ++p)
            text += "<DIV align=justify>" + std::string(200, 'w') + "</DIV>\r\n";
    }
    return text;
}

TEST(BookEstimate, TitlePageBreaksAndColouredPagesAreCountedOncePerPage) {
    struct Case {
        const char* name;
        std::string text;
        int32_t samplePages;
        bool breaks, colours;
        int32_t pages, coloured;
    } cases[] = {
        // Ten chapters of about three pages: each title with its epigraph
        // colours one page (the first shares it with the title page's
        // headings) and its break leaves half a page.
        {"chapters", ChapteredBook(10, 30), 30, true, true, 35, 10},
        {"no page breaks", ChapteredBook(10, 30), 30, false, true, 30, 10},
        {"no colours kept", ChapteredBook(10, 30), 30, true, false, 35, 0},
        // Chapters shorter than a page share their pages.
        {"short chapters", ChapteredBook(40, 1), 4, true, true, 6, 4},
        {"no text", "", 12, true, true, 12, 0},
        {"no estimate", ChapteredBook(3, 3), 0, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        const bookimage::BookPageCounts counts =
            bookimage::CountBookPages(c.text, c.samplePages, c.breaks, c.colours);
        EXPECT_EQ(counts.Pages, c.pages) << c.name;
        EXPECT_EQ(counts.ColouredPages, c.coloured) << c.name;
        EXPECT_EQ(counts.TextPages, c.samplePages) << c.name;
    }
}

// Half the pages coloured, and a fifth of them the room that page breaks
// leave: that room takes a page's time, not its bytes.
TEST(BookEstimate, TheAveragePageWeighsPlainAndColouredPages) {
    const bookimage::PagePrice plain{18000, 40}, coloured{34000, 60};
    const bookimage::PagePrice half = bookimage::AveragePage({100, 50, 100}, plain, coloured);
    EXPECT_EQ(half.Bytes, 26000);
    EXPECT_EQ(half.Ms, 50);
    const bookimage::PagePrice broken = bookimage::AveragePage({100, 50, 80}, plain, coloured);
    EXPECT_EQ(broken.Bytes, 20800);
    EXPECT_EQ(broken.Ms, 50);
    EXPECT_EQ(bookimage::AveragePage({100, 0, 100}, plain, coloured).Bytes, 18000);
    EXPECT_EQ(bookimage::AveragePage({0, 0, 0}, plain, coloured).Bytes, 18000);
}

}  // namespace
