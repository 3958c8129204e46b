#pragma once
// What the line-fitting drivers share: the walk over the paragraphs of a book
// (progress in the status bar, the text between paragraphs and after the last
// one, an unclosed paragraph copied as it stands) and a pass that leaves the
// book as it was when it fails.

#include <array>
#include <cstddef>
#include <string>

namespace hyphen {

inline constexpr char PlainDivision[] = "<DIV>";
inline constexpr char CenteredDivision[] = "<DIV align=center>";
inline constexpr char DivisionEnd[] = "</DIV>";
// Opens an empty line kept as a paragraph of its own.
inline constexpr char EmptyLineOpen[] = "<DIV BR>";

// "...inserting hyphenations..." and the percentage, shown when it changes.
class FittingProgress {
  public:
    FittingProgress(std::size_t total, bool quiet);
    void Step();

  private:
    std::size_t total_;
    bool quiet_;
    std::size_t step_ = 0;
    std::size_t shown_ = static_cast<std::size_t>(-1);
};

class ParagraphWalker {
  public:
    virtual ~ParagraphWalker() = default;
    // The text before a paragraph, as written out.
    virtual std::string Between(const std::string& text) { return text; }
    // One element from its opening tag through "</DIV>".
    virtual std::string Paragraph(const std::string& element) = 0;
    // The text after the last paragraph (or from an unclosed one), as written.
    virtual std::string Tail(const std::string& text) { return text; }
};

struct ParagraphWalkRequest {
    const std::string* Text = nullptr;
    std::string OpenTag = PlainDivision;  // what starts a paragraph
    std::size_t Count = 0;                // paragraphs expected, for the progress
    bool Quiet = true;
};
std::string WalkParagraphs(const ParagraphWalkRequest& request, ParagraphWalker& walker);

// Runs a fitting pass on a copy; the book takes the result only when the pass
// ends normally.
template <typename Pass>
bool RunFittingPass(std::string& html, Pass&& pass) {
    try {
        std::string result = pass(static_cast<const std::string&>(html));
        html = std::move(result);
        return true;
    } catch (...) {
        return false;
    }
}

void SqueezeBlanks(std::string& text);
void SqueezeLineEnds(std::string& text);
void ReplaceNoCase(std::string& text, const std::string& find, const std::string& replacement);
// Only the paragraph structure stays: headings H1 to H6 and centred
// divisions become "<DIV align=center>", other divisions "<DIV>", their ends
// "</DIV>", a rule or a break "<BR>"; every other tag becomes a blank.
void KeepOnlyParagraphTags(std::string& text);
// Empty divisions and breaks become "<DIV BR></DIV>", an empty line.
void MarkEmptyLines(std::string& text);
// Runs of line ends at either end of the text (at most eleven) become one.
void OneLineEndAtTheEdges(std::string& text);
// The four credit lines that end a fitted book, the last the current date
// and time in the system's form, or `date` when set.
std::array<std::string, 4> CreditTexts(const std::string& date);

// A paragraph holding a division with attributes is written unfitted, without
// its first "<DIV>" and "</DIV>".
std::string UnwrapDivision(std::string paragraph);

}  // namespace hyphen
