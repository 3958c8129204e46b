/*
 * Builds the text that opens a book file from the strings of a page's sections: XML declaration,
 * root start tag and description element. Fb2MakeDescription first refreshes the section strings
 * from the live page, then has one builder per part read its fields by id, clean and escape them,
 * and append them in output order. The builders put line ends in freely; Wrapped and Framed fold
 * the repeated ones, so a skipped optional item needs no care about spacing. The PagePieces passed
 * in is the shared state: the refresh changes it in place and the builders only read it.
 */
#include "fb2/Fb2DescriptionWriter.h"

#include <regex>

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2PageFields.h"
#include "fb2/Fb2TextPieces.h"
#include "platform/html/Dom.h"
#include "platform/regexp/RegExp.h"
#include "textlib/HtmlHead.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {

namespace {

bool IsEmptyValue(const std::string& text) {
    return textlib::IsEmptyText(text, false, true);
}

// Every CR LF as a blank, trimmed.
std::string Cleaned(std::string text) {
    // Only the pair CR LF becomes a blank here; a lone CR or LF stays in the text.
    core::ReplaceAll(text, CrLf, " ");
    return core::TrimBlanks(text);
}

std::string CollapseBlanks(std::string text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return text;
}

std::string CollapseLineEnds(std::string text) {
    textlib::CollapseRepeatedSymbol(text, CrLf, "", true);
    return text;
}

// The decoded value of the first field of that id.
std::string Value(const std::string& markup, const char* id) {
    return DecodePageValue(ReadPageField(markup, id));
}

std::vector<std::string> Values(const std::string& markup, const char* id) {
    std::vector<std::string> values = ReadPageFields(markup, id);
    for (std::string& v : values) v = DecodePageValue(v);
    return values;
}

// Parallel field lists can differ in length; an index past the end reads as empty, so a missing
// middle name counts as one left blank.
std::string At(const std::vector<std::string>& values, size_t i) {
    return i < values.size() ? values[i] : std::string();
}

// Only the text is escaped; indent and name go in as given, so callers pass fixed element names.
std::string Element(const std::string& indent, const std::string& name, const std::string& text) {
    return indent + "<" + name + ">" + EscapeXmlValue(text, false) + "</" + name + ">";
}

void ReplacePattern(std::string& text, const std::string& pattern, const std::string& by) {
    const regexp::RegExp re(pattern, true, true);
    std::string result;
    // When Replace returns false, the text keeps its old value.
    if (re.Replace(text, by, result)) text = std::move(result);
}

html::Element* PageElement(const html::Document* page, const char* id) {
    return page ? page->GetElementById(id) : nullptr;
}

// The state is read from the toggle picture: a minus image means open. A null page or a missing
// image counts as collapsed.
bool SubSectionExpanded(const html::Document* page, const char* imageId) {
    const html::Element* image = PageElement(page, imageId);
    return image &&
           core::FindNoCaseAscii(image->GetAttribute("src"), "minus.gif") != std::string::npos;
}

// With no page or no such element the target stays as it was, so older markup is kept and not
// blanked.
void TakeOuterHtml(std::string& target, const html::Document* page, const char* id) {
    if (const html::Element* e = PageElement(page, id)) target = e->OuterHtml();
}

// --- the composite fields ---

std::string DateElement(const std::string& text, const std::string& value) {
    // The value attribute is left out when there is no value; the date element itself is written
    // even when both strings are empty.
    if (!value.empty())
        return "<date value=\"" + EscapeXmlValue(value, true) + "\">" +
               EscapeXmlValue(text, false) + "</date>";
    return "<date>" + EscapeXmlValue(text, false) + "</date>";
}

// Callers fill this by position, as in "annotation", true, so the order of the two fields matters.
// Tag goes unescaped into a regular expression and must be a plain name.
struct BlockTextRule {
    const char* Tag = "";
    bool JoinLines = true;  // line ends join words (annotation) or part them
};

// The box shows paragraphs as lines with a blank line between them: each
// such piece is a paragraph again.
std::string ParagraphsOfBlankLines(const std::string& text) {
    // Text that already has paragraph tags keeps its own division; blank lines in it then add no
    // paragraphs.
    if (text.find("<p") != std::string::npos) return text;
    // Static, so the expression is compiled once. The index -1 below yields the pieces between
    // matches: "a", an empty line, "b" gives two paragraphs, while "a" and "b" on adjacent lines
    // stay in one.
    static const std::regex blankLine("\r?\n[ \t]*\r?\n");
    std::string out;
    for (std::sregex_token_iterator it(text.begin(), text.end(), blankLine, -1), end; it != end;
         ++it)
        if (const std::string piece = core::TrimBlanks(it->str()); !piece.empty())
            out += "<p>" + piece + "</p>";
    // Text with no piece left comes back unchanged, not as an empty string.
    return out.empty() ? text : out;
}

// Steps 2 to 8 of the annotation and history rules on a decoded text.
std::string BlockText(std::string text, const BlockTextRule& rule) {
    // Must run before the line ends are replaced below, since blank lines are what it divides by.
    text = ParagraphsOfBlankLines(text);
    // A wrapper element typed or pasted into the box is dropped, because the caller writes its own
    // around the result.
    ReplacePattern(text, std::string("<") + rule.Tag + "[^>]*>", "");
    ReplacePattern(text, std::string("</") + rule.Tag + "[^>]*>", "");
    text = EscapeXmlKeepingInlineTags(text);
    // A blank before a line end survives under both rules: "one " and "two" on two lines give "one
    // two". Without that blank, JoinLines gives "onetwo" and the other rule "one two".
    core::ReplaceAll(text, " " + CrLf, " ");
    const std::string lineEnd = rule.JoinLines ? "" : " ";
    core::ReplaceAll(text, CrLf, lineEnd);
    // The CR LF pairs are gone by now, so these two steps meet only lone characters and a pair is
    // not counted twice.
    core::ReplaceAll(text, "\r", lineEnd);
    core::ReplaceAll(text, "\n", lineEnd);
    text = core::TrimBlanks(CollapseBlanks(text));
    // Fallback for text with no paragraph start: stray end tags go first, so that the wrapper
    // added here is the only pair.
    if (text.find("<p") == std::string::npos) {
        core::ReplaceAll(text, "</p>", rule.JoinLines ? "" : " ");
        text = "<p>" + core::TrimBlanks(CollapseBlanks(text)) + "</p>";
    }
    textlib::RemoveBlanksBetweenFb2Tags(text);
    // Puts each paragraph on its own line, one blank in. Between two neighbours this leaves two
    // line ends, which the collapse below folds into one.
    core::ReplaceAll(text, "<p", CrLf + " <p");
    core::ReplaceAll(text, "</p>", rule.JoinLines ? "</p>" + CrLf : " </p>" + CrLf);
    return core::TrimBlanks(CollapseLineEnds(text));
}

std::string CustomText(std::string text) {
    // Entities turn into blanks before the final escape, so text that was already escaped is not
    // escaped a second time: "R&amp;D" ends as "R D".
    ReplacePattern(text, "&[^;]*;", " ");
    text = textlib::StripMarkup(text, " ");
    return EscapeXmlValue(core::TrimBlanks(CollapseBlanks(text)), false);
}

std::string CoverElement(const std::string& coverPath) {
    // Looks at the disk: a path whose file is gone gives no coverpage element, and the caller then
    // adds no line for it.
    if (coverPath.empty() || !core::FileExists(coverPath)) return "";
    const std::string extension =
        core::LowerAscii(core::FileOperation(core::FaExtension, coverPath));
    // The extension is lowered first, so "JPG" counts as "jpg"; every other extension gets the
    // cover.png id.
    const std::string id = extension == "jpg" ? "cover.jpg" : "cover.png";
    return "  <coverpage><image l:href=\"#" + id + "\"/></coverpage>";
}

std::string SequenceElement(const std::string& name, const std::string& number) {
    std::string out = "  <sequence name=\"" + EscapeXmlValue(Cleaned(name), true) + "\"";
    if (!IsEmptyValue(number)) out += " number=\"" + EscapeXmlValue(Cleaned(number), true) + "\"";
    return out + "/>";
}

// --- the parts ---

std::string NameLine(const char* name, const std::string& value) {
    // The line end comes first, so names can be chained and the caller closes the last line
    // itself.
    return CrLf + Element("    ", name, Cleaned(value));
}

std::string BookAuthors(const std::string& markup) {
    // Entry i of the three lists is taken as one author, so the lists must stay in page order.
    const auto first = Values(markup, "b_first"), middle = Values(markup, "b_middle"),
               last = Values(markup, "b_last");
    std::string blocks;
    // The first-name fields set the number of authors. First and last name are written even when
    // empty; only the middle name is optional.
    for (size_t i = 0; i < first.size(); ++i) {
        blocks += "  <author>" + NameLine("first-name", first[i]);
        if (!IsEmptyValue(At(middle, i))) blocks += NameLine("middle-name", At(middle, i));
        blocks += NameLine("last-name", At(last, i)) + CrLf + "  </author>" + CrLf;
    }
    return blocks;
}

std::string Translators(const std::string& markup) {
    const std::vector<std::string> names[] = {Values(markup, "t_first"), Values(markup, "t_middle"),
                                              Values(markup, "t_last")};
    const char* const tags[] = {"first-name", "middle-name", "last-name"};
    std::string blocks;
    for (size_t i = 0; i < names[0].size(); ++i) {
        std::string lines;
        for (int k = 0; k < 3; ++k)
            if (!IsEmptyValue(At(names[k], i))) lines += NameLine(tags[k], At(names[k], i));
        // Unlike an author, a translator with no name filled in is left out altogether.
        if (!lines.empty()) blocks += "  <translator>" + lines + CrLf + "  </translator>" + CrLf;
    }
    return blocks;
}

std::string DocumentAuthors(const std::string& markup) {
    // The loop below picks these by index: 0 first, 1 middle, 2 last, 3 nickname, 4 email.
    // Reordering them would put values under the wrong elements.
    const std::vector<std::string> names[] = {Values(markup, "d_first"), Values(markup, "d_middle"),
                                              Values(markup, "d_last"), Values(markup, "d_nick"),
                                              Values(markup, "d_e-mail")};
    std::string blocks;
    for (size_t i = 0; i < names[0].size(); ++i) {
        blocks += "  <author>" + NameLine("first-name", names[0][i]);
        if (!IsEmptyValue(At(names[1], i))) blocks += NameLine("middle-name", At(names[1], i));
        blocks += NameLine("last-name", At(names[2], i));
        if (!IsEmptyValue(At(names[3], i))) blocks += NameLine("nickname", At(names[3], i));
        if (!IsEmptyValue(At(names[4], i))) blocks += NameLine("email", At(names[4], i));
        blocks += CrLf + "  </author>" + CrLf;
    }
    return blocks;
}

std::string Genres(const std::string& markup) {
    std::string lines;
    std::string genre = Value(markup, "b_genre");
    size_t start = 0;
    // For "sf,det" (size 6) the comma is at 2, giving "sf" and start 3; then find fails, min gives
    // 6, the item is "det" and start 7 ends the loop. The same step past the end stops it on an
    // empty string, and empty items write nothing.
    while (start <= genre.size()) {
        const size_t comma = std::min(genre.find(',', start), genre.size());
        std::string item = genre.substr(start, comma - start);
        core::ReplaceAll(item, CrLf, "");
        if (!IsEmptyValue(item)) lines += CrLf + Element("    ", "genre", Cleaned(item));
        start = comma + 1;
    }
    return lines;
}

// An empty field adds neither element nor line end.
void AppendOptional(std::string& items, const std::string& markup, const char* id,
                    const char* element) {
    const std::string value = Value(markup, id);
    if (!IsEmptyValue(value)) items += CrLf + Element("  ", element, Cleaned(value));
}

std::string TitleInfoItems(const PagePieces& p, const std::string& coverPath) {
    const std::string& m = p.TitleInfoBlock;
    // Items are appended in the order they appear in the file; nothing sorts them later.
    std::string items = Genres(m) + CrLf + BookAuthors(m);
    items += CrLf + Element("  ", "book-title", Cleaned(Value(m, "b_title")));
    // The annotation is read from its own string, not from the title block, because it is
    // refreshed separately.
    const std::string annotation = Value(p.AnnotationContent, "b_annot");
    if (!IsEmptyValue(annotation))
        items += CrLf + "  <annotation>" + CrLf + BlockText(annotation, {"annotation", true}) +
                 CrLf + "  </annotation>";
    AppendOptional(items, m, "b_keywords", "keywords");
    items += CrLf + "  " + DateElement(Value(m, "b_date"), Value(m, "b_date_val"));
    if (const std::string cover = CoverElement(coverPath); !cover.empty()) items += CrLf + cover;
    AppendOptional(items, m, "b_lang", "lang");
    AppendOptional(items, m, "b_lang_orig", "src-lang");
    items += CrLf + Translators(m);
    const std::string seriesName = Value(m, "b_seqname");
    if (!IsEmptyValue(seriesName))
        items += CrLf + SequenceElement(seriesName, Value(m, "b_seqnum"));
    return items;
}

std::string DocumentInfoItems(const PagePieces& p) {
    const std::string& m = p.DocumentInfoBlock;
    std::string items = CrLf + DocumentAuthors(m);
    items += CrLf + Element("  ", "program-used", Cleaned(Value(m, "d_program")));
    items += CrLf + "  " + DateElement(Value(m, "d_date"), Value(m, "d_date_val"));
    items += CrLf + Element("  ", "src-url", Cleaned(Value(m, "d_src-url")));
    items += CrLf + Element("  ", "src-ocr", Cleaned(Value(m, "d_src-ocr")));
    items += CrLf + Element("  ", "id", Value(m, "d_id"));
    std::string version = Value(m, "d_version");
    // Line ends are deleted here, not turned into blanks, so a number broken over two lines joins
    // up again. An empty version is written as "1.0".
    core::ReplaceAll(version, "\r", "");
    core::ReplaceAll(version, "\n", "");
    version = core::TrimBlanks(version);
    items += CrLf + Element("  ", "version", version.empty() ? "1.0" : version);
    const std::string history = Value(p.HistoryContent, "b_his");
    // History text uses the rule that parts words at line ends, where the annotation joins them.
    if (!IsEmptyValue(history))
        items += CrLf + "  <history>" + CrLf + "  " + BlockText(history, {"history", false}) +
                 CrLf + "  </history>";
    return items;
}

std::string PublishInfoItems(const PagePieces& p) {
    std::string items;
    AppendOptional(items, p.PublishInfoBlock, "p_book-name", "book-name");
    AppendOptional(items, p.PublishInfoBlock, "p_publisher", "publisher");
    AppendOptional(items, p.PublishInfoBlock, "p_city", "city");
    AppendOptional(items, p.PublishInfoBlock, "p_year", "year");
    AppendOptional(items, p.PublishInfoBlock, "p_isbn", "isbn");
    return items;
}

std::string Wrapped(const char* name, const std::string& items) {
    const std::string collapsed = CollapseLineEnds(items);
    // Reached by publish-info when none of its fields is filled; the other two parts always hold
    // some elements.
    if (collapsed.empty()) return std::string("<") + name + "></" + name + ">";
    return std::string("<") + name + ">" + collapsed + CrLf + "</" + name + ">" + CrLf;
}

std::string CustomInfoPart(const PagePieces& p) {
    const std::string custom = Value(p.CustomInfoBlock, "c_info");
    if (IsEmptyValue(custom)) return "";
    const std::string text = CustomText(custom);
    // Checked again because a value made only of tags or entities can be blank once CustomText has
    // stripped it.
    if (IsEmptyValue(text)) return "";
    return "<custom-info info-type=\"general\">" + text + CrLf + "</custom-info>" + CrLf;
}

std::string Framed(std::string text, const DescriptionWriteRequest& request) {
    textlib::RemoveBlanksBetweenFb2Tags(text);
    core::ReplaceAll(text, "<p></p>", "");
    text = CollapseLineEnds("<description>" + CrLf + text + "</description>" + CrLf);
    // Adds a second line end after these tags, which leaves a blank line between the parts. It has
    // to follow CollapseLineEnds, which would fold it away again.
    for (const char* tag : {"<description>", "</title-info>", "</document-info>", "</publish-info>",
                            "</custom-info>"})
        core::ReplaceAll(text, tag, tag + CrLf);
    // Both prefixes name the same namespace; the l prefix is needed by the l:href that
    // CoverElement writes.
    const std::string root = std::string("<VuviderBook xmlns:l=\"") + XLinkNamespace +
                             "\" xmlns:xlink=\"" + XLinkNamespace + "\" xmlns=\"" +
                             VuviderBookNamespace + "\">";
    // This only names the encoding in the declaration; the text itself is not converted here.
    const std::string encoding = request.Utf8Output ? "utf-8" : request.LanguageCharsetName;
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + CrLf + root + CrLf + CrLf +
           text;
}

}  // namespace

