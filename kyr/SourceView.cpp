/*
 * Turns the bytes of an FB2 book into an HTML page that shows its XML source line by line.
 * ConvertFb2XmlToHtml drives one string through a fixed order: UTF-8, binary part detached, trial
 * parse, tree or flat view, painting, page frame. In between, single characters carry meaning: CR
 * LF with TABs is a line and its depth in the parsed text, a lone CR is a line before that, and
 * two control characters stand for the ends of comments. Settings, the encoding record and the
 * in-line tag list come from the shared state in Kyr().
 */
#include "kyr/SourceView.h"

#include <algorithm>

#include "core/MsgBox.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "kyr/BookText.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrStrings.h"
#include "platform/xml/XmlDom.h"

namespace kyr {
namespace {

using core::ReplaceText;

inline constexpr char CommentOpen = '\x03';
inline constexpr char CommentClose = '\x04';
// Single angle quotation marks in UTF-8, shown in place of escaped brackets in the book's text, so
// that such brackets are not painted as tags.
inline constexpr const char* LeftAngleQuote = "\xE2\x80\xB9";
inline constexpr const char* RightAngleQuote = "\xE2\x80\xBA";

void Status(const std::string& text) {
    KyrWindows()->ShowStatus(text);
}

// The property brings its own colon, and the first one of a block its opening brace too; the
// block's last line closes it.
std::string StyleLine(const std::string& property, const std::string& value) {
    return std::string("\t") + property + value + ";" + CrLf;
}

std::string TextBlock(const std::string& selector, const ViewStyle& s, const std::string& weight,
                      const std::string& align, const std::string& color) {
    return selector + CrLf + StyleLine("{font-family:", s.FontName) +
           StyleLine("font-size:", s.FontSize) + StyleLine("font-weight:", weight) +
           StyleLine("text-align:", align) + StyleLine("color:", color) +
           "\tpage-break-after:avoid;}" + CrLf;
}

// A null weight leaves out both weight and alignment, so the element takes them from the span
// around it.
std::string ColorBlock(const std::string& selector, const std::string& color,
                       const std::string* weight) {
    std::string block = selector + CrLf + StyleLine("{color:", color);
    if (weight) block += StyleLine("font-weight:", *weight) + StyleLine("text-align:", "left");
    return block + "\tpage-break-after:avoid;}" + CrLf;
}

// The classes t, c, n and v are written into the page by PaintTags, FinishLines and
// PaintTagAttributes; a rename has to be made on both sides.
std::string StylePart(const ViewStyle& s) {
    return std::string("<HEAD>") + CrLf + "<STYLE>" + CrLf +
           TextBlock("span.b", s, s.FontWeight, s.TextAlign, s.ForeColor) +
           TextBlock("span.t", s, s.TagFontWeight, "left", s.TagColor) +
           ColorBlock("font.n", s.AttrNameColor, nullptr) +
           ColorBlock("font.v", s.AttrValColor, nullptr) +
           TextBlock("span.c", s, "bold", "left", "red") +
           TextBlock("span.et", s, s.TagFontWeight, "left", s.TagColor) +
           ColorBlock("font.en", s.AttrNameColor, &s.TagFontWeight) +
           ColorBlock("font.ev", s.AttrValColor, &s.TagFontWeight) + "</STYLE>" + CrLf + "</HEAD>";
}

std::string PageAround(const std::string& body, const ViewStyle& s) {
    std::string page =
        "<HTML><meta content=\"text/html; charset=utf-8\" http-equiv=\"Content-Type\">";
    // Without highlighting the page has no style sheet, so the comment spans that FinishLines
    // still writes get no look of their own from it.
    if (s.TagHighlighting) page += StylePart(s);
    page += "<BODY STYLE=\"font-family:" + s.FontName + "; font-size:" + s.FontSize +
            "; font-weight:" + s.FontWeight + "; text-align:" + s.TextAlign +
            "; margin-top:2px; margin-left:" + s.LeftMargin + "; margin-right:" + s.RightMargin +
            "\" text=\"" + s.ForeColor + "\" bgColor=\"" + s.BackColor + "\">" + CrLf;
    return page + body + "</BODY></HTML>";
}

// Has to run after the comments are marked and before any markup of the view is added, since it
// escapes every bracket it finds.
void EscapeAngles(std::string& text) {
    text = ReplaceText(ReplaceText(text, "<", "&lt;"), ">", "&gt;");
}

// The longest run of TABs anywhere in the text.
int LongestTabRun(const std::string& text) {
    int longest = 0, run = 0;
    for (char c : text) {
        run = c == '\t' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Every CR LF followed by a run of k TABs opens a line indented for depth k,
// in one pass for every depth.
std::string IndentLines(const std::string& text, int16_t shift) {
    // With a shift of 5, a line end followed by two TABs becomes the end of one DIV and the start
    // of another with a left margin of 10px. The TABs themselves are dropped.
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    size_t i = 0;
    while (i < text.size()) {
        const size_t lineEnd = text.find(CrLf, i);
        if (lineEnd == std::string::npos) break;
        size_t tabs = lineEnd + 2;
        while (tabs < text.size() && text[tabs] == '\t') ++tabs;
        const size_t depth = tabs - lineEnd - 2;
        out.append(text, i, lineEnd - i);
        if (depth == 0) {
            // Lines at depth 0 keep their CR LF, which FinishLines later turns into plain DIVs.
            out += CrLf;
        } else {
            out += "</DIV>\r<DIV style=\"MARGIN-LEFT: " +
                   std::to_string(static_cast<long>(depth) * shift) + "px\">";
        }
        i = tabs;
    }
    out.append(text, i, std::string::npos);
    return out;
}

// A line end that the arrangement put into a paragraph's text right before
// the text's own blank (after an in-line element): the blank alone stays.
// The view then holds no run of white space, which it would show as one
// blank while its caret counted two characters there and the book's model
// one, so that typing after it went in a character away from the caret.
void DropLineEndsBeforeBlanks(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Tells a bare LF from the second half of a CR LF. An LF before a blank is dropped only
        // when bare; after a CR it ends a real line and stays.
        const bool insideLine = i == 0 || text[i - 1] != '\r';
        if (text[i] == '\n' && insideLine && i + 1 < text.size() && text[i + 1] == ' ') continue;
        out += text[i];
    }
    text.swap(out);
}

std::string TreeView(std::string text, const ViewStyle& style, const std::string& declaration) {
    Status(Say(KyrText::XmlTreeView));
    ArrangeTagLinesForView(text);
    xml::XmlDomDocument document;
    // The parser's own output supplies the line ends and TABs that the indenting reads. The text
    // is parsed again here because ArrangeTagLinesForView has changed it since ViewParseError; if
    // that fails, the view is empty.
    text = document.LoadXml(text) ? document.XmlForm() : "";
    DropLineEndsBeforeBlanks(text);
    Status(Say(KyrText::XmlLookingForNodes));
    const bool indented = LongestTabRun(text) >= 1;
    Status(Say(KyrText::XmlReplacingTags));
    // Puts the declaration from the encoding record in place of the one in the parser's output.
    text = core::RegExpReplace(text, "<\\?xml version[^>]*>", declaration, false);
    text = core::RegExpReplace(text, "<(!--[^>]*)>", "\x03$1\x04", true);
    EscapeAngles(text);
    Status(Say(KyrText::XmlShiftingNodes));
    // Follows EscapeAngles because it writes real DIV tags, which escaping would turn into visible
    // text.
    if (indented) text = IndentLines(text, style.NodeShift);
    return text;
}

// The box names the parser's own error, so that a book that is not
// well-formed is not taken for one in the wrong namespace.
std::string FlatViewWarning(const xml::ParseError& error) {
    if (error.Namespace) return "Namespace error. Tree view is skipped";
    return Msg(KyrMsg::NotWellFormedTreeSkipped, error.Reason, std::to_string(error.Line));
}

std::string FlatView(std::string text, const xml::ParseError& error) {
    if (Kyr().Settings.NamespaceErrorWarning == 1) {
        // The page is blanked before the message box opens, so the box stands over an empty view.
        KyrWindows()->ShowBlankPage("", "", "", true, false);
        core::MsgInfo(FlatViewWarning(error), "Kyr");
    }
    std::erase(text, '\t');
    Status(Say(KyrText::XmlTreeView));
    ArrangeTagLinesForView(text);
    // The CR on either side gives each comment a line of its own. They become DIV borders only
    // after escaping, for the same reason as in the tree view.
    text = core::RegExpReplace(text, "<(!--[^>]*)>", "\r\x03$1\x04\r", true);
    EscapeAngles(text);
    return ReplaceText(text, "\r", "</DIV>\r<DIV>");
}

// Takes each escaped bracket pair for a tag, which holds because the text's own were replaced by
// quotation marks and the comments' by control characters. Without highlighting, tags get bold
// marks only when they are to be bold and the text around them is not.
void PaintTags(std::string& text, const ViewStyle& style) {
    if (style.TagHighlighting) {
        Status(Say(KyrText::XmlPaintingTags));
        text = ReplaceText(ReplaceText(text, "&lt;", "<SPAN class=t>&lt;"), "&gt;", "&gt;</SPAN>");
        Status(Say(KyrText::XmlPaintingAttributes));
        // The spans just added write their class without quotes, and the attribute search wants a
        // quote after the name, so it passes them by.
        PaintTagAttributes(text);
    } else if (style.TagFontWeight == "bold" && style.FontWeight != "bold") {
        text = ReplaceText(ReplaceText(text, "&lt;", "<B>&lt;"), "&gt;", "&gt;</B>");
    }
}

// Steps after painting: comments, lines at depth 0, the FirstDiv line and
// the empty lines gone, no-break spaces marked, blanks squeezed.
void FinishLines(std::string& text) {
    text = ReplaceText(text, std::string(1, CommentOpen), "<SPAN class=c>&lt;");
    text = ReplaceText(text, std::string(1, CommentClose), "&gt;</SPAN>");
    // The outer pair completes the DIVs of both views, whose line borders each close one DIV and
    // open the next.
    text = "<DIV>" + ReplaceText(text, CrLf, "</DIV>\r<DIV>") + "</DIV>";
    // Empty lines go before the id is given, so that FirstDiv does not land on a line that is then
    // removed. The second removal, after the id, catches an empty last line, which has no CR
    // behind it.
    text = ReplaceText(text, "<DIV></DIV>\r", "");
    text = ReplaceText(text, "<DIV>", "<DIV id=FirstDiv>", 0, 1);
    text = ReplaceText(ReplaceText(text, "<DIV></DIV>", ""), "<DIV> </DIV>", "");
    if (Kyr().Settings.ShowNbsp == 1) {
        Status(Say(KyrText::XmlNbsp));
        text = ReplaceText(text, Kyr().Utf8NbspBytes, Kyr().MarkerChar);
    }
    CollapseRepeatedString(text, " ", "", true);
}

}  // namespace

// The values are matched to ViewStyle's fields by position. Twelve of them are strings, so
// reordering the fields there would still compile and silently swap, say, two colours.
ViewStyle ViewStyleOfSettings(const KyrSettings& s) {
    return {s.ViewFontName,   s.ViewFontSize,        s.ViewFontWeight, s.ViewTextAlign,
            s.ViewLeftMargin, s.ViewRightMargin,     s.ForeColor,      s.BackColor,
            s.TagColor,       s.AttrNameColor,       s.AttrValColor,   s.TagFontWeight,
            s.NodeShift,      s.TagHighlighting != 0};
}

// One style shared by the whole program. It has to be filled before a preview conversion; until
// then its texts are empty and the node shift is 5.
ViewStyle& PreviewViewStyle() {
    static ViewStyle style;
    return style;
}

bool ConvertFb2XmlToHtml(std::string& text, bool preview, const EncodingRecord* read) {
    // The book is UTF-8 before anything is cut or parsed: the resources of a
    // UTF-16 book are found, and numeric references become characters.
    // The preview's sample is read by its own declaration: the loaded book's
    // record stays, and a book in another encoding does not garble the sample.
    const EncodingRecord record =
        read ? *read
             : DetectInputEncoding(text, preview ? "original" : Kyr().Settings.InputEncoding);
    // Only a real load that had to detect the encoding replaces the book's record; a preview or a
    // given record leaves it as it was.
    if (!preview && !read) Kyr().Encoding = record;
    ConvertFb2TextToUtf8(text, record);
    if (!DetachBinaryPart(text, preview)) {
        text.clear();
        return false;
    }
    const ViewStyle style = preview ? PreviewViewStyle() : ViewStyleOfSettings(Kyr().Settings);
    Status(Say(KyrText::XmlCheckingNamespace));
    // Comes after the conversion because the quotation marks are UTF-8 bytes, and before
    // EscapeAngles, whose own escapes must stay the only ones PaintTags finds.
    text = ReplaceText(ReplaceText(text, "&lt;", LeftAngleQuote), "&gt;", RightAngleQuote);
    // Added before the trial parse, so that the parse judges the text that will be shown.
    if (!preview) AddProgramUsedToDescription(text);
    const xml::ParseError error = ViewParseError(text);
    text = error.ErrorCode != 0 ? FlatView(std::move(text), error)
                                : TreeView(std::move(text), style, record.DocXmlDeclaration);
    PaintTags(text, style);
    FinishLines(text);
    // The frame goes on last, so its own tags and blanks are not touched by the painting and
    // squeezing steps.
    text = PageAround(text, style);
    return true;
}

bool HasNamespaceError(const std::string& text) {
    return ViewParseError(text).ErrorCode != 0;
}

// Each call parses the whole text into a temporary document, so HasNamespaceError costs a full
// parse too.
xml::ParseError ViewParseError(const std::string& text) {
    xml::XmlDomDocument document;
    return document.LoadXml(text) ? xml::ParseError{} : document.GetParseError();
}

void ArrangeTagLinesForView(std::string& text) {
    // Needs the original line ends, so it has to run before they are erased. From then on, a CR in
    // the text is one that the steps below put there.
    KeepWordsApartAtLineEnds(text);
    std::erase(text, '\r');
    std::erase(text, '\n');
    CollapseRepeatedString(text, " ", "", false);
    text = core::RegExpReplace(text, "(</[^>]*>)", "$1\r", false);
    text = ReplaceText(text, "/>", "/>\r");
    text = ReplaceText(text, "><", ">\r<");
    // The blank between two tags moves to the start of the new line instead of being lost.
    text = ReplaceText(text, "> <", ">\r <");
    for (const std::string& word : Kyr().InLineTags) {
        // Takes back the line breaks just made on both sides of an in-line tag, so that a
        // paragraph stays on one line.
        text = ReplaceText(text, word + "\r", word);
        text = ReplaceText(text, "\r" + word, word);
    }
    // An empty date element was split between its start and end tag by the step for adjoining
    // tags; removing the CR after the start tag joins it again. The end tag keeps its own CR.
    for (const char* leaf : {"<first-name>", "<middle-name>", "<last-name>", "<date>", "<id>",
                             "<lang>", "<version>", "<src-ocr>", "<src-url>"})
        text = ReplaceText(text, std::string(leaf) + "\r", leaf);
    CollapseRepeatedString(text, "\r", "", false);
    text = core::TrimBlanks(text);
}

// Names are painted first because the value step looks for a quoted text right after a closing
// FONT tag. For id="a1", the name with its equals sign gets class n, then "a1" with its quotes
// gets class v.
void PaintTagAttributes(std::string& html) {
    for (const char* name : {" id=", " href=", ":href=", " type=", " version=", " encoding=",
                             " match=", " value=", " name=", " number="})
        html = ReplaceText(html, std::string(name) + "\"",
                           "<FONT  class=n>" + std::string(name) + "</FONT>\"");
    Status(Say(KyrText::XmlPaintingValues));
    html = core::RegExpReplace(html, "</FONT>\\x22([^\\x22]*\\x22)",
                               "</FONT><FONT class=v>\"$1</FONT>", false);
    // The namespace declarations come after the value step, so their names are painted but their
    // addresses are not.
    html = ReplaceText(html, " xmlns=\"", "<FONT class=n> xmlns=</FONT>\"");
    html = ReplaceText(html, " xmlns:l=\"", "<FONT class=n> xmlns:l=</FONT>\"");
}

}  // namespace kyr
