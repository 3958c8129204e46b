/*
 * Fits a paragraph into device lines by adding up glyph widths until a line overflows. LineFitter
 * scans character by character; on overflow it drops a blank, moves a character on, splits the
 * crossing word or cuts at the last blank, and each way out returns the text index where the next
 * line starts. Finished lines go through JustifyPreviewLine, while the paragraph's last line stays
 * unwidened. Splitting relies on the letter classes of the hyphen module.
 */
#include "devfonts/PreviewLayout.h"

#include <algorithm>
#include <vector>

#include "core/StringHelpers.h"
#include "hyphen/LetterClasses.h"
#include "hyphen/SyllableSplit.h"
#include "textlib/TextPrimitives.h"

namespace devfonts {
namespace {

constexpr int MaxLines = 200;

// The fitting of one paragraph, line by line.
class LineFitter {
  public:
    // The added blank ends the last word, so the search for a word's end finds one. The layout is
    // held by reference and must outlive the fitter.
    LineFitter(const std::string& text, const PreviewLayout& layout)
        : text_(text + " "), layout_(layout), font_(layout.Font) {
        // The indent is counted in the first line's width but is not part of line_; Run puts it in
        // front of the result.
        StartLine(static_cast<int>(layout.Indent.size()) * font_.SpaceWidth, 0);
    }

    std::string Run() {
        size_t i = 0;
        int lines = 1;
        while (i < text_.size()) {
            // On overflow the returned index may lie before the character just read, because the
            // word behind the cut is scanned again for the next line.
            i = Step(i);
            if (!lineDone_) continue;
            result_ += JustifyPreviewLine(line_, width_, layout_) + "\r";
            // Reached after the 200th finished line; the rest of the text is dropped.
            if (++lines > MaxLines) return layout_.Indent + result_;
            StartLine(0, i);
        }
        if (!textlib::IsEmptyText(line_, false, true)) result_ += line_;
        return layout_.Indent + result_;
    }

  private:
    int W(char c) const { return font_.Widths[static_cast<unsigned char>(c)]; }
    bool InFont(char c) const { return font_.InFont[static_cast<unsigned char>(c)]; }
    int LetterWidth(char c) const { return InFont(c) ? W(c) : 0; }

    void StartLine(int width, size_t start) {
        line_.clear();
        width_ = width;
        lineStart_ = start;
        lastBlank_ = std::string::npos;
        lastBlankInLine_ = std::string::npos;
        // Until a blank is met, a crossing word is measured from the line's own start width, which
        // includes the indent.
        widthAtLastBlank_ = width;
        lineDone_ = false;
    }

    // Takes the character at i; returns where the scan goes on.
    size_t Step(size_t i) {
        const char c = text_[i];
        // Blanks at the start of a line are swallowed, and the line start moves on with them.
        if (c == ' ' && line_.empty()) {
            lineStart_ = i + 1;
            return i + 1;
        }
        if (c == ' ') {
            // Noted before the blank is appended, so lastBlankInLine_ is the blank's own index in
            // line_, while the width already includes the blank.
            lastBlank_ = i;
            lastBlankInLine_ = line_.size();
            widthAtLastBlank_ = width_ + font_.SpaceWidth;
        }
        line_ += c;
        width_ += W(c);
        if (width_ <= layout_.LineWidth) return i + 1;
        lineDone_ = true;
        if (c == ' ') {
            while (!line_.empty() && line_.back() == ' ') line_.pop_back();
            width_ -= font_.SpaceWidth;
            return i + 1;
        }
        // A character without a glyph takes no part in splitting: it is taken back and scanned
        // again as the start of the next line. Alone on a line it has to stay, or the scan would
        // not advance.
        if (!InFont(c) && line_.size() > 1) {
            line_.pop_back();
            width_ -= W(c);
            return i;
        }
        return EndLineInWord(i);
    }

    // The word crossing the line end: from after the last blank of the line
    // (or the line's start) up to the next blank.
    size_t EndLineInWord(size_t i) {
        const size_t start = lastBlank_ == std::string::npos ? lineStart_ : lastBlank_ + 1;
        const size_t end = text_.find(' ', start);
        const std::string word = text_.substr(start, end - start);
        if (core::TrimBlanks(word).empty()) return BreakLineAtLastSpace(i);
        return HyphenateLineEnd(word, i);
    }

