/*
 * Joins the page files of one book into a single HTML document and, as a separate step, puts new
 * author and title headings into converted text. While joining, an HTML page is cut down to its
 * body and a plain page comes from the text engine; the joined text is then tidied, given its
 * outer tags and, if the settings ask for it, marker paragraphs. Author and title are read from
 * the shared textlib::HtmlText(), so they must be set before the markers or headings are built.
 */
#include "convert/LitPages.h"

#include "convert/ConvertServices.h"
#include "convert/DocumentSniffing.h"
#include "convert/TextHelpers.h"
#include "convert/WordWorkText.h"
#include "core/BookSession.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace convert {
namespace {

// The first page's head, cut off the page; "" when it has none.
std::string TakeBookHead(std::string& page) {
    // The kept piece runs from the start of the page, so an "<html>" before the head goes with it.
    // The 7 is the length of "</head>".
    const size_t head = page.find("<head>");
    if (head == std::string::npos) return "";
    const size_t end = page.find("</head>", head);
    if (end == std::string::npos) return "";
    std::string kept = page.substr(0, end + 7);
    page.erase(0, end + 7);
    return kept;
}

// The first page's head is held apart while the wrapper tags are stripped, so its "<html>"
// survives; it goes back in front with a fresh "<body>". Other pages lose their head, because the
// joined text has room for one only.
std::string LitPageBody(std::string page, bool first) {
    const std::string head = first ? TakeBookHead(page) : "";
    const size_t headEnd = core::FindNoCaseAscii(page, "</head>");
    if (headEnd != std::string::npos) {
        // With no head left, the cut stops in front of the body tag, and the loop below removes
        // the tag itself.
        page.erase(0, headEnd + 7);
    } else {
        const size_t body = core::FindNoCaseAscii(page, "<body");
        if (body != std::string::npos) page.erase(0, body);
    }
    // Just the first caret of the page goes; later ones stay as text.
    const size_t caret = page.find('^');
    if (caret != std::string::npos) page.erase(caret, 1);
    for (const char* tag : {"<html[^>]*>", "</html[^>]*>", "<body[^>]*>"})
        page = core::RegExpReplace(page, tag, "", false);
    page = core::RegExpReplace(page, "</body>", "", false);
    if (!head.empty()) page = head + CrLf + "<body>" + page;
    return page;
}

std::string JoinedLitPage(core::BookSession& book, const std::string& path, bool first) {
    std::string page = core::ReadWholeFile(path);
    // After joining, a link's target lies in the same file, so the page's own name has to go from
    // it: in a page named ch1.htm, "ch1.htm#n5" becomes "#n5".
    core::ReplaceAll(page, core::FileOperation(core::FaFileName, path) + "#", "#");
    // A plain page skips LitPageBody, so as first page it gives no head, and no later page
    // supplies one.
    if (!IsHtmlText(page, "")) return PlainPageThroughEngine(book, page);
    return LitPageBody(std::move(page), first);
}

// Entities as characters and the reader's own tags as plain HTML.
void NormalizeJoinedText(std::string& text) {
    core::ReplaceAll(text, "&#160;", " ");
    core::ReplaceAll(text, "&nbsp;", " ");
    core::ReplaceAll(text, "&#173;", "");
    // These two must run before the general "<d:" patterns, which would turn the word entry into a
    // bare div and lose its link target: <d:hw id="w1"> becomes <a name="w1">.
    core::ReplaceAll(text, "<d:hw id=", "<a name=");
    core::ReplaceAll(text, "</d:hw>", "</a>");
    text = core::RegExpReplace(text, "<d:[^>]*>", "<div>", true);
    text = core::RegExpReplace(text, "</d:[^>]*>", "</div>", true);
    core::ReplaceAll(text, "<li>", "<div>");
    core::ReplaceAll(text, "</li>", "</div>");
    // Runs after the no-break spaces have become blanks, so that they are squeezed too.
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    textlib::RemoveBlanksBetweenTags(text, false, true);
}

// The body tag is put in front before the html tag, which gives "<html><body>". The closing tags
// are added without a test, as LitPageBody took them off the pages.
void CloseDocument(std::string& text) {
    if (core::FindNoCaseAscii(text, "<body") == std::string::npos) text = "<body>" + text;
    if (core::FindNoCaseAscii(text, "<html") == std::string::npos) text = "<html>" + text;
    text += "</body></html>";
}

// Looks for the exact "<body>" (6 characters), so CloseDocument has to run first for a text that
// came without one. The author's paragraph stands before the title's.
void InsertMarkerParagraphs(std::string& text) {
    const textlib::HtmlTextState& h = textlib::HtmlText();
    std::string markers;
    if (!h.CurrentAuthor.empty()) markers += "<p id=ItIsLitBookAuthor>" + h.CurrentAuthor + "</p>";
    if (!h.CurrentTitle.empty()) markers += "<p id=ItIsLitBookTitle>" + h.CurrentTitle + "</p>";
    const size_t body = text.find("<body>");
    if (!markers.empty() && body != std::string::npos) text.insert(body + 6, markers);
}

std::string HeadingText(std::string heading) {
    for (int pass = 0; pass < 2; ++pass)
        heading = core::TrimBlanks(core::RegExpReplace(heading, "<[^>]*>", "", true));
    core::ReplaceAll(heading, "&nbsp;", " ");
    // A reference of up to 8 characters between "&" and ";" becomes a blank: "Storm&#8212;Part 2"
    // gives "Storm Part 2". Blanks this leaves side by side are squeezed next.
    heading = core::RegExpReplace(heading, "&[^;]{0,8};", " ", true);
    textlib::CollapseRepeatedSymbol(heading, " ", "", true);
    return core::TrimBlanks(heading);
}

std::string Heading(const std::string& id, const std::string& color, const std::string& text) {
    return "<H2 id=" + id + " align=center><FONT color=" + color + "><B>" + text +
           "</B></FONT></H2>";
}

std::string Subtitle(const std::string& text) {
    return "<SPAN id=subtitle><DIV align=center><FONT color=" + core::Settings().SubtitleColor +
           "><B>" + text + "</B></FONT></DIV></SPAN>";
}

// Subtitle stays empty when there was no old heading or its text already held the new value.
struct RebuiltHeading {
    std::string Heading, Subtitle;
};

// One heading: the old one removed, the new one built, and the old text kept
// as a subtitle when it is not the value.
RebuiltHeading RebuildHeading(std::string& html, const std::string& id, const std::string& color,
                              const std::string& value) {
    RebuiltHeading out;
    out.Heading = Heading(id, color, value);
    // The search relies on the attribute order and letter case that Heading writes. With no such
    // heading the html stays untouched and just the new heading is returned.
    const size_t start = html.find("<H2 id=" + id);
    const size_t end = start == std::string::npos ? start : html.find("</H2>", start);
    if (end == std::string::npos) return out;
    const std::string old = html.substr(start, end + 5 - start);
    const std::string oldText = HeadingText(old);
    html.erase(start, old.size());
    // Case is ignored and containing the value is enough: for the value "Storm" an old "STORM.
    // Part 2" leaves no subtitle, while for "The Storm" an old "Storm" is kept as one.
    if (core::LowerAnsi(oldText).find(core::LowerAnsi(value)) == std::string::npos)
        out.Subtitle = Subtitle(oldText);
    return out;
}

}  // namespace

