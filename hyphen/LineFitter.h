#pragma once
// The paragraph walk that every line fitter of the folder shares: characters
// are taken into a line until it is wider than the fitting width, the full
// line is broken at a blank, at a syllable of the word crossing the line end
// or by cutting a word longer than the line, and handed to the member that
// writes it. Members override only what differs.

#include <string>

#include "hyphen/SyllableSplit.h"

namespace hyphen {

constexpr char LineEnd[] = "\r\n";
constexpr char KeptBlank = '\x1D';
constexpr char NoBreakSpace = '\xA0';

enum class BreakOutcome { Broken, Stop };

class LineFitter {
  public:
    LineFitter(const WidthTable& widths, int maxWidth) : Widths(widths), MaxWidth(maxWidth) {}
    virtual ~LineFitter() = default;
    LineFitter(const LineFitter&) = delete;
    LineFitter& operator=(const LineFitter&) = delete;

    // Fits the prepared paragraph text; the lines as the member writes them.
    std::string Fit(std::string text, int startWidth);

  protected:
    // A tag taken whole into the line (it adds no width).
    virtual void TakeTag(const std::string& /*tag*/) {}
    // A full line that ends the fitting of its paragraph.
    virtual bool LineStops() const { return false; }
    // The word crossing the line end, from the line's last blank.
    virtual BreakOutcome BreakWord();
    // Writes the full, broken line.
    virtual void WriteFullLine() = 0;
    // The text ran out: the last line is written (Finish), or the member broke
    // it once more and the walk goes on (Continue), or it stops (Stop).
    enum class EndOutcome { Finish, Continue, Stop };
    virtual EndOutcome AtEnd() { return EndOutcome::Finish; }
    virtual void WriteLastLine();
    virtual bool LineLimitReached() const { return false; }
    // The rest of the paragraph from the line's start, unfitted.
    virtual void StopHere();

    BreakOutcome BreakFullLine();
    // The word after the line's last blank up to the next blank.
    std::string WordAtLineEnd() const;
    LineSplitRequest SplitRequest(const std::string& word) const;
    void ApplySplit(const LineSplitResult& result);

    const WidthTable& Widths;
    int MaxWidth = 0;
    std::string Text = {};
    std::string Line = {};
    std::string Out = {};
    // 1-based positions in the text; Pos names the last character taken.
    int Pos = 0;
    int Width = 0;
    int Chars = 0;
    int LastBlank = 0;
    int LastBlankIndex = 0;  // 1-based index of that blank in the line, 0: none
    int LineStart = 1;
    int LineNumber = 1;

    void WriteAndStartNextLine();

  private:
    enum class Taken { End, Skipped, Char };  // Skipped: a tag or a dropped blank
    Taken TakeNext();
    void NextLine();
};

int CharWidth(const WidthTable& table, char c);
void RightTrimBlanks(std::string& text);
// A word holding an entity or a tag bracket is never split.
bool WordStopsFitting(const std::string& word);

// Marks the blank after a leading dash (the long dash 151 or "-") of a
// paragraph's first line as kept; true when it did.
bool KeepDashBlank(std::string& line, int lineNumber, bool longDashes);
// Every blank followed by its share of `extra` units, the leftmost first.
std::string WidenBlanks(const std::string& line, int extra, int blanks, const std::string& unit);

// The justifier shared by the devices that widen with no-break spaces: tags
// are taken out and put back, a leading dialogue dash keeps its blank, every
// blank gets its share of `unit` gaps (the leftmost first). True when the
// line was widened.
struct GapRequest {
    int LineWidth = 0;
    int Width = 0;
    int LineNumber = 0;
    bool LongDashes = false;
    std::string Unit = {};
    // Every blank left (and the kept blank) becomes this once widened; empty:
    // blanks stay.
    std::string BlankAfter = {};
};
bool JustifyWithGaps(std::string& line, const GapRequest& request);

}  // namespace hyphen