    // Cuts the line before its last blank; the word behind it starts the next
    // line. A line without a blank keeps at least one character.
    size_t BreakLineAtLastSpace(size_t i) {
        if (lastBlank_ != std::string::npos) {
            // The blank itself goes too, hence the width less one blank.
            line_.resize(lastBlankInLine_);
            width_ = widthAtLastBlank_ - font_.SpaceWidth;
            return lastBlank_ + 1;
        }
        if (line_.size() > 1) {
            width_ -= W(line_.back());
            line_.pop_back();
            return i;
        }
        // A single character wider than the line is kept, so the scan still moves forward.
        return i + 1;
    }

    size_t ApplySplit(size_t p, const std::string& hyphen, int widthAtSplit,
                      const std::string& word) {
        // Keeps the line up to and including its last blank; the first p characters of the word
        // and the hyphen follow. For a word starting at index 10 and p = 4, the next line starts
        // at 14.
        const size_t keep = lastBlank_ == std::string::npos ? 0 : lastBlankInLine_ + 1;
        line_.resize(keep);
        line_ += word.substr(0, p) + hyphen;
        width_ = widthAtSplit;
        const size_t start = lastBlank_ == std::string::npos ? lineStart_ : lastBlank_ + 1;
        return start + p;
    }

    size_t HyphenateLineEnd(const std::string& word, size_t i);

