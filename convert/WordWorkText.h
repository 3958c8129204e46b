#pragma once
// The work text of the word-processor HTML pipeline and the values its stages
// hand each other during one conversion. The text holds one character per
// byte in the single-byte working code page; the cleaning stage removes every
// control character but tab, LF and CR, so that the codes below can mark the
// pipeline's own markup. The characters 139 and 155 stand for a literal "<"
// and ">" of book text.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "textlib/BookPatterns.h"

namespace convert {

inline constexpr char TagOpenMark = '\x01';
inline constexpr char TagCloseMark = '\x02';
inline constexpr char ParaOpenMark = '\x03';
inline constexpr char ParaCloseMark = '\x04';
inline constexpr char BoldOpenMark = '\x14';
inline constexpr char BoldCloseMark = '\x15';
inline constexpr char ItalicOpenMark = '\x16';
inline constexpr char ItalicCloseMark = '\x17';
inline constexpr char LineBreakMark = '\x19';
// Starts a paragraph that holds the lines of a preformatted passage (apart
// by line-break marks): they stay the lines of one block.
inline constexpr char PreformattedMark = '\x18';
inline constexpr char LiteralLessThan = '\x8B';
inline constexpr char LiteralGreaterThan = '\x9B';

// A mark of the pipeline's own (tags, deferred paragraphs, bold, italic, line
// breaks, preformatted lines), no character of the book.
inline bool IsWorkMark(char c) {
    return (c >= 1 && c <= 4) || (c >= 20 && c <= 25);
}

// The pipeline's own markup of a tag: the tag's text between the tag marks.
inline std::string Tag(const std::string& markup) {
    return TagOpenMark + markup + TagCloseMark;
}

struct WordPipelineState {
    // Heading classes from index 0; the index of the last fixed keyword.
    std::vector<std::string> HeadingClassList;
    int32_t HeadingKeywordLast = 0;
    // Span classes from index 1.
    std::vector<std::string> BoldClassList;
    std::vector<std::string> ItalicClassList;
    // The document's own author and title, as the saved HTML gives them.
    std::string DocPropertyAuthor;
    std::string DocPropertyTitle;
    bool AuthorFound = false;
    bool TitleFound = false;
    std::string WordContentsList;
    int16_t HeadingAnchorCounter = 0;
    int32_t ImportPictureCounter = 0;
    std::string LitCssText;
    // The conversion works on the joined pages of a LIT book.
    bool LitSource = false;
    // The element formatted last was a subtitle or a blank heading.
    bool AfterSubtitle = false;
    // The document's literal brackets held as LiteralLessThan and
    // LiteralGreaterThan, which its own single guillemets are too.
    int32_t HeldBrackets = 0;
    // What the document's own patterns say of its paragraphs, by their
    // words (textlib::PatternKey).
    std::unordered_map<std::string, textlib::PatternLine> Patterns;
    // The document is a page the suite made that marks its headings' kinds.
    bool MarkedHeadings = false;
};

// The kind the document's patterns give a paragraph's plain words, if any.
std::optional<textlib::PatternLine> PatternOfParagraph(const std::string& plain);

WordPipelineState& WordPipeline();
void ResetWordPipeline();

}  // namespace convert
