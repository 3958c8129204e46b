/*
 * Turns the description element of an FB2 text into an HTML page of labelled lines.
 * ConvertFb2DescriptionToHtml cuts the element out, keeps it raw in the book's folder, lets
 * DescriptionPage build the page section by section, then keeps that page wrapped as a full
 * document. The section builders look elements up with FindElement or Fb2ElementText and pass the
 * values to small formatters, which give "" when there is nothing to show, so their results can be
 * appended without a test. On the way values also go to shared state: the genre to the session,
 * author and title to HtmlText(), and series, annotation, page and path to Fb2Import().
 */
#include "importers/Fb2Description.h"

#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/Fb2Body.h"
#include "importers/Fb2Import.h"
#include "importers/ImportersHelpers.h"
#include "importers/ImportersHooks.h"
#include "importers/ImportersMessages.h"
#include "importers/LineEnds.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlEntities.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Typography.h"

namespace importers {

namespace {

// Bounds the loop in MakeFb2PersonLines; author elements beyond this count are not read.
constexpr int MaxPersons = 20;
constexpr const char* LabelColor = "#008000";

// The plain text of the first element in the scope ("" when absent); `from`
// (1-based) moves behind the element when it is found.
std::string Fb2ElementText(const std::string& scope, const std::string& name, int32_t& from,
                           std::string* element = nullptr) {
    // The position serves both ways: the search begins at `from`, and on return start and end
    // bound the element found.
    int32_t start = from, end = 0;
    std::string whole, plain;
    textlib::GetHtmlElement(scope, "<" + name + ">", "</" + name + ">", start, end, whole, plain,
                            true, false, false, true);
    // A miss leaves both `from` and `element` as the caller had them.
    if (start < 0 || end <= 0) return "";
    from = end;
    if (element) *element = whole;
    // An element that is there but has no text also gives "", yet by now `from` has moved and
    // `element` is filled. The result alone does not tell a textless element from an absent one.
    return textlib::IsEmptyText(plain, true, true) ? "" : core::TrimBlanks(plain);
}

// For a single look from the beginning of the scope; the moved position is dropped.
std::string Fb2ElementText(const std::string& scope, const std::string& name) {
    int32_t from = 1;
    return Fb2ElementText(scope, name, from);
}

// The text of the first "<sequence" tag up to its ">", "/>" read as ">";
// false when there is none.
bool SequenceAttributes(const std::string& scope, std::string& inner) {
    // Cleared before the first return, so a caller that ignores the result, as
    // MakeFb2SeriesSubtitle does, works with empty attributes.
    inner.clear();
    size_t start = winapi::FindNoCaseAscii(scope, "<sequence");
    if (start == std::string::npos) return false;
    size_t end = scope.find('>', start);
    if (end == std::string::npos) return false;
    // 9 is the length of the opening mark searched for above. A tag holding name="Saga" number="2"
    // and closed by a slash yields just name="Saga" number="2", once the slash and the outer
    // blanks are gone.
    inner = scope.substr(start + 9, end - start - 9);
    if (!inner.empty() && inner.back() == '/') inner.pop_back();
    inner = core::TrimBlanks(inner);
    return true;
}

constexpr const char* HeadingColor = "#0000FF";
// Has two uses: it is written out as the text colour of the custom info, while
// FormatFb2DescriptionBlock takes it to mean that no FONT element is needed.
constexpr const char* NoColor = "#000000";
// Starts with a comma because ProgramUsedLine puts it directly behind the value already on the
// line.
constexpr const char* Credit = ", Foliocrafter 5.0";

// One element of a scope: its markup and its plain text ("" when absent).
struct Fb2Element {
    std::string Whole, Plain;
    // Rests on the text alone: FindElement gives back an empty pair for a missing element and for
    // one without text, so callers treat both alike.
    bool Present() const { return !Plain.empty(); }
};

Fb2Element FindElement(const std::string& scope, const std::string& startTag,
                       const std::string& endTag, bool caseSensitive = true) {
    Fb2Element found;
    int32_t start = 1, end = 0;
    std::string plain;
    textlib::GetHtmlElement(scope, startTag, endTag, start, end, found.Whole, plain, true,
                            caseSensitive, false, true);
    // Returns a fresh empty pair, since the search may already have written to found.Whole.
    if (start < 0 || end <= 0 || textlib::IsEmptyText(plain, true, true)) return {};
    found.Plain = core::TrimBlanks(plain);
    return found;
}

// Looks for the bare start tag, closing bracket included. For elements that may carry attributes,
// such as genre and custom-info, callers use the other overload with the start tag left open.
Fb2Element FindElement(const std::string& scope, const std::string& name) {
    return FindElement(scope, "<" + name + ">", "</" + name + ">");
}

std::string SectionHeading(const std::string& heading) {
    return std::string("<DIV align=center><B><FONT color=") + HeadingColor + " size=4>" + heading +
           "</FONT></B></DIV>" + CrLf;
}

std::string FirstHeading() {
    return SectionHeading(
        "<A id=Vuvider_Book_Description name=Vuvider_Book_Description_Name>Title Info</A>");
}

// The field line of an element when it is present.
std::string FieldLineOf(const std::string& scope, const std::string& element,
                        const std::string& label) {
    const Fb2Element found = FindElement(scope, element);
    return found.Present() ? Fb2FieldLine(label, found.Plain) : "";
}

// Takes a copy because ConvertFb2BodyToHtml0 changes its argument in place. The fragment flag
// keeps section marks and the link pass out of the page.
std::string ConvertedFragment(std::string text) {
    return ConvertFb2BodyToHtml0(text, true, false);
}

// FormatFb2Annotation stores its span in the import values before the conversion here, so the head
// gets the unconverted span and the page gets the converted one. The heading is added only when
// text is left after the conversion.
std::string AnnotationLines(const std::string& description) {
    const Fb2Element annotation = FindElement(description, "annotation");
    if (!annotation.Present()) return "";
    const std::string converted = ConvertedFragment(FormatFb2Annotation(annotation.Whole));
    if (converted.empty()) return "";
    return std::string("<DIV align=center><FONT color=") + LabelColor + ">Annotation</FONT></DIV>" +
           CrLf + converted;
}

// Besides returning the lines it sets book values. Genre, author and title are replaced only when
// a non-empty value is found, while SeriesHtml is assigned each time, even with "". Genre and
// annotation are searched in the whole description, the other fields in the title info.
std::string TitleInfoLines(core::BookSession& session, const std::string& description,
                           const std::string& titleInfo) {
    Fb2ImportValues& values = Fb2Import();
    textlib::HtmlTextState& book = textlib::HtmlText();
    std::string html = FirstHeading();
    if (const Fb2Element genre = FindElement(description, "<genre", "</genre>"); genre.Present()) {
        // The book keeps the program's name of a genre it knows.
        const std::string name = ImportTextEditing()->Fb2GenreToGenreName(genre.Plain);
        if (!name.empty()) session.BookGenre = name;
        html += Fb2FieldLine("genre", genre.Plain);
    }
    std::string authorScope = titleInfo;
    // The people inside the translators element are author elements too. Cutting the scope there
    // keeps them out of the author lines and out of CurrentAuthor; they get their own lines,
    // labelled translator, further down.
    if (size_t cut = core::FindNoCaseAscii(titleInfo, "<translators>"); cut != std::string::npos)
        authorScope.erase(cut);
    const Fb2PersonLines authors = MakeFb2PersonLines(authorScope, "author");
    html += authors.Html;
    if (!authors.Author.empty()) book.CurrentAuthor = authors.Author;
    if (const Fb2Element title = FindElement(titleInfo, "book-title"); title.Present()) {
        html += Fb2FieldLine("title", title.Plain);
        book.CurrentTitle = title.Plain;
    }
    html += AnnotationLines(description);
    html += FieldLineOf(titleInfo, "keywords", "keywords");
    html += MakeFb2DateLine(titleInfo);
    html += FieldLineOf(titleInfo, "src-lang", "src-language");
    html += MakeFb2SequenceLine(titleInfo);
    // The same sequence is used twice: the line above shows its attributes on the page, this one
    // makes the subtitle for the head.
    values.SeriesHtml = MakeFb2SeriesSubtitle(titleInfo);
    if (const Fb2Element translators = FindElement(titleInfo, "translators"); translators.Present())
        html += MakeFb2PersonLines(translators.Whole, "translator").Html;
    return html;
}

// Calls GetHtmlElement itself, with a different last flag than FindElement passes, and takes only
// trailing spaces off the value.
std::string ProgramUsedLine(const std::string& documentInfo) {
    int32_t start = 1, end = 0;
    std::string element, plain;
    textlib::GetHtmlElement(documentInfo, "<program-used>", "</program-used>", start, end, element,
                            plain, true, true, false, false);
    if (start < 0 || end <= 0 || textlib::IsEmptyText(plain, true, true)) return "";
    std::string value = plain;
    while (!value.empty() && value.back() == ' ') value.pop_back();
    std::string line = Fb2FieldLine("program used", value);
    // The credit is added only when the value does not already name the program, compared without
    // regard to case. It goes in front of the last closing DIV, so it ends up inside the line and
    // not behind its line end.
    if (core::FindNoCaseAscii(Squeezed(value), "Foliocrafter") == std::string::npos)
        line.insert(line.rfind("</DIV>"), Credit);
    return line;
}

std::string DocumentInfoLines(const std::string& documentInfo) {
    std::string html = SectionHeading("Document Info");
    html += MakeFb2PersonLines(documentInfo, "author").Html;
    html += ProgramUsedLine(documentInfo);
    html += MakeFb2DateLine(documentInfo);
    // Each name serves as both the element to look for and the label shown.
    for (const char* field : {"src-url", "src-ocr", "id", "version"})
        html += FieldLineOf(documentInfo, field, field);
    if (const Fb2Element history = FindElement(documentInfo, "history"); history.Present())
        html +=
            FormatFb2DescriptionBlock(ConvertedFragment(history.Whole), "history", LabelColor, "");
    return html;
}

std::string PublishInfoLines(const std::string& publishInfo) {
    std::string html = SectionHeading("Publish Info");
    for (const char* field : {"book-name", "publisher", "city", "year"})
        html += FieldLineOf(publishInfo, field, field);
    return html + MakeFb2SequenceLine(publishInfo);
}

std::string CustomInfoLines(const Fb2Element& customInfo) {
    std::string html = SectionHeading("Custom Info");
    const size_t type = customInfo.Whole.find("info-type=");
    // When the attribute is missing, npos is passed on instead of being used as a search position,
    // so the single test below covers both misses.
    const size_t close = type == std::string::npos ? type : customInfo.Whole.find('>', type);
    if (close != std::string::npos) {
        std::string piece = customInfo.Whole.substr(type, close - type + 1);
        for (const char* mark : {"\"", "<", ">"}) core::ReplaceAll(piece, mark, "");
        // Drops the 10 characters of the attribute name and its equals sign, once quotes and
        // brackets are gone: info-type="isbn" becomes info-type=isbn and then isbn.
        piece.erase(0, 10);
        if (!piece.empty()) html += Fb2FieldLine("info-type", piece);
    }
    const std::string text = core::TrimBlanks(ConvertedFragment(customInfo.Plain));
    if (!text.empty())
        html += std::string("<DIV align=justify><FONT color=") + NoColor + ">" + text +
                "</FONT></DIV>" + CrLf;
    return html;
}

// The description comes by value because the symbol replacement edits it; the caller's text stays
// as it was. Sections are appended in a fixed order, whatever their order in the source, and a
// section whose element is absent or textless gets no heading either.
std::string DescriptionPage(core::BookSession& book, std::string description) {
    textlib::ReplaceNonStandardSymbols(description, false);
    std::string html;
    if (const Fb2Element titleInfo = FindElement(description, "title-info"); titleInfo.Present())
        html += TitleInfoLines(book, description, titleInfo.Whole);
    if (const Fb2Element info = FindElement(description, "document-info"); info.Present())
        html += DocumentInfoLines(info.Whole);
    if (const Fb2Element info = FindElement(description, "publish-info"); info.Present())
        html += PublishInfoLines(info.Whole);
    if (const Fb2Element info = FindElement(description, "<custom-info", "</custom-info>");
        info.Present())
        html += CustomInfoLines(info);
    textlib::CollapseRepeatedSymbol(html, CrLf, "", true);
    return core::TrimBlanks(html);
}

// Wraps the page as a document for the kept file only; DescriptionHtml holds the page without this
// frame. The fb2_description element marks where the page begins and ends inside it.
std::string KeptDescriptionText(const std::string& page) {
    std::string text =
        "<HTML>" + CrLf + textlib::MakeCharsetMetaTag(false) + CrLf +
        "<BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:small; MARGIN-LEFT:4px; MARGIN-RIGHT:4px; "
        "MARGIN-TOP:2px; MARGIN-BOTTOM:2px; LINE-HEIGHT:normal; FONT-FAMILY:Times New Roman\" "
        "text=#000000 bgColor=#F8F8FF>" +
        CrLf + "<fb2_description>" + CrLf + page + CrLf + "</fb2_description></BODY></HTML>";
    // Runs over the finished text, so raw no-break space bytes from any section are written to the
    // file as entities.
    core::ReplaceAll(text, "\xA0", "&nbsp;");
    return text;
}

}  // namespace

// ProgramUsedLine relies on the closing DIV being there, so the end of this line must keep it.
std::string Fb2FieldLine(const std::string& label, const std::string& value) {
    return std::string("<DIV align=justify><FONT color=") + LabelColor + ">" + label +
           ":&nbsp;</FONT>" + value + "</DIV>\r\n";
}

// Walks the author elements with `from`, which each hit moves behind the element. `label` changes
// only the text shown; the element searched for is author in every role.
Fb2PersonLines MakeFb2PersonLines(const std::string& scope, const std::string& label) {
    Fb2PersonLines result;
    int32_t from = 1;
    for (int n = 1; n <= MaxPersons; ++n) {
        std::string person;
        // The first miss ends the walk, and an author element without text counts as a miss.
        if (Fb2ElementText(scope, "author", from, &person).empty()) break;
        std::string display, plain;
        // Builds the name in two forms: for Jane and Doe, `display` joins them with a no-break
        // space, so that the name is not split between lines, and `plain` with an ordinary blank
        // for use as a book value.
        for (const char* part : {"first-name", "middle-name", "last-name"}) {
            std::string value = Fb2ElementText(person, part);
            if (value.empty()) continue;
            if (std::string(part) != "first-name") display += "&nbsp;";
            display += value;
            plain += (plain.empty() ? "" : " ") + value;
        }
        if (!display.empty()) result.Html += Fb2FieldLine(label, core::TrimBlanks(display));
        std::string extra;
        if (std::string nick = Fb2ElementText(person, "nickname"); !nick.empty())
            extra += Fb2FieldLine("nickname", nick);
        if (std::string mail = Fb2ElementText(person, "email"); !mail.empty())
            extra += Fb2FieldLine("e-mail", mail);
        if (!extra.empty()) result.Html += "\r\n" + extra;
        result.Author += (n == 1 ? "" : ", ") + plain;
    }
    return result;
}

// The start tag searched for includes the value attribute, so a date element without it gives no
// line. With value="2004-05-01" and the text May 2004 the line reads date: (value=2004-05-01) May
// 2004; an empty text leaves just the bracketed value.
std::string MakeFb2DateLine(const std::string& scope) {
    int32_t start = 1, end = 0;
    std::string element, plain;
    textlib::GetHtmlElement(scope, "<date value=", "</date>", start, end, element, plain, true,
                            false, false, true);
    if (start < 0 || end <= 0) return "";
    std::string line =
        std::string("<DIV align=justify><FONT color=") + LabelColor + ">date:&nbsp;</FONT>";
    // The first two quotes of the element enclose the value. If the second is missing, the
    // bracketed part is left out and the text still shown.
    size_t open = element.find('"');
    size_t close = open == std::string::npos ? open : element.find('"', open + 1);
    if (close != std::string::npos)
        line += "(value=" + element.substr(open + 1, close - open - 1) + ")";
    core::ReplaceAll(plain, "\"", "");
    if (!core::TrimBlanks(plain).empty()) line += " " + core::TrimBlanks(plain);
    return line + "</DIV>\r\n";
}

std::string MakeFb2SequenceLine(const std::string& scope) {
    std::string text;
    if (!SequenceAttributes(scope, text)) return "";
    // Must come before the bare quotes go, since a quote followed by a blank is what separates two
    // attributes: name="Saga" number="2" becomes name=Saga; number=2.
    core::ReplaceAll(text, "\" ", "; ");
    core::ReplaceAll(text, "\"", "");
    core::ReplaceAll(text, "<", " ");
    core::ReplaceAll(text, ">", " ");
    return std::string("<DIV align=justify><FONT color=") + LabelColor +
           ">sequence:&nbsp;</FONT>(" + Squeezed(text) + ")</DIV>\r\n";
}

std::string MakeFb2SeriesSubtitle(const std::string& titleInfo) {
    std::string attributes;
    SequenceAttributes(titleInfo, attributes);
    // Rebuilds a tag around the attributes so that GetAttributeValue can read them. The name Saga
    // with number 2 gives (Saga - 2), without a number just Saga.
    std::string tag = "<sequence " + attributes + ">";
    std::string name = Squeezed(textlib::GetAttributeValue(tag, "name", false));
    std::string number = core::TrimBlanks(textlib::GetAttributeValue(tag, "number", false));
    std::string series = number.empty() ? name : "(" + name + " - " + number + ")";
    if (series.empty()) return "";
    return "<SPAN id=subtitle><DIV align=center><FONT color=" + core::Settings().SubtitleColor +
           "><B>" + series + "</B></FONT></DIV></SPAN>";
}

// Rebuilds the annotation as indented paragraphs and drops its other markup. The result is also
// stored in the import values, which stay untouched when no text is found.
std::string FormatFb2Annotation(const std::string& element) {
    std::string text = element;
    // The source's own line ends go first because the next step uses the carriage return as its
    // paragraph mark; any left over would split paragraphs in the wrong place.
    for (const char* lineEnd : {"\r", "\n"}) core::ReplaceAll(text, lineEnd, "");
    core::ReplaceAll(text, "</p>", "\r");
    core::ReplaceAll(text, "\xA0", " ");
    core::ReplaceAll(text, "&#160;", " ");
    textlib::ReplaceHtmlEntities(text);
    // Escaped angle brackets become single characters before the next step, so neither the entity
    // pass nor the tag pass meets them.
    core::ReplaceAll(text, "&lt;", "\x8B");
    core::ReplaceAll(text, "&gt;", "\x9B");
    text = textlib::ReplaceTags(textlib::ReplaceEntityForms(text, " "), " ");
    text = Squeezed(text);
    // Pieces of several paragraphs may open a dialogue.
    const bool several = text.find('\r') != std::string::npos;
    std::string paragraphs;
    size_t from = 0;
    do {
        // With no further mark, cut is npos and the substr length runs past the end, which takes
        // the rest of the text; `from` then becomes npos and ends the loop. The empty piece behind
        // the last mark is skipped below.
        const size_t cut = text.find('\r', from);
        std::string piece = core::TrimBlanks(text.substr(from, cut - from));
        // A leading dash gets a no-break space so that it stays with its first word. One closed
        // paragraph is enough to make `several` true.
        if (several && piece.rfind("- ", 0) == 0) piece.replace(0, 2, "-&nbsp;");
        if (!piece.empty())
            paragraphs += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + piece + "</DIV>";
        from = cut == std::string::npos ? cut : cut + 1;
    } while (from != std::string::npos);
    if (paragraphs.empty()) return "";
    const std::string span = "<SPAN id=annotation><FONT color=" + core::Settings().AnnotationColor +
                             ">" + paragraphs + "</FONT></SPAN>";
    Fb2Import().AnnotationHtml = span;
    return span;
}

std::string FormatFb2DescriptionBlock(const std::string& fragment, const std::string& label,
                                      const std::string& labelColor, const std::string& textColor) {
    // Maps black to "", so the tests below need only ask whether a colour is empty.
    auto colour = [](const std::string& c) {
        return core::EqualsNoCaseAscii(c, NoColor) ? std::string() : c;
    };
    const std::string labelFont = colour(labelColor), textFont = colour(textColor);
    std::string text = fragment;
    for (const char* lineEnd : {"\r", "\n"}) core::ReplaceAll(text, lineEnd, " ");
    text = core::RegExpReplace(text, "<DIV[^>]*>", "", true);
    // The byte 1 marks where a paragraph closed. Line ends have become blanks and the opening DIV
    // tags are gone, so these marks alone decide how the text is split.
    core::ReplaceAll(text, "</DIV>", "\x01");
    text = Squeezed(core::TrimBlanks(text));
    // The marks are taken out for this test, otherwise a fragment of nothing but empty paragraphs
    // would count as text.
    if (textlib::IsEmptyText(core::ReplaceAllCopy(text, "\x01", ""), true, true)) return "";
    std::vector<std::string> pieces;
    for (size_t from = 0;;) {
        const size_t cut = text.find('\x01', from);
        pieces.push_back(text.substr(from, cut - from));
        if (cut == std::string::npos) break;
        from = cut + 1;
    }
    std::string labelText = label.empty() ? "" : label + ":";
    // The gap behind the colon is needed only when the text follows on the same line; with several
    // pieces the label stands on a line of its own.
    if (!label.empty() && pieces.size() == 1) labelText += "&nbsp;";
    if (!labelText.empty() && !labelFont.empty())
        labelText = "<FONT color=" + labelFont + ">" + labelText + "</FONT>";
    if (pieces.size() == 1) {
        std::string piece = core::TrimBlanks(pieces[0]);
        if (!label.empty()) {
            // Paragraph indents made of no-break spaces would leave a hole behind the label, so
            // they become blanks and are squeezed. Without a label the piece keeps them.
            core::ReplaceAll(piece, "&nbsp;", " ");
            piece = Squeezed(piece);
        }
        const std::string body =
            textFont.empty() ? piece : "<FONT color=" + textFont + ">" + piece + "</FONT>";
        return "<DIV align=justify>" + labelText + body + "</DIV>" + CrLf;
    }
    std::string run;
    // Pieces left empty between or behind the marks produce no line.
    for (const std::string& piece : pieces)
        if (std::string t = core::TrimBlanks(piece); !t.empty())
            run += "<DIV align=justify>" + t + "</DIV>" + CrLf;
    if (!textFont.empty()) run = "<FONT color=" + textFont + ">" + run + "</FONT>";
    if (!labelText.empty()) run = "<DIV align=justify>" + labelText + "</DIV>" + CrLf + run;
    return run;
}

void ConvertFb2DescriptionToHtml(core::BookSession& book, const std::string& fb2,
                                 const std::string& bookName) {
    Fb2ImportValues& values = Fb2Import();
    // Cleared before anything can return, so a book without a description does not keep the page
    // and path of the one imported before.
    values.DescriptionFilePath.clear();
    values.DescriptionHtml.clear();
    core::ShowStatusBusy(StatusText(ImportStatus::GettingFb2Description));
    int32_t start = 1, end = 0;
    std::string description, plain;
    textlib::GetHtmlElement(fb2, "<description>", "</description>", start, end, description, plain,
                            false, true, false, false);
    if (start < 0 || end <= 0) return;
    const std::string& folder = book.BookFolder;
    // Written from the element as it was cut out, before the symbol replacement, which works on
    // DescriptionPage's own copy.
    core::WriteWholeFile(core::JoinPath(folder, bookName + "Description.fb2"), description);
    values.DescriptionHtml = DescriptionPage(book, description);
    // With an empty page the path stays empty as well, so a set DescriptionFilePath goes with a
    // page that has content.
    if (values.DescriptionHtml.empty()) return;
    values.DescriptionFilePath = core::JoinPath(folder, bookName + "Description.html0");
    core::WriteWholeFile(values.DescriptionFilePath, KeptDescriptionText(values.DescriptionHtml));
}

}  // namespace importers