void JoinLitHtmlFiles(core::BookSession& book, const std::vector<std::string>& pages,
                      const std::string& outputPath) {
    WordPipelineState& state = WordPipeline();
    // The pipeline state outlives one book; without this a book that has no style sheet would get
    // the sheet of the book before.
    state.LitCssText.clear();
    std::string text;
    bool first = true;
    for (const std::string& path : pages) {
        if (core::LowerExtension(path) == "css") {
            state.LitCssText = core::ReadWholeFile(path);
            // Skipping here leaves `first` as it is, so a style sheet listed ahead of the pages
            // does not cost the first page its head.
            continue;
        }
        if (core::FileExists(path)) text += JoinedLitPage(book, path, first);
        // A listed page whose file is absent still counts as the first one and still adds its
        // break.
        first = false;
        text += "<br>";
    }
    NormalizeJoinedText(text);
    CloseDocument(text);
    if (core::Settings().KeepBookFormat) InsertMarkerParagraphs(text);
    core::WriteWholeFile(outputPath, text);
}

std::string FormatLitHtmlAsHtml0(core::BookSession& book, std::string& html) {
    textlib::HtmlUnicodeEntitiesToCp1251(html);
    const std::string path = core::JoinPath(book.BookFolder, book.BookName + ".html0");
    // The request carries the path and not the text, so the file must be written before the
    // conversion step is called.
    core::WriteWholeFile(path, html);
    TxtEngineRequest request;
    request.SourcePath = path;
    request.PassOption = "False";
    request.LitSource = true;
    request.Book = &book;
    return ConversionSteps()->ConvertTxtToHtml0(request);
}

// An empty title or author leaves the old heading of that kind where it is.
void RebuildLitTitles(std::string& html) {
    const textlib::HtmlTextState& h = textlib::HtmlText();
    const core::SettingsState& s = core::Settings();
    RebuiltHeading title, author;
    if (!h.CurrentTitle.empty())
        title = RebuildHeading(html, "BookTitle", s.BookTitleColor, h.CurrentTitle);
    if (!h.CurrentAuthor.empty())
        author = RebuildHeading(html, "BookAuthor", s.BookAuthorColor, h.CurrentAuthor);
    // Looked up after both rebuilds, since erasing old headings moves the positions behind them.
    // The 11 is the mark's length, so the headings land right after it.
    const size_t mark = html.find("<DIV></DIV>");
    if (mark == std::string::npos) return;
    html.insert(mark + 11, author.Heading + title.Heading + author.Subtitle + title.Subtitle);
}

}  // namespace convert
