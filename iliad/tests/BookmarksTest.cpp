// The iLiad PDF's bookmarks: each chapter on the page where it begins.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "iliad/IliadBookmarks.h"

namespace {

std::string Chapter(const std::string& title, const std::string& text) {
    return "<SPAN id=title><DIV align=center>" + title +
           "</DIV></SPAN>\r\n<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + text + "</DIV>\r\n";
}

std::vector<std::pair<std::string, int>> Marks(const std::string& book,
                                               const std::vector<std::string>& pages) {
    std::vector<std::pair<std::string, int>> marks;
    for (const office::PdfBookmark& m : iliad::ChapterBookmarksOfPages(book, pages))
        marks.emplace_back(m.Title, m.Page);
    return marks;
}

// A printed contents list names every chapter before the chapters begin, a
// chapter's number begins another's ("Chapter 1" and "Chapter 10"), a
// heading ends its page with its words on the next, the page lays the words
// out with its own line breaks, dashes and hyphens.
TEST(IliadBookmarks, EachChapterLeadsToThePageWhereItBegins) {
    const std::string book =
        "<DIV align=justify>Contents</DIV><DIV>Letter 1</DIV><DIV>Chapter 1</DIV>"
        "<DIV>Chapter 10</DIV>\r\n" +
        Chapter("Letter 1", "To Mrs. Saville, England - you will rejoice.") +
        Chapter("Chapter 1", "I am by birth a Genevese.") +
        Chapter("Chapter 10", "I spent the following day roaming.");
    const std::vector<std::string> pages = {
        "Contents\nLetter 1\nChapter 1\nChapter 10\n",
        "Letter 1\nTo Mrs. Saville, England \xE2\x80\x94 you will re-\njoice.",
        "Some words of the letter.\nChapter 1",
        "I am by birth a Gene-\nvese.",
        "Chapter 10\n\nI spent the following day roaming.",
    };
    EXPECT_EQ(Marks(book, pages), (std::vector<std::pair<std::string, int>>{
                                      {"Letter 1", 2}, {"Chapter 1", 3}, {"Chapter 10", 5}}));
}

// A chapter whose first words the pages do not show after its title leads
// to the last place of its title before the next chapter; one whose title no
// page shows has no bookmark.
TEST(IliadBookmarks, AChapterWithoutItsWordsOnAPage) {
    const std::string book = Chapter("Part One", "") + Chapter("One", "The first words.") +
                             Chapter("Missing", "Never printed.") +
                             Chapter("Two", "The second words.");
    const std::vector<std::string> pages = {"Part One\nOne\nTwo", "Part One",
                                            "One\nThe first words.", "Two\nThe second words."};
    EXPECT_EQ(Marks(book, pages),
              (std::vector<std::pair<std::string, int>>{{"Part One", 2}, {"One", 3}, {"Two", 4}}));
}

}  // namespace
