#pragma once
// The Book Cleaner's rules run over a text: the rule file of an import stage
// over an imported book, and the rows of the window's table over the loaded
// book share one row routine.
#include <cstdint>
#include <string>

namespace cleaner {

// One rule as the table shows it; texts are UTF-8.
struct CleanUpRow {
    std::string Find, Replace;
    bool CaseSensitive = false;
    bool RegExp = false;
    bool Enabled = false;
};

// How the rule texts reach the encoding of the text they are run over.
class RuleTextEncoding {
  public:
    virtual ~RuleTextEncoding() = default;
    virtual std::string Encode(const std::string& utf8) const = 0;
};

// Into a code page, one character per byte; a negative code page leaves the
// texts as they are.
class CodePageEncoding : public RuleTextEncoding {
  public:
    explicit CodePageEncoding(int32_t codePage) : codePage_(codePage) {}
    std::string Encode(const std::string& utf8) const override;

  private:
    int32_t codePage_;
};

// Runs one enabled row with a find text over the text. A RegExp row keeps
// its pattern as typed and decodes its replacement (uni, then chr); a
// rejected pattern leaves the text. A plain row collapses the runs of the
// symbol of "RemoveRepeatedSymbols(s)", or decodes both texts and replaces
// every occurrence. `announce` shows the row in the status bar.
void ApplyCleanUpRow(std::string& text, const CleanUpRow& row, const RuleTextEncoding& encoding,
                     bool announce);

// The argument of "name(...)" in the text, up to the first ")", decoded;
// "" when there is none.
std::string ParseCleanUpFunction(const std::string& text, const std::string& name);

// Runs the enabled rules of a stage's rule file (a name in the rule folder,
// or "none") over the text. A negative code page becomes the book language's;
// with `testInstalled` a code page the system lacks becomes -1 (the rule
// texts then stay as they are). The rule file shown in the window stays.
void ApplyCleanUpFile(const std::string& fileName, std::string& text, int32_t& codePage,
                      bool testInstalled);

}  // namespace cleaner
