#pragma once
// The look of the HTML source view of the fragment editor: the page head with
// its style classes, and the coloured markup that stands for one tag.
#include <string>

namespace bookdoc {

// Font and colours of the source view. The defaults are what the fragment
// editor passes; the three font values are set from its settings by the tree
// check on every call.
struct CodeViewStyle {
    std::string FontFamily = "Times New Roman";
    std::string FontSize = "12";
    std::string FontWeight = "bold";
    std::string TextAlign = "left";
    std::string TextColor = "black";
    // Weight and colour of the classes TgBr, TgN, AtN, AtV and Quote.
    std::string TgBrWeight = "normal", TgBrColor = "blue";
    std::string TgNWeight = "normal", TgNColor = "sienna";
    std::string AtNWeight = "normal", AtNColor = "green";
    std::string AtVWeight = "normal", AtVColor = "magenta";
    std::string QuoteWeight = "normal", QuoteColor = "sienna";
};

// Sets `head` to the page head (HEAD with the style sheet, no line end after
// </HEAD>) and returns it.
std::string& MakeCodeViewHead(std::string& head, const CodeViewStyle& style);

// Replaces the tag text ("<" to ">") by the markup the view shows in its place:
// name, attribute names, values and quotes each in their class when `colour`
// is on, merely escaped when it is off. Returns the tag.
std::string& ColourTagMarkup(std::string& tag, bool colour);

}  // namespace bookdoc
