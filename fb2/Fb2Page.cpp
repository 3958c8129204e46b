/*
 * Builds the HTML page on which a book's description is edited, as strings only. A
 * DescriptionValues, for instance one taken from the book or a blank one, goes with the measured
 * widths into a PageRequest; BuildFb2PagePieces turns that into separate blocks and a joined body,
 * and AssembleFb2Page wraps the body with the style sheet. Small helpers write the labels, inputs
 * and rows under fixed element ids, so code that looks a field up in the page depends on those
 * names. The style sheet and the inline styles must share one PageMetrics, or the columns would
 * not match.
 */
#include "fb2/Fb2Page.h"

#include <cmath>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2TextPieces.h"

namespace fb2 {

namespace {

// The label is a read-only input, so that class t can give it a fixed width and the value inputs
// line up behind it. It is not escaped, so it must not hold an apostrophe.
std::string LabelT(const std::string& label) {
    return "<INPUT class=t READONLY true VALUE='" + label + "'>";
}

std::string LabelS(const std::string& label) {
    return "<INPUT class=s READONLY true VALUE='" + label + "'>";
}

// The id stands without quotes, so it must hold no blank; the value is free text inside single
// quotes and is therefore escaped.
std::string ValueInput(const std::string& id, const std::string& value) {
    return "<INPUT id=" + id + " class=v VALUE='" + core::EscapeMarkupValue(value) + "'>";
}

std::string LabelledRow(const std::string& label, const std::string& id, const std::string& value) {
    return "<DIV>" + label + ValueInput(id, value) + "</DIV>";
}

std::string GroupButtons(const std::string& group) {
    return "<BUTTON id=Add" + group +
           " style=\"font: 7pt Small Fonts; min-width:30px; min-height:20px\">add</BUTTON>"
           "<BUTTON id=Remove" +
           group +
           " style=\"font: 7pt Small Fonts; min-width:45px; min-height:20px\">remove</BUTTON>";
}

std::string TextArea(const std::string& id, const std::string& text) {
    return "<TEXTAREA id=" + id + " class=ta>" + core::EscapeMarkupValue(text) + "</TEXTAREA>";
}

// A block of paragraphs as the box shows it: one paragraph a line, a blank
// line between them, so that nobody sees the file's paragraph tags.
std::string ParagraphLines(const std::string& block) {
    if (block.find("<p") == std::string::npos) return block;
    // The blank or closing angle asked for right after the p keeps longer names such as poem out
    // of the match. Two paragraphs "One" and "Two" become One, a blank line, Two and two line
    // ends, which the loop below cuts off.
    std::string text = core::RegExpReplace(block, "<p( [^>]*)?>", "", false);
    text = core::RegExpReplace(text, "</p>\\s*", "\r\n\r\n", false);
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    return text;
}

// Adds no braces itself: the first line must bring the opening one and the last line the closing
// one.
std::string StyleClass(const std::string& name, const std::vector<std::string>& lines) {
    std::string out = name + CrLf;
    for (const std::string& line : lines) out += "\t" + line + CrLf;
    return out;
}

std::string Px(int value) {
    return std::to_string(value) + "px;";
}

// Null leaves VALUE out for a blank row, while a pointer to an empty string still writes it. The
// width is inline because class a sets none.
std::string RowInput(const std::string& id, const std::string* value, int valueWidth) {
    std::string input =
        "<INPUT id=" + id + " class=a STYLE=\"WIDTH:" + std::to_string(valueWidth) + "\"";
    if (value) input += " VALUE='" + core::EscapeMarkupValue(*value) + "'";
    return input + ">";
}

// Value is borrowed, not owned, and null stands for a blank field; the string has to live until
// AuthorRow returns.
struct RowPart {
    const char* Label;
    const char* Id;
    const std::string* Value;
};

std::string AuthorRow(const char* anchorId, const std::vector<RowPart>& parts, int valueWidth) {
    std::string row = std::string("<A id=") + anchorId + ">";
    for (const RowPart& part : parts)
        row += "<DIV>" + LabelS(part.Label) + RowInput(part.Id, part.Value, valueWidth) + "</DIV>";
    return row + "</A>";
}

// Uses class v, whose width the style sheet sets, where AuthorRow writes an inline one. An empty
// author list gives no rows at all, not a blank one.
std::string BookAuthorRowsFilled(const DescriptionValues& values) {
    std::string rows;
    for (const AuthorName& a : values.BookAuthors) {
        rows += "<A id=bookauthor>";
        rows += "<DIV>" + LabelS("first name") + ValueInput("b_first", a.First) + "</DIV>";
        rows += "<DIV>" + LabelS("middle name") + ValueInput("b_middle", a.Middle) + "</DIV>";
        rows += "<DIV>" + LabelS("last name") + ValueInput("b_last", a.Last) + "</DIV>";
        rows += "</A>";
    }
    return rows;
}

std::string TranslatorRow(const AuthorName* a, int width) {
    return AuthorRow("transauthor",
                     {{"first name", "t_first", a ? &a->First : nullptr},
                      {"middle name", "t_middle", a ? &a->Middle : nullptr},
                      {"last name", "t_last", a ? &a->Last : nullptr}},
                     width);
}

std::string DocAuthorRow(const DocAuthorName* a, int width) {
    return AuthorRow("docauthor",
                     {{"first name", "d_first", a ? &a->First : nullptr},
                      {"middle name", "d_middle", a ? &a->Middle : nullptr},
                      {"last name", "d_last", a ? &a->Last : nullptr},
                      {"nickname", "d_nick", a ? &a->Nick : nullptr},
                      {"e-mail", "d_e-mail", a ? &a->Email : nullptr}},
                     width);
}

// With `closeDiv` false the title's DIV stays open, so the anchor and the block that follows stand
// inside it; with true they come after it.
std::string SectionHeading(const char* imgId, const char* title, const char* anchor,
                           bool closeDiv) {
    std::string out = std::string("<IMG id=") + imgId +
                      " src=minus.gif align=left STYLE=\"cursor:hand\"><DIV class=ht>" + title;
    if (closeDiv) out += "</DIV>";
    return out + "<A id=" + anchor + "></A>";
}

std::string SubHeading(const char* imgId, const char* divId, const char* label,
                       const char* anchor) {
    return std::string("<IMG id=") + imgId +
           " src=minus.gif align=left STYLE=\"cursor:hand; margin-left: 5px\"><DIV id=" + divId +
           ">" + LabelT(label) + "</DIV><A id=" + anchor + "></A>";
}

// The input's class g is narrower than a value input by GenreButtonWidth, which leaves room for
// the drop button in the same column. ProgramFolder has to come without a final backslash, as one
// is added here.
std::string GenreRow(const PageRequest& request) {
    const auto& fields = request.Values.Fields;
    // Below the section heading's floating picture, as the other rows are:
    // beside it the row would reach past the view's right edge.
    return "<DIV style=\"clear:left\">" + LabelT("genre") + "<INPUT id=b_genre class=g VALUE='" +
           core::EscapeMarkupValue(fields[FieldGenre]) + "'>" +
           "<BUTTON id=ShowGenreList style=\"width:" +
           std::to_string(request.Metrics.GenreButtonWidth) +
           "px; height:21px; position:absolute; background-image:url(" + request.ProgramFolder +
           "\\icons\\GenreDrop.ico)\"></BUTTON></DIV>";
}

// Reads the book author rows, the annotation pieces and the translator rows from `p`, so they must
// be filled first; a piece still empty would just be absent from the page. The closing anchor
// marks the place after the last translator.
std::string TitleInfoBlock(const PageRequest& request, const PagePieces& p) {
    const auto& f = request.Values.Fields;
    std::string out = "<DIV id=title_inf>" + GenreRow(request);
    out += "<DIV>" + LabelT("book author") + GroupButtons("BookAuthor") + "</DIV>";
    out += p.BookAuthorRows;
    out +=
        "<DIV id=btitle>" + LabelT("book title") + ValueInput("b_title", f[FieldTitle]) + "</DIV>";
    out += p.AnnotationHeading + p.AnnotationContent;
    out += LabelledRow(LabelT("keywords"), "b_keywords", f[FieldKeywords]);
    out += LabelledRow(LabelT("date"), "b_date", f[FieldDate]);
    out += LabelledRow(LabelS("value"), "b_date_val", f[FieldDateValue]);
    out += LabelledRow(LabelT("language"), "b_lang", f[FieldLanguage]);
    out += LabelledRow(LabelT("scr language"), "b_lang_orig", f[FieldSourceLanguage]);
    out += "<DIV>" + LabelT("sequence") + "</DIV>";
    out += LabelledRow(LabelS("name"), "b_seqname", f[FieldSeriesName]);
    out += LabelledRow(LabelS("number"), "b_seqnum", f[FieldSeriesNumber]);
    out += "<DIV>" + LabelT("translator") + GroupButtons("TransAuthor") + "</DIV>";
    return out + p.TranslatorRows + "<A id=AddTransAuthorBefore></A></DIV>";
}

// Needs DocAuthorRows, HistoryHeading and HistoryContent filled in `p`. The anchor after the rows
// is written even when there are no authors, so the place for a first one can still be found.
std::string DocumentInfoBlock(const PageRequest& request, const PagePieces& p) {
    const auto& f = request.Values.Fields;
    std::string out =
        "<DIV id=doc_inf><DIV>" + LabelT("document author") + GroupButtons("DocAuthor") + "</DIV>";
    out += p.DocAuthorRows + "<A id=AddDocAuthorBefore></A>";
    out += LabelledRow(LabelT("program used"), "d_program", f[FieldProgram]);
    out += LabelledRow(LabelT("date"), "d_date", f[FieldDocDate]);
    out += LabelledRow(LabelS("value"), "d_date_val", f[FieldDocDateValue]);
    out += LabelledRow(LabelT("src url"), "d_src-url", f[FieldSourceUrl]);
    out += LabelledRow(LabelT("src ocr"), "d_src-ocr", f[FieldSourceOcr]);
    out += LabelledRow(LabelT("id"), "d_id", f[FieldId]);
    out += LabelledRow(LabelT("version"), "d_version", f[FieldVersion]);
    return out + p.HistoryHeading + p.HistoryContent + "</DIV>";
}

std::string PublishInfoBlock(const PageRequest& request) {
    const auto& f = request.Values.Fields;
    return "<DIV id=pub_inf>" + LabelledRow(LabelT("book name"), "p_book-name", f[FieldBookName]) +
           LabelledRow(LabelT("publisher"), "p_publisher", f[FieldPublisher]) +
           LabelledRow(LabelT("city"), "p_city", f[FieldCity]) +
           LabelledRow(LabelT("year"), "p_year", f[FieldYear]) +
           LabelledRow(LabelT("isbn"), "p_isbn", f[FieldIsbn]) + "</DIV>";
}

}  // namespace

// The book's date goes into the document fields, not into the date of the title info. Translators,
// keywords, publisher data and history are not set here and keep their defaults.
DescriptionValues DescriptionFromBook(const BookFacts& book) {
    DescriptionValues values;
    values.BookAuthors = book.Authors;
    values.Fields[FieldGenre] = book.DefaultGenre;
    values.Fields[FieldTitle] = book.Title;
    values.Texts[TextAnnotation] = book.AnnotationParagraphs;
    values.Fields[FieldLanguage] = book.LanguageCode;
    values.Fields[FieldSeriesName] = book.SeriesName;
    values.Fields[FieldSeriesNumber] = book.SeriesNumber;
    values.Fields[FieldProgram] = ProgramUsedText;
    values.Fields[FieldDocDate] = book.DateText;
    values.Fields[FieldDocDateValue] = book.DateValue;
    values.Fields[FieldId] = book.DocumentId;
    return values;
}

// The one blank author is needed: rows are drawn per entry, so an empty list would leave the page
// with no author fields to type in.
DescriptionValues CleanDescription() {
    DescriptionValues values;
    values.BookAuthors = {AuthorName{}};
    return values;
}

PageMetrics ComputePageMetrics(const BrowserWidth& browser) {
    PageMetrics metrics;
    // A zero scale would break the division below, so 15 is used instead of zero or a negative
    // one.
    const int perPixel = browser.TwipsPerPixel > 0 ? browser.TwipsPerPixel : 15;
    // Round half to even, as the page always has.
    const double pixels =
        static_cast<double>(browser.WidthTwips - browser.ScrollBarTwips) / perPixel;
    // With 12000 twips of width, 255 of scroll bar and 15 per pixel, `pixels` is 783 and the text
    // area gets 773. The cast alone would cut the fraction off, so nearbyint rounds first: 690.5
    // gives 690, 691.5 gives 692.
    metrics.TextAreaWidth = static_cast<int>(std::nearbyint(pixels - 10));
    metrics.ValueWidth = static_cast<int>(std::nearbyint(pixels - metrics.LabelWidth - 10));
    return metrics;
}

std::string Fb2MakeDescriptionHtmlHeader(const PageMetrics& m) {
    const std::string fontLines[] = {"font-family:Times New Roman;", "font-size:9pt;",
                                     "font-weight:normal;"};
    const std::string height = "height:20px;}";
    std::string out = std::string("<HEAD>") + CrLf + "<STYLE>" + CrLf;
    const std::vector<std::string> labelStart = {"{border-style: none;",
                                                 "font-family:MS Sans Serif;", "font-size:8pt;",
                                                 "font-weight:bold;"};
    std::vector<std::string> t = labelStart;
    t.insert(t.end(),
             {"position:relative;", "border-width:0px;", "width:" + Px(m.LabelWidth), height});
    std::vector<std::string> s = labelStart;
    s.insert(s.end(), {"padding-left:10px;", "color:blue;", "position:relative;",
                       "border-width:0px;", "width:" + Px(m.LabelWidth), height});
    std::vector<std::string> fieldStart = {"{border-style: solid;", fontLines[0], fontLines[1],
                                           fontLines[2]};
    // Being absolute without a left or top, the input stays where the flow would put it, right
    // behind its label.
    std::vector<std::string> v = fieldStart;
    v.insert(v.end(),
             {"position:absolute;", "border-width:1px;", "width:" + Px(m.ValueWidth), height});
    // Not absolute, unlike v, so the genre button that follows in the row is placed after this
    // input.
    std::vector<std::string> g = fieldStart;
    g.insert(g.end(),
             {"border-width:1px;", "width:" + Px(m.ValueWidth - m.GenreButtonWidth), height});
    std::vector<std::string> a = fieldStart;
    a.insert(a.end(), {"position:absolute;", "border-width:1px;", height});
    std::vector<std::string> ta = fieldStart;
    ta.insert(ta.end(), {"border-width:1px;", "width:" + Px(m.TextAreaWidth), "height:150px;}"});
    out += StyleClass("input.t", t) + StyleClass("input.s", s) + StyleClass("input.v", v) +
           StyleClass("input.g", g) + StyleClass("input.a", a);
    out += StyleClass("div.ht", {"{font-family:Times New Roman;", "font-size:12pt;",
                                 "font-weight:bold;", "color:dimgray;}"});
    out += StyleClass("textarea.ta", ta);
    return out + "</STYLE>" + CrLf + "</HEAD>";
}

// The book group ignores `emptyRow` and `values` and gives one blank author, as its filled rows
// come from BookAuthorRowsFilled. For the other two, `emptyRow` gives one blank row; otherwise
// there is a row per entry, or "" when the list is empty.
std::string MakeFb2AuthorRowsHtml(AuthorGroup group, bool emptyRow, const DescriptionValues& values,
                                  const PageMetrics& metrics) {
    const int width = metrics.ValueWidth;
    std::string rows;
    switch (group) {
        case AuthorGroup::Book:
            return AuthorRow("bookauthor",
                             {{"first name", "b_first", nullptr},
                              {"middle name", "b_middle", nullptr},
                              {"last name", "b_last", nullptr}},
                             width);
        case AuthorGroup::Translator:
            if (emptyRow) return TranslatorRow(nullptr, width);
            for (const AuthorName& a : values.Translators) rows += TranslatorRow(&a, width);
            return rows;
        case AuthorGroup::DocAuthor:
            if (emptyRow) return DocAuthorRow(nullptr, width);
            for (const DocAuthorName& a : values.DocAuthors) rows += DocAuthorRow(&a, width);
            return rows;
    }
    return rows;
}

PagePieces BuildFb2PagePieces(const PageRequest& request) {
    const DescriptionValues& values = request.Values;
    PagePieces p;
    p.AnnotationHeading = SubHeading("title_ann", "ann_inf", "annotation", "InsAnnCont");
    p.AnnotationContent = "<DIV id=ann_cont>" +
                          TextArea("b_annot", ParagraphLines(values.Texts[TextAnnotation])) +
                          "</DIV>";
    p.HistoryHeading = SubHeading("doc_his", "his_inf", "document history", "InsHisCont");
    p.HistoryContent = "<DIV id=his_cont>" +
                       TextArea("b_history", ParagraphLines(values.Texts[TextHistory])) + "</DIV>";
    // Custom info skips ParagraphLines, so its text is shown with the tags it holds.
    p.CustomInfoBlock =
        "<DIV id=cus_inf>" + TextArea("c_info", values.Texts[TextCustomInfo]) + "</DIV>";
    p.BookAuthorRows = BookAuthorRowsFilled(values);
    // Not part of PageBody: it travels in the pieces as the blank author for a caller to insert.
    p.BookAuthorRowTemplate =
        MakeFb2AuthorRowsHtml(AuthorGroup::Book, false, values, request.Metrics);
    p.TranslatorRows =
        MakeFb2AuthorRowsHtml(AuthorGroup::Translator, false, values, request.Metrics);
    p.DocAuthorRows = MakeFb2AuthorRowsHtml(AuthorGroup::DocAuthor, false, values, request.Metrics);
    // This block and the next read pieces set above, so the row, annotation and history lines must
    // stay before them. `p` is passed by reference, and the block is assigned to it only after the
    // call has returned.
    p.TitleInfoBlock = TitleInfoBlock(request, p);
    p.DocumentInfoBlock = DocumentInfoBlock(request, p);
    p.PublishInfoBlock = PublishInfoBlock(request);
    p.TitleInfoHeading = SectionHeading("title_tit", "Title Info", "InsInfCont", true);
    p.DocumentInfoHeading = SectionHeading("title_doc", "Document Info", "InsDocInfCont", false);
    p.PublishInfoHeading = SectionHeading("title_pub", "Publish Info", "InsPubInfCont", false);
    p.CustomInfoHeading = SectionHeading("title_cus", "Custom Info", "InsCusInfCont", false);
    p.PageBody = p.TitleInfoHeading + p.TitleInfoBlock + p.DocumentInfoHeading +
                 p.DocumentInfoBlock + p.PublishInfoHeading + p.PublishInfoBlock +
                 p.CustomInfoHeading + p.CustomInfoBlock;
    return p;
}

// Overwrites pieces.PageBody with the full page, so a second call on the same pieces would put one
// page inside another; build new pieces for each page. `request` should be the one the pieces were
// made from, since their inline widths came from its Metrics.
std::string AssembleFb2Page(PagePieces& pieces, const PageRequest& request) {
    std::string page =
        "<HTML>" + request.CharsetMeta + Fb2MakeDescriptionHtmlHeader(request.Metrics);
    page +=
        "<BODY STYLE=\"font-family:Times New Roman; font-size:9pt; font-weight:normal; "
        "margin-top:2px; "
        "margin-left:2px; margin-right:2px; margin-bottom:300px; zoom:1;\" text=\"#000000\" "
        "bgColor=\"#F8F8FF\">";
    page += CrLf + pieces.PageBody + "</BODY></HTML>";
    pieces.PageBody = page;
    return page;
}

}  // namespace fb2
