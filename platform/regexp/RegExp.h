#pragma once
// The regular-expression object of the platform: Pattern, IgnoreCase, Global
// and MultiLine, Execute with its match collection and Replace with the $1..$99
// substitutions, in the ECMAScript dialect.
//
// Texts and patterns are byte strings in a single-byte code page (CodePage,
// the ANSI code page unless set). IgnoreCase folds the letters of that code
// page, not only ASCII: Cyrillic capitals with small letters in 1251, the
// accented letters in 1250 and 1252. \w, \d, \s and \b stay ASCII, as in the
// dialect. A \uHHHH escape stands for the byte of that character in the code
// page.
//
// Compiled patterns are cached program-wide, so a pattern run in a loop is
// compiled once. A pattern the engine rejects is reported by Execute, Test,
// Count and Replace (false or -1) with the engine's message in Error(); no
// exception leaves this folder.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace regexp {

struct Match {
    std::string Value;
    // 0-based byte offset of the match in the text, as the object counts.
    size_t FirstIndex = 0;
    size_t Length = 0;
    // $1.. in order; a group that took no part in the match is empty.
    std::vector<std::string> SubMatches;
};

class RegExp {
  public:
    std::string Pattern;
    bool IgnoreCase = false;
    bool Global = false;
    bool MultiLine = false;
    int CodePage = 1251;

    RegExp() = default;
    explicit RegExp(std::string pattern, bool ignoreCase = false, bool global = false,
                    bool multiLine = false)
        : Pattern(std::move(pattern)),
          IgnoreCase(ignoreCase),
          Global(global),
          MultiLine(multiLine) {}

    // Every match (or the first one without Global). False for a bad pattern.
    bool Execute(std::string_view text, std::vector<Match>& matches) const;
    // Whether the pattern matches anywhere. False for a bad pattern.
    bool Test(std::string_view text, bool& found) const;
    // The number of matches Execute would give; -1 for a bad pattern.
    long Count(std::string_view text) const;
    // The text with every match (or the first without Global) replaced.
    // $1..$99, $&, $`, $' and $$ are substituted as the dialect does. False for
    // a bad pattern; `result` is then left as it was.
    bool Replace(std::string_view text, std::string_view replacement, std::string& result) const;
    // Calls `onMatch(offset, length)` for each match in order. False for a bad
    // pattern.
    bool ForEachMatch(std::string_view text,
                      const std::function<void(size_t, size_t)>& onMatch) const;

    // Why the last call failed ("" after a success).
    const std::string& Error() const { return error_; }

  private:
    mutable std::string error_;
};

// The literal text as a pattern that matches exactly that text.
std::string Escape(std::string_view literal);

// Empties the cache of compiled patterns (tests and memory pressure).
void ClearPatternCache();
size_t PatternCacheSize();

}  // namespace regexp
