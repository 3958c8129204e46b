#pragma once
// The Psion book as plain text in the reader's conventions: paragraph
// indents or tabs, one empty line at most, dash and quote characters, and
// the "PPL" form with its span marks. Every step is one pass over the
// string in memory.
#include <string>

namespace devwriters {

// The window's text options at the moment of the making.
struct PsionTextOptions {
    int ParIndent = 2;                    // 0 to 6 blanks before a plain paragraph
    std::string DashesLength = "middle";  // "short", "middle" or "long"
    bool Ppl = true;
    bool RemoveEmptyLines = false;
    bool Replace145 = true, Replace34 = true;
    std::string Max34Length = "50";  // longest quotation Replace34 converts
};

// Runs of blanks become one; " - " and "&nbsp;-&nbsp;" get the dash.
void PsionDashesReplacement(std::string& text, const std::string& dash);

// The book file's html as the text of "tmp.txt", credit lines included.
std::string MakePsionText(std::string html, const PsionTextOptions& options);

}  // namespace devwriters