    std::string text_, line_, result_;
    const PreviewLayout& layout_;
    const PreviewFont& font_;
    // Both widths include the first line's indent.
    int width_ = 0, widthAtLastBlank_ = 0;
    // lineStart_ and lastBlank_ index text_, but lastBlankInLine_ indexes line_; npos means the
    // line has no blank yet.
    size_t lineStart_ = 0, lastBlank_ = std::string::npos, lastBlankInLine_ = std::string::npos;
    bool lineDone_ = false;
};

size_t LineFitter::HyphenateLineEnd(const std::string& word, size_t i) {
    const int length = static_cast<int>(word.size());
    const hyphen::ClassedWord classed = hyphen::Classify(word);
    const int lastVowel = classed.LastVowel;
    if (length < 4 || classed.Vowels < 2) return BreakLineAtLastSpace(i);
    const auto c = [&](int k) { return classed.Cls(k); };
    // The preview breaks a word where the book will: only between syllables.
    const auto between = [&](int k) { return hyphen::IsSyllableBreak(classed, k); };
    // Positions in the word count from 1 here, as in the classes; beyond the word's end the width
    // is 0.
    const auto lw = [&](int k) {
        return k <= length ? LetterWidth(word[static_cast<size_t>(k - 1)]) : 0;
    };
    // A split falls after letter k + 1, so at least two characters move to the next line: with 9
    // characters and the last vowel at 8, the limit is 6 and the latest split comes after 7.
    const int limit = std::min(lastVowel, length - 3);
    // The hyphen's width is reserved from the start, so a candidate that fits also has room for
    // its hyphen.
    int w = widthAtLastBlank_ + font_.HyphenWidth, split = 0, widthAtSplit = 0;
    int seen = c(1) == hyphen::Vowel ? 1 : 0;
    bool pending = false;
    std::string hyphenText = "-";
    const auto finish = [&] {
        return split > 0 ? ApplySplit(static_cast<size_t>(split), hyphenText, widthAtSplit, word)
                         : BreakLineAtLastSpace(i);
    };
    // Later candidates overwrite earlier ones, so the last split that fits wins.
    for (int k = 1; k <= 200; ++k) {
        w += lw(k);
        // A word beginning with a mark collects no split and so moves on whole.
        if (c(1) == hyphen::Sign) continue;
        // Two marks in a row: the word starts the next line whole.
        if (c(k) == hyphen::Sign && c(k + 1) == hyphen::Sign) return BreakLineAtLastSpace(i);
        if (pending) {
            pending = false;
            w += font_.HyphenWidth;
        }
        if (c(k) == hyphen::Sign) {
            // The line can end right after a mark in the word without an added hyphen, so the
            // reserved width is given back; pending reserves it again for the next letter.
            split = k, hyphenText = "", w -= font_.HyphenWidth, widthAtSplit = w, pending = true;
            continue;
        }
        if (w > layout_.LineWidth || k > limit) return finish();
        if (c(k) == hyphen::Other || c(k + 3) == hyphen::Other) continue;
        if (c(k + 1) == hyphen::Vowel) ++seen;
        // No split before the first vowel: the part left on this line must contain one.
        if (seen == 0) continue;
        const std::string next(1, k + 1 <= length ? word[static_cast<size_t>(k)] : ' ');
        if (k + 2 <= length && word[static_cast<size_t>(k)] == word[static_cast<size_t>(k + 1)] &&
            c(k + 1) == hyphen::Consonant && c(k + 2) == hyphen::Consonant &&
            c(k + 3) == hyphen::Consonant &&
            hyphen::IsSplitAllowed(k + 2, std::string(1, word[static_cast<size_t>(k + 1)]))) {
            if (w + (lw(k + 1) + lw(k + 2)) % 256 <= layout_.LineWidth && between(k + 1))
                split = k + 1, widthAtSplit = w + lw(k + 1), hyphenText = "-";
            // The doubled pair is skipped, so its widths are added here. With k = 2 the pair is 3
            // and 4, the split falls after 3 and the scan resumes at 5.
            w += lw(k + 1) + lw(k + 2);
            k += 2;
            continue;
        }
        if (k >= lastVowel) continue;
        const short c0 = c(k), c1 = c(k + 1), c2 = c(k + 2), c3 = c(k + 3);
        const bool letter1 = c1 == hyphen::Vowel || c1 == hyphen::Consonant;
        // The patterns place the break after letter k + 1: between two consonants after a vowel,
        // after the vowel in consonant-vowel-consonant-vowel, between two vowels, after a special
        // letter, or inside a doubled letter before a vowel. The first class row at k = 1 would
        // split after letter 2.
        const bool boundary = (c0 == hyphen::Vowel && c1 == hyphen::Consonant &&
                               c2 == hyphen::Consonant && c3 != hyphen::Sign) ||
                              (c0 == hyphen::Consonant && c1 == hyphen::Vowel &&
                               c2 == hyphen::Consonant && c3 == hyphen::Vowel) ||
                              (c0 == hyphen::Consonant && c1 == hyphen::Vowel &&
                               c2 == hyphen::Vowel && c3 == hyphen::Consonant) ||
                              (c1 == hyphen::Special && c2 != hyphen::Sign && c3 != hyphen::Sign) ||
                              (letter1 && k + 2 <= length &&
                               word[static_cast<size_t>(k)] == word[static_cast<size_t>(k + 1)] &&
                               c3 == hyphen::Vowel);
        if (boundary && w + lw(k + 1) <= layout_.LineWidth && between(k + 1))
            split = k + 1, widthAtSplit = w + lw(k + 1), hyphenText = "-";
    }
    return finish();
}

}  // namespace

std::string LayoutPreviewParagraph(const std::string& text, const PreviewLayout& layout) {
    return LineFitter(text, layout).Run();
}

std::string JustifyPreviewLine(std::string line, int width, const PreviewLayout& layout) {
    const PreviewFont& f = layout.Font;
    const size_t before = line.size();
    line = core::TrimBlanks(line);
    width -= f.SpaceWidth * static_cast<int>(before - line.size());
    // With less than one blank's width to spare there is nothing to add; the second test also
    // protects the division below.
    if (width + f.SpaceWidth > layout.LineWidth || f.SpaceWidth <= 0) return line;
    const size_t dash = line.find("- ");
    const bool dialogue = dash == 0 || dash == 1;
    // The dash and its blank become one placeholder, so that blank is neither counted nor widened.
    if (dialogue) line = core::ReplaceText(line, "- ", "\x01");
    const int blanks = static_cast<int>(std::count(line.begin(), line.end(), ' '));
    if (blanks > 0) {
        // The gap is filled with whole blanks, the leftover ones going to the leftmost gaps. With
        // line width 156, width 141, blank width 3 and 4 blanks, 5 are added: the first gap
        // becomes 3 blanks, the others 2.
        const int extra = (layout.LineWidth - width) / f.SpaceWidth;
        const int q = extra / blanks;
        int more = extra - q * blanks;
        std::string out;
        for (char ch : line) {
            if (ch != ' ') {
                out += ch;
                continue;
            }
            out += std::string(static_cast<size_t>(q + 1 + (more > 0 ? 1 : 0)), ' ');
            if (more > 0) --more;
        }
        line = std::move(out);
    }
    if (dialogue) line = core::ReplaceText(line, "\x01", "- ");
    return line;
}

}  // namespace devfonts