// The match is case-sensitive, whereas SubSectionExpanded ignores case.
bool IsSectionExpanded(const std::string& heading) {
    return heading.find("minus.gif") != std::string::npos;
}

void RefreshSectionStrings(PagePieces& p, const html::Document* page) {
    if (!page) return;
    // A collapsed section is skipped and keeps the string it had, so its earlier content is still
    // written. The annotation and history are looked at only when their parent section is open.
    if (IsSectionExpanded(p.TitleInfoHeading)) {
        TakeOuterHtml(p.TitleInfoBlock, page, "title_inf");
        if (SubSectionExpanded(page, "title_ann"))
            TakeOuterHtml(p.AnnotationContent, page, "ann_cont");
    }
    if (IsSectionExpanded(p.DocumentInfoHeading)) {
        TakeOuterHtml(p.DocumentInfoBlock, page, "doc_inf");
        if (SubSectionExpanded(page, "doc_his")) TakeOuterHtml(p.HistoryContent, page, "his_cont");
    }
    if (IsSectionExpanded(p.PublishInfoHeading)) TakeOuterHtml(p.PublishInfoBlock, page, "pub_inf");
    if (IsSectionExpanded(p.CustomInfoHeading)) TakeOuterHtml(p.CustomInfoBlock, page, "cus_inf");
}

std::string Fb2MakeDescription(PagePieces& pieces, const html::Document* page,
                               const DescriptionWriteRequest& request) {
    // Has to come first: the builders below read only the strings, so anything typed since the
    // last refresh would be lost.
    RefreshSectionStrings(pieces, page);
    std::string text = Wrapped("title-info", TitleInfoItems(pieces, request.CoverPath));
    text += Wrapped("document-info", DocumentInfoItems(pieces));
    text += Wrapped("publish-info", PublishInfoItems(pieces));
    text += CustomInfoPart(pieces);
    // XML itself defines no nbsp entity, so it becomes the single byte A0, the no-break space in
    // windows-1251. Doing it on the joined text covers every part at once.
    core::ReplaceAll(text, "&nbsp;", "\xA0");
    return Framed(text, request);
}

}  // namespace fb2
