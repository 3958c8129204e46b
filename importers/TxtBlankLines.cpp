#include "importers/TxtBlankLines.h"

#include <string_view>
#include <vector>

#include "importers/LineEnds.h"
#include "importers/TxtWriters.h"

namespace importers {
namespace {

bool IsMarginChar(char c) {
    return c == ' ' || c == '\t';
}

bool IsBlank(std::string_view line) {
    for (char c : line)
        if (!IsMarginChar(c)) return false;
    return true;
}

// The lines of a text, without their line ends.
std::vector<std::string_view> SplitLines(const std::string& text) {
    std::vector<std::string_view> lines;
    const std::string_view all(text);
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find(CrLf, at);
        if (end == std::string_view::npos) end = all.size();
        lines.push_back(all.substr(at, end - at));
        at = end + CrLf.size();
    }
    return lines;
}

// The runs of lines with text between blank lines.
struct Block {
    size_t first = 0, count = 0;
    // Blank lines before the block.
    size_t blanksBefore = 0;
};

std::vector<Block> Blocks(const std::vector<std::string_view>& lines) {
    std::vector<Block> blocks;
    size_t blanks = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) {
            ++blanks;
            continue;
        }
        if (blanks > 0 || blocks.empty()) blocks.push_back({i, 0, blanks});
        blocks.back().count++;
        blanks = 0;
    }
    return blocks;
}

bool MostlyInLongBlocks(const std::vector<Block>& blocks) {
    size_t lines = 0, inLong = 0;
    for (const Block& b : blocks) {
        lines += b.count;
        if (b.count >= 2) inLong += b.count;
    }
    return lines > 0 && 2 * inLong >= lines;
}

// The text's lines stand at a margin of their own.
bool MostlyIndented(const std::vector<std::string_view>& lines) {
    size_t text = 0, indented = 0;
    for (std::string_view line : lines) {
        if (IsBlank(line)) continue;
        ++text;
        if (IsMarginChar(line.front())) ++indented;
    }
    return 2 * indented > text;
}

std::string_view WithoutMargin(std::string_view line) {
    size_t at = 0;
    while (at < line.size() && IsMarginChar(line[at])) ++at;
    return line.substr(at);
}

class StartsWriter {
  public:
    StartsWriter(const BlankLineRequest& request, size_t size, bool stripMargin)
        : request_(request), stripMargin_(stripMargin) {
        out_.reserve(size + size / 16);
    }
    void Blank() {
        if (!out_.empty() && !lastBlank_) out_ += CrLf;
        lastBlank_ = true;
    }
    void Line(std::string_view line, bool paragraphStart) {
        if (stripMargin_) line = WithoutMargin(line);
        if (paragraphStart && !IsMarginChar(line.front())) out_ += request_.Indent;
        out_ += line;
        out_ += CrLf;
        lastBlank_ = false;
    }
    std::string Take() { return std::move(out_); }

  private:
    const BlankLineRequest& request_;
    bool stripMargin_;
    bool lastBlank_ = false;
    std::string out_;
};

}  // namespace

bool BlankLinesPartParagraphs(const std::string& text) {
    return MostlyInLongBlocks(Blocks(SplitLines(text)));
}

std::string BlankLinesToParagraphStarts(const std::string& text, const BlankLineRequest& request) {
    const std::vector<std::string_view> lines = SplitLines(text);
    const std::vector<Block> blocks = Blocks(lines);
    StartsWriter out(request, text.size(), MostlyIndented(lines));
    for (size_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        const std::string_view first = lines[block.first];
        const bool heading = block.count == 1 && block.blanksBefore > 0 && b + 1 < blocks.size() &&
                             IsHeadingByWords(std::string(WithoutMargin(first)));
        if (heading || (request.KeepRuns && block.blanksBefore >= 2)) out.Blank();
        for (size_t i = 0; i < block.count; ++i) out.Line(lines[block.first + i], i == 0);
        if (heading) out.Blank();
    }
    std::string result = out.Take();
    // A text that did not end with a line end keeps it so.
    if (!text.ends_with(CrLf) && result.ends_with(CrLf)) result.resize(result.size() - 2);
    return result;
}

}  // namespace importers
