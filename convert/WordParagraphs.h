#pragma once
// What one element of the processor's HTML becomes in the html0 book: a
// title, a subtitle, a break, a centred picture, a paragraph, or text marked
// for the second element pass. Titles are numbered with anchors and listed
// for the contents block (WordPipeline().WordContentsList).
#include <cstdint>
#include <string>
#include <vector>

namespace convert {

enum class WordElementKind { Title, Paragraph };

// The titles of one element pass: how many were written and where the last
// one was found.
struct TitleTrack {
    int16_t TitleCount = 0;
    int32_t LastTitlePosition = 0;
};

struct WordParagraphCall {
    WordElementKind Kind = WordElementKind::Paragraph;
    // Where the element ends in the work text.
    int32_t Position = 0;
    // An ordinary paragraph is only marked for the second pass.
    bool Defer = false;
    // A heading element: a title whatever its text.
    bool ForcedTitle = false;
    // For a number alone: the texts of the next elements (three at most), by
    // which a note's number, no title, is told apart.
    std::vector<std::string> Following = {};
    // For a short paragraph: the text of the paragraph right above it (""
    // when markup, a heading, stands between), by which the name under a
    // letter's closing line is told apart.
    std::string Preceding = {};
};

// The element in, its html0 form (work-text marks for markup) out.
void FormatWordParagraph(std::string& text, const WordParagraphCall& call, TitleTrack& track);

// "tit", "sub" or "" for a paragraph that may be a title by its words.
std::string ClassifyByTitleKeywords(const std::string& text, int32_t lastTitlePosition,
                                    int32_t position);
bool IsBlankTitleText(const std::string& text);
bool IsParenthesizedText(const std::string& text);
// One escaped link end after the last escaped tag when the escaped link
// starts and ends do not pair up.
void BalanceEscapedLinks(std::string& text);
// Every escaped picture moves out of the text into the appendix, centred,
// the last one first.
void MovePicturesToAppendix(std::string& text, std::string& appendix);

}  // namespace convert
