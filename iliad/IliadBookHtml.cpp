/*
 * Turns the book's markup into one complete, styled page and writes it to the work page. Three
 * makers each hand a BuilderForm to the shared BuildIliadHtml, which takes the text by reference
 * through a fixed run of in-place rewrites, with choices read from the settings record. Text that
 * belongs at the front gathers in a Pieces record until PutOpening sets it where the BODY tag
 * stood. Two placeholders join distant steps: "<HR>" means a page break until PlacePageBreaks, and
 * "<BRT>" a protected line break until FinishBreaks. Moving a step across the one that resolves
 * its placeholder changes the page.
 */
#include "iliad/IliadBookHtml.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/ExportArrangement.h"
#include "bookdoc/HeadingMarks.h"
#include "bookdoc/PageBreaks.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "iliad/IliadBookPieces.h"
#include "iliad/IliadFootnotes.h"
#include "iliad/IliadState.h"
#include "iliad/IliadText.h"
#include "importers/Fb2Kept.h"
#include "textlib/TextPrimitives.h"

namespace iliad {
namespace {

// Page breaks before titles keep at least this many characters apart.
constexpr int32_t PageBreakDistance = 2000;
// In points, because it goes through SizeStyle: a break ends up as <BR style="FONT-SIZE:8pt">.
constexpr const char* BreakSize = "8";

// Where the three builders differ; the steps themselves are shared.
struct BuilderForm {
    // The two word-processor builders (Word, OpenDozevi): the iLiad cover,
    // the heading after two kept breaks, footnotes, hyphenation,
    // the description page, squeezed page breaks and an optional credit.
    bool WordProcessor;
    // OpenDozevi: a head with the page rule stands where the BODY tag was,
    // paragraphs carry align and line height.
    bool OpenDozevi;
    const char* PlainFont;  // what a coloured FONT tag becomes
    const char* PageBreak;  // what "<HR>" becomes
};

constexpr BuilderForm WordForm{true, false, "<FONT>",
                               "<DIV style=\"page-break-before: always\">&nbsp;</DIV>"};
constexpr BuilderForm OpenDozeviForm{
    true, true, "<FONT color=#000000>",
    "<P ALIGN=CENTER STYLE=\"margin-bottom: 0mm; page-break-before: always\"></P>"};
constexpr BuilderForm OutputForm{false, false, "<FONT>",
                                 "<DIV style=\"page-break-before: always\">&nbsp;</DIV>"};

// Strings prepared before the rewriting starts. Opening is the one that still grows: the cover and
// then the heading are appended to it, so both steps must run before PutOpening uses it.
// LineHeight is filled for OpenDozevi alone.
struct Pieces {
    std::string Indent, Opening, HeaderStyle, TitleStyle, SubtitleStyle, LineHeight;
};

// The result carries the closing ">" of the tag, so it must be appended to a tag left open: "<SPAN
// id=title" with size "14" becomes <SPAN id=title style="FONT-SIZE:14pt">.
std::string SizeStyle(const std::string& size) {
    return " style=\"FONT-SIZE:" + size + "pt\">";
}

// OpenDozevi's line height in points ("10.45pt"), "" for none.
std::string OpenDozeviLineHeight(const core::SettingsState& s) {
    if (s.IliadLineHeight == "normal") return "";
    // The setting is a percentage of the text size: "95%" with size "11" gives 95 * 0.01 * 11 =
    // 10.45, hence "10.45pt". A percentage or size that is not positive yields no line height at
    // all.
    const double percent = core::LeadingNumber(s.IliadLineHeight);
    const double size = core::LeadingNumber(s.IliadTextSize);
    if (percent <= 0 || size <= 0) return "";
    return ShortestDecimal(static_cast<float>(percent * 0.01 * size)) + "pt";
}

// Word and html form of the opening: the book-wide font, weight and line height sit on the BODY
// tag itself, so later steps style just the exceptions. Without a title the HEAD is left out
// entirely.
std::string BodyOpening(const core::SettingsState& s, const std::string& title) {
    return (title.empty() ? "" : "<HEAD><TITLE>" + title + "</TITLE></HEAD>") +
           "<BODY style=\"FONT-WEIGHT:" + (s.IliadBold == 1 ? "bold" : "normal") +
           "; FONT-SIZE:" + s.IliadTextSize +
           "pt; MARGIN-LEFT:0px; MARGIN-RIGHT:0px; "
           "MARGIN-TOP:0px; MARGIN-BOTTOM:0px; LINE-HEIGHT:" +
           s.IliadLineHeight + "; FONT-FAMILY:" + s.IliadFontName + "\">";
}

// OpenDozevi form of the opening: page size and margins go into an @page rule instead of a BODY
// style. The margins must stay in the CSS order of top, right, bottom, left.
std::string PageHeadOpening(const core::SettingsState& s, const std::string& title) {
    auto mm = [](float v) { return ShortestDecimal(v) + "mm"; };
    return "<HEAD>" + (title.empty() ? "" : "<TITLE>" + title + "</TITLE>") +
           "<STYLE><!--@page{size: " + mm(s.IliadPgWidth) + " " + mm(s.IliadPgHeight) +
           "; margin: " + mm(s.IliadMarTop) + " " + mm(s.IliadMarRight) + " " + mm(s.IliadMarBot) +
           " " + mm(s.IliadMarLeft) +
           ";}\r\nDIV.sdfootnote { margin-bottom: 0cm; font-size:" + s.IliadFootNoteSize +
           "pt }\r\n--></STYLE></HEAD>";
}

Pieces MakePieces(const IliadHtmlRequest& request, const BuilderForm& form) {
    const core::SettingsState& s = core::Settings();
    Pieces p;
    const std::string title = core::TrimBlanks(request.Title);
    // One "&nbsp;" for each unit of the setting, so 3 gives three of them; zero or less leaves the
    // indent empty.
    for (int i = 0; i < s.IliadParIndent; ++i) p.Indent += "&nbsp;";
    p.HeaderStyle = SizeStyle(s.IliadHeaderSize);
    p.TitleStyle = SizeStyle(s.IliadTitleSize);
    p.SubtitleStyle = SizeStyle(s.IliadSubTitleSize);
    if (form.OpenDozevi) {
        p.LineHeight = OpenDozeviLineHeight(s);
        p.Opening = PageHeadOpening(s, title);
    } else {
        p.Opening = BodyOpening(s, title);
    }
    return p;
}

// The book's own lines, indents and signature go; the kept description is
// put in (html output) or its marks removed.
void PrepareText(std::string& html, const BuilderForm& form) {
    if (!form.WordProcessor) {
        importers::InsertFb2Description(core::Session(), html, false);
        // The link above the author is the editor's own.
        bookdoc::RemoveEditorDescriptionLink(html);
    }
    bookdoc::RemoveSignatureBlock(html);
    JoinLineEnds(html);
    textlib::CollapseRepeatedSymbol(html, " ", "", true);
    if (form.WordProcessor) importers::RemoveFb2DescriptionMarks(html);
    // The book's own indents must go here because BuildIliadHtml later writes the configured
    // Indent after each paragraph start; keeping both would add them together.
    editops::SetParagraphIndent(html, 0, "", false);
}

void AddCoverAndPictures(std::string& html, Pieces& p, const BuilderForm& form) {
    const std::string folder = core::Globals().TmpOutFolder;
    // The web page keeps every picture, the cover among them, in the
    // reader's form beside it.
    if (!form.WordProcessor) {
        MakeIliadPictures(html, folder);
        return;
    }
    // The cover goes in only when a cover tag is recognised and its picture is made; the && keeps
    // MakeCoverImage from running without the first. The "<HR>" behind it puts the text on a new
    // page, or vanishes in PlacePageBreaks when page breaks are switched off.
    const IliadOutputState& state = IliadOutput();
    std::string coverTag;
    if (bookdoc::IsCoverImageTag(html, state.IliadCoverPicturePath, state.IliadBookCoverTag,
                                 true) &&
        Hooks().MakeCoverImage(state.IliadCoverPicturePath, state.IliadBookCoverTag, coverTag,
                               folder))
        p.Opening += "<DIV align=center>" + coverTag + "</DIV><HR>";
    // The cover tag made above sits in Opening, not in the text, so this pass over the IMG tags
    // does not convert it a second time.
    MakeIliadPictures(html, folder);
}

void AddHeading(std::string& html, Pieces& p, const BuilderForm& form) {
    // Taking the heading out of the text and putting it into Opening moves it to the front of the
    // book, behind the cover if there is one. Only the html output asks for the description link
    // in it.
    const std::string heading = ExtractIliadBookHeading(html, !form.WordProcessor);
    if (heading.empty()) return;
    // "<BRT>" survives the squeeze of repeated breaks: two lines stay free
    // above the heading.
    p.Opening += form.WordProcessor ? "<BRT><BRT>" + heading + "<HR>" : heading + "<BR><BR>";
}

// The footnote text; the note blocks leave the book on the way.
std::string MakeFootnoteText(std::string& html, const Pieces& p, const BuilderForm& form,
                             bool& failed) {
    const core::SettingsState& s = core::Settings();
    const FootnoteRequest request{p.Indent, s.IliadFootNoteItalic == 1, s.IliadFootNoteSize + "pt"};
    std::string notes = form.OpenDozevi ? MakeOpenDozeviFootnotes(html, request, failed)
                                        : MakeWordFootnotes(html, request, failed);
    // On failure the text is handed back untreated; BuildIliadHtml checks the flag and drops it.
    if (failed || notes.empty()) return notes;
    if (s.IliadHyphenate == 1) {
        bookdoc::MakerServices()->InsertSoftHyphens(notes);
        if (!form.OpenDozevi) {
            core::ReplaceAll(notes, "<DIV align=justify>", "<DIV style=\"text-align:justify\">");
            editops::TrimParagraphStarts(notes);
        }
    }
    editops::ChangeDashStyle(notes, s.IliadDashes, true);
    if (form.OpenDozevi) {
        core::ReplaceAll(notes, "<DIV align=justify>",
                         "<DIV align=justify style=\"margin-left: 0mm\">");
        // "<DIV1" does not match the search above, so blocks written that way keep clear of the
        // added margin. Renaming them before that replacement would let justified ones receive it
        // too.
        core::ReplaceAll(notes, "<DIV1", "<DIV");
        core::ReplaceAll(notes, "</DIV1>", "</DIV>");
    }
    return notes;
}

// The first BODY tag becomes the opening, every other one goes.
void PutOpening(std::string& html, const std::string& opening) {
    // Copies the stretches between BODY tags into a new string: "A<BODY x>B<BODY>C" becomes "A",
    // the opening, then "BC". The opening enters only in place of a closed BODY tag, so the text
    // must still hold one at this point.
    std::string out;
    out.reserve(html.size() + opening.size());
    size_t copied = 0;
    bool first = true;
    for (size_t at = html.find("<BODY"); at != std::string::npos; at = html.find("<BODY", copied)) {
        const size_t end = html.find('>', at);
        // A tag that never closes ends the walk; it and the text after it are copied unchanged
        // below.
        if (end == std::string::npos) break;
        out.append(html, copied, at - copied);
        if (first) out += opening;
        first = false;
        copied = end + 1;
    }
    out.append(html, copied, std::string::npos);
    html = std::move(out);
}

void StyleHeadingsAndColours(std::string& html, const Pieces& p, const BuilderForm& form) {
    // Colours survive only when the grey scale setting is 1. Otherwise the opening tag is swapped
    // for a plain FONT rather than removed, so the closing </FONT> tags keep their partners.
    if (core::Settings().IliadGrayScale != 1)
        core::RegExpReplaceInPlace(html, "<FONT color=#[^>]*>", form.PlainFont, true);
    // Each pattern takes the whole opening tag, so earlier attributes are dropped. The
    // replacements show no ">" because the style strings from SizeStyle bring it.
    core::RegExpReplaceInPlace(html, "<H2 id=BookAuthor[^>]*>",
                               "<H2 id=BookAuthor align=center" + p.HeaderStyle, true);
    core::RegExpReplaceInPlace(html, "<H2 id=BookTitle[^>]*>",
                               "<H2 id=BookTitle align=center" + p.HeaderStyle, true);
    // The description page has been appended by now, so its own title, also a "SPAN id=title",
    // gets this size as well.
    core::RegExpReplaceInPlace(html, "<SPAN id=title[^>]*>", "<SPAN id=title" + p.TitleStyle, true);
    core::RegExpReplaceInPlace(html, "<SPAN id=subtitle[^>]*>",
                               "<SPAN id=subtitle" + p.SubtitleStyle, true);
}

void ShapeParagraphs(std::string& html, const BuilderForm& form) {
    const core::SettingsState& s = core::Settings();
    editops::ReplaceEmptyParagraphsWithBr(html, false);
    if (form.WordProcessor && s.IliadHyphenate == 1) {
        // Turns hard blanks into plain ones, so this step has to come before BuildIliadHtml
        // inserts the "&nbsp;" indents and before PlacePageBreaks inserts a break holding
        // "&nbsp;"; run later, it would wipe those out.
        core::ReplaceAll(html, "&nbsp;", " ");
        bookdoc::MakerServices()->InsertSoftHyphens(html);
        editops::TrimParagraphStarts(html);
    }
    editops::ChangeDashStyle(html, s.IliadDashes, false);
    if (s.IliadSeparatePars == 1) editops::SeparateParagraphsWithBr(html, true);
}

void PlacePageBreaks(std::string& html, const BuilderForm& form) {
    if (core::Settings().IliadPageBreaks != 1) {
        // This also removes the marks that the cover and heading steps left behind their pieces.
        core::ReplaceAll(html, "<HR>", "");
        return;
    }
    bookdoc::InsertPageBreaksByTitles(html, PageBreakDistance, false, false, 1);
    if (form.WordProcessor) {
        // Empty lines touching a page break are dropped: "<BR><HR><BR>" first becomes "<BR><HR>",
        // then "<HR>". The heading's "<BRT>" marks do not match, so the lines above it survive
        // behind a cover's break.
        core::ReplaceAll(html, "<HR><BR>", "<HR>");
        core::ReplaceAll(html, "<BR><HR>", "<HR>");
    }
    core::ReplaceAll(html, "<HR>", form.PageBreak);
}

// The tag that replaces "<DIV align=justify>", the book's paragraph mark, whatever alignment is
// set. Word and html take the alignment as a style; OpenDozevi takes it as an attribute, with the
// line height as style when there is one.
std::string ParagraphStart(const Pieces& p, const BuilderForm& form) {
    const bool justify = core::Settings().IliadJustify == 1;
    if (!form.OpenDozevi)
        return justify ? "<DIV style=\"text-align:justify\">" : "<DIV style=\"text-align:left\">";
    const std::string align = justify ? "<DIV align=justify" : "<DIV align=left";
    if (p.LineHeight.empty()) return align + ">";
    return align + " style=\"line-height:" + p.LineHeight + "\">";
}

// Runs of breaks become one (the kept "<BRT>" pairs come back as two), and
// every break gets the small size so that empty lines stay low.
void FinishBreaks(std::string& html) {
    // Closes the gap between breaks parted by a blank, which the squeeze below would not see as
    // neighbours.
    core::ReplaceAll(html, "<BR> <BR>", "<BR><BR>");
    textlib::CollapseRepeatedSymbol(html, "<BR>", "", true);
    // Must follow the squeeze: "<BRT><BRT>" comes out as two breaks, but turned back any earlier
    // it would shrink to one.
    core::ReplaceAll(html, "<BRT>", "<BR>");
    // Comes last because the steps above look for the bare "<BR>", which no longer exists once the
    // style is in the tag.
    core::ReplaceAll(html, "<BR>", std::string("<BR") + SizeStyle(BreakSize));
}

void BuildIliadHtml(std::string& html, bool& footnotesFailed, const IliadHtmlRequest& request,
                    const BuilderForm& form) {
    const core::SettingsState& s = core::Settings();
    Pieces p = MakePieces(request, form);
    PrepareText(html, form);
    AddCoverAndPictures(html, p, form);
    AddHeading(html, p, form);
    // The closing tags go because the description page, notes and credit are still to be appended;
    // one new pair is written after them.
    core::ReplaceAll(html, "</BODY>", "");
    core::ReplaceAll(html, "</HTML>", "");
    std::string notes;
    if (form.WordProcessor && !request.TestBook && s.IliadMakeFootnotes == 1) {
        notes = MakeFootnoteText(html, p, form, footnotesFailed);
        // Nothing is written to the work page, but the caller's string has already lost its
        // heading and been partly rewritten. The flag is not reset in this function, and is left
        // alone when no footnotes are wanted.
        if (footnotesFailed) return;
    }
    PutOpening(html, p.Opening);
    // Appended before the styling steps on purpose of order: the page then gets the same title
    // size, paragraph form, dashes and breaks as the book's text.
    if (form.WordProcessor && !request.SkipDescriptionPage) {
        const std::string page = MakeIliadDescriptionPage(html);
        if (!page.empty()) html += "<BR>" + page;
    }
    StyleHeadingsAndColours(html, p, form);
    ShapeParagraphs(html, form);
    PlacePageBreaks(html, form);
    core::ReplaceAll(html, "<DIV align=justify>", ParagraphStart(p, form) + p.Indent);
    const bool credit = !form.WordProcessor || !request.SkipCredit;
    // The notes join after the paragraph rewrite, since they were built with their own indent and
    // style; before it, their justified blocks could be indented twice. Their breaks still pass
    // through FinishBreaks.
    html += notes + (credit ? IliadCreditBlock() : "") + "</BODY></HTML>";
    FinishBreaks(html);
    // The web page, opened again, takes each heading back by its mark.
    if (!form.WordProcessor) bookdoc::MarkHeadingKinds(html);
    core::WriteWholeFile(WorkHtmlPath(), html);
}

}  // namespace

// Its blocks are centred, so they never match the paragraph mark, and its leading "<BR>" is a bare
// one that FinishBreaks can restyle when the block is part of a page.
std::string IliadCreditBlock() {
    return std::string(
               "<BR><SPAN id=FCSIGN><DIV align=center>This file was created with "
               "Foliocrafter program</DIV><DIV align=center>") +
           core::ContactAddress + "</DIV><DIV align=center>" + core::ShortDateText() +
           "</DIV></SPAN>";
}

void MakeIliadWordHtml(std::string& html, bool& footnotesFailed, const IliadHtmlRequest& request) {
    BuildIliadHtml(html, footnotesFailed, request, WordForm);
}

void MakeIliadOpenDozeviHtml(std::string& html, bool& footnotesFailed,
                             const IliadHtmlRequest& request) {
    BuildIliadHtml(html, footnotesFailed, request, OpenDozeviForm);
}

void MakeIliadOutputHtml(std::string& html, const IliadHtmlRequest& request) {
    // Footnotes are made only for the word-processor forms, so this path never sets the flag and
    // there is no failure to report.
    bool unused = false;
    BuildIliadHtml(html, unused, request, OutputForm);
}

}  // namespace iliad
