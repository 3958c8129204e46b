#pragma once
// The html0 writers of the plain-text import: a paragraph, an epigraph or
// verse block, and a title or subtitle (with its anchor and contents line).
// Each write appends the markup and CR LF to the book being written.
#include <string>
#include <vector>

#include "importers/TxtLineRoutines.h"

namespace importers {

// A heading by its words alone, wherever it stands: a line shorter than a
// sentence that begins with a chapter word, or a single capital letter (the
// letter of a dictionary's part).
bool IsHeadingByWords(const std::string& line);

// The longest line that the title test takes for a heading.
constexpr size_t HeadingMaxLength = 80;

// A heading that names a part of the book by its words or its number rather
// than by its look: a chapter word at its start or as its last word ("The
// Missing Chapter", "CHAPTER II. THE LONG TITLE OF A CHAPTER"), an act or a
// scene, a section's name ("Preface", "Contents"), a chapter's number alone
// ("XIV", "IV.", "12") or before its title ("I. THE GENERAL",
// "V. Утопленница").
bool NamesAPartOfTheBook(const std::string& heading);

class Html0LineWriter : public TxtLineWriter {
  public:
    void WriteLine(const std::string& line) override;
    void WriteTxtParagraph(textlib::TxtInputFile& in, const std::string& line, bool flag) override;
    void WriteTxtTitle(textlib::TxtInputFile& in, const std::string& line, bool unused,
                       bool noLeadingBreak, bool& subtitle, bool direct) override;
    void WriteTxtEpigraphBlock(textlib::TxtInputFile& in, const std::vector<std::string>& lines,
                               bool asParagraphs, bool withAuthor, int16_t count) override;
    void WriteTxtVerseBlock(textlib::TxtInputFile& in, const std::vector<std::string>& lines,
                            bool asParagraphs, bool& withAuthor, int16_t count) override;

    // Room for a book of about this size, so that it is not moved while it
    // grows.
    void Reserve(size_t size);
    // What was written so far.
    const std::string& Output() const { return output_; }
    std::string TakeOutput() { return std::move(output_); }

  private:
    struct Block {
        const char* spanId;
        const std::string& color;
        bool asParagraphs, withAuthor;
    };
    void WriteBlock(const std::vector<std::string>& lines, int16_t count, const Block& block);
    void WriteHeading(std::string text, bool subtitle, bool noLeadingBreak, int64_t position);
    struct HeadingFlags {
        // The caller asked for a subtitle.
        bool asked, noLeadingBreak, letterHeading;
    };
    // A heading that the first tests left to the title rules.
    void WriteTitleOrSubtitle(textlib::TxtInputFile& in, const std::string& text,
                              const HeadingFlags& flags);
    std::string AnchorTitle(const std::string& text);
    std::string output_;
};

}  // namespace importers
