/*
 * Turns the cleaned html0 text into the pages of the reader book in three stages. Replacements
 * first bring paragraphs and emphasis into a few forms, then PageConversion goes through the
 * result once and writes pages and blocks, and a last set of replacements turns links into buttons
 * and renames the inline tags. The open page and the title positions live in the writer state
 * shared with AddTocLabel, so the scan opens a block before it asks for a contents entry.
 * InsertLrsLineEnds is a separate step for pages already converted.
 */
#include "reader2/LrsBody.h"

#include <cmath>

#include "core/MainWindowHost.h"
#include "core/ReaderRecords.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "reader2/DocumentHead.h"
#include "reader2/FrontPage.h"
#include "reader2/Reader2Messages.h"
#include "reader2/ReaderLinks.h"
#include "reader2/ReaderNumbers.h"
#include "reader2/ReaderPictures.h"
#include "reader2/ReaderShared.h"
#include "reader2/RunningHeads.h"
#include "reader2/WriterRoutines.h"
#include "reader2/WriterState.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace reader2 {
namespace {

using core::ReaderStyleRecord;

const std::string& Style(int element, int attribute) {
    return Styles().At(element, attribute);
}

void ReplacePattern(std::string& text, const std::string& pattern, const std::string& by) {
    text = core::RegExpReplace(text, pattern, by, true);
}

// The repeated unit is a pair of breaks, so one empty line is kept while longer gaps shrink: four
// breaks become two.
void SqueezeLineBreaks(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, "<CR/><CR/>", "", true);
}

// A picture alone in a left, right or plain DIV loses that DIV, so the scan meets the picture tag
// itself. The blank before a closing DIV goes first, or the patterns would not match. A picture in
// a centred DIV stays inside it and is handled later as part of a paragraph.
void LoosenPictures(std::string& text) {
    if (text.find("<IMG") == std::string::npos) return;
    core::ReplaceAll(text, "<DIV align=left>", "<DIV>");
    core::ReplaceAll(text, "<DIV align=right>", "<DIV>");
    core::ReplaceAll(text, " </DIV>", "</DIV>");
    ReplacePattern(text, "<DIV>(<IMG[^>]*>)</DIV>", "$1");
    ReplacePattern(text, "<DIV> (<IMG[^>]*>)</DIV>", "$1");
}

// The html0 paragraphs and emphasis in the few forms the scan knows. A
// no-break space stays a reference; the export turns it into its character
// with the others.
void PrePasses(std::string& text) {
    // This runs first because it looks for DIV tags, which the lines below rename.
    LoosenPictures(text);
    core::ReplaceAll(text, "<DIV id=LastPar align=justify></DIV>", "<CR/>");
    // A centred paragraph that opens a SPAN element becomes a plain one. It has to be done before
    // centred DIVs are renamed, or the pattern would find nothing.
    ReplacePattern(text, "(<SPAN[^>]*>)<DIV align=center>", "$1<P>");
    core::ReplaceAll(text, "</DIV>", "</P>");
    // Centred DIVs go ahead of the general pattern, which would make them plain paragraphs and
    // leave nothing for the centred kind.
    core::ReplaceAll(text, "<DIV align=center>", "<P align=center>");
    ReplacePattern(text, "<DIV[^>]*>", "<P>");
    core::ReplaceAll(text, "</H2>", "</H2><CR/>");
    for (const auto& [from, to] : {std::pair{"<STRONG>", "<B>"}, std::pair{"</STRONG>", "</B>"},
                                   std::pair{"<EM>", "<I>"}, std::pair{"</EM>", "</I>"}})
        core::ReplaceAll(text, from, to);
    // Empty paragraphs can be matched only now that every DIV has become a P.
    for (const char* empty :
         {"<P></P>", "<P> </P>", "<P align=center></P>", "<P align=center> </P>"})
        core::ReplaceAll(text, empty, "<CR/>");
    SqueezeLineBreaks(text);
}

void EmphasisByStyle(std::string& piece, const std::string& style) {
    // Taking the inner tags out before wrapping makes a second call give the same result, which
    // WriteStyledBlock needs because it can call this twice on one piece. In a style that is not
    // italic only bold around the whole piece goes; emphasis on single words stays.
    if (style.find("italic") != std::string::npos) {
        core::ReplaceAll(piece, "<I>", "");
        core::ReplaceAll(piece, "</I>", "");
        piece = "<I>" + piece + "</I>";
    } else {
        DropEnclosingEmphasis(piece, true, false);
    }
}

// A heading's own tags are no LRS: its text goes into the block.
void DropHeadingTags(std::string& piece) {
    const size_t open = piece.find('>');
    if (open != std::string::npos) piece.erase(0, open + 1);
    if (piece.ends_with("</H2>")) piece.resize(piece.size() - 5);
}

void FixedBreaks(std::string& piece) {
    // The searched text stops right after the P, so a following paragraph with an alignment is
    // caught as well.
    core::ReplaceAll(piece, "</P><P", "</P><CR/><P");
    piece += "<CR/>";
}

// The kind selects the steps in Element and ElementSteps. Centred is shaped like a subtitle but
// gets no contents entry and no running title. Styled covers epigraph, verse, annotation and cite,
// which WriteStyledBlock writes.
enum class Kind { Paragraph, Title, Centred, Subtitle, Styled, TextAuthor, Heading };

// "all" lists every subtitle near its page's title, as the option says; the
// short and full contents list a subtitle that is a heading (a poem's book,
// a chapter the import marked so) as they list a title, wherever it stands.
// A subtitle above the book's first title is the book's own.
void AddSubtitleTocLabel(const std::string& piece, bool underATitle) {
    if (Options().TocOpt == "all") {
        AddTocLabel(piece, true);
        return;
    }
    // Passing false skips the distance test in AddTocLabel, and with it the test for a label of
    // mere separators, so that second test is made here.
    if (underATitle && textlib::HasTextBesidesSeparators(textlib::StripMarkup(piece, "")))
        AddTocLabel(piece, false);
}

struct ElementKind {
    Kind kind;
    const char* name;  // element style
    int element;       // record element of its shift and style
    // Kept without its closing bracket, since ReadElementToClose counts nested openings whatever
    // attributes they carry.
    const char* opening;
    const char* closing;
};

// Tags are compared whole, so a SPAN with a further attribute is no element here: Dispatch drops
// the tag and its text is scanned on. H2 is matched by its beginning instead, as the author's
// heading when it names BookAuthor and as the title's otherwise. The tables are static, so the
// returned pointers stay valid.
const ElementKind* KindOfTag(std::string_view tag) {
    static const std::pair<std::string_view, ElementKind> kinds[] = {
        {"<P>", {Kind::Paragraph, "p", core::RePar, "<P", "</P>"}},
        {"<SPAN id=title>", {Kind::Title, "tit", core::ReTit, "<SPAN", "</SPAN>"}},
        {"<P align=center>", {Kind::Centred, "subtit", core::ReSubTit, "<P", "</P>"}},
        {"<SPAN id=subtitle>", {Kind::Subtitle, "subtit", core::ReSubTit, "<SPAN", "</SPAN>"}},
        {"<SPAN id=epigraph>", {Kind::Styled, "epig", core::ReEpig, "<SPAN", "</SPAN>"}},
        {"<SPAN id=verse>", {Kind::Styled, "verse", core::ReVerse, "<SPAN", "</SPAN>"}},
        {"<SPAN id=txtaut>", {Kind::TextAuthor, "txtaut", core::ReTxtAut, "<SPAN", "</SPAN>"}},
        {"<SPAN id=annotation>", {Kind::Styled, "annot", core::ReAnnot, "<SPAN", "</SPAN>"}},
        {"<SPAN id=cite>", {Kind::Styled, "cite", core::ReCite, "<SPAN", "</SPAN>"}},
    };
    for (const auto& [start, kind] : kinds)
        if (tag == start) return &kind;
    static const ElementKind author{Kind::Heading, "baut", core::ReBAut, "<H2", "</H2>"};
    static const ElementKind title{Kind::Heading, "front", core::ReFront, "<H2", "</H2>"};
    if (tag.starts_with("<H2"))
        return tag.find("id=BookAuthor") != std::string_view::npos ? &author : &title;
    return nullptr;
}

// The scan of the prepared text, writing the pages into `out_`.
class PageConversion {
  public:
    // Only a reference to the text is kept, so the text must stay unchanged until Run has
    // returned. Run moves the result out, so one object serves for one conversion.
    explicit PageConversion(const std::string& text) : text_(text) {
        out_.reserve(text.size() + text.size() / 4);
    }

    std::string Run() {
        OpenLrsPage(out_);
        Scan();
        CloseTextBlock(out_);
        // The signature is a text block of its own: the last block has to be closed before it, and
        // a page has to be open around it.
        if (!ReaderWriter().PageOpen) OpenLrsPage(out_);
        out_ += MakeSignatureBlock();
        CloseLrsPage(out_);
        std::erase(out_, '\0');
        return std::move(out_);
    }

  private:
    void Scan() {
        // This is the first character not yet handled, and each round moves it forward. Text ahead
        // of a tag is written before the tag is looked at. A "<" with no ">" after it ends the
        // scan.
        size_t pos = 0;
        int lastShown = -1;
        while (pos < text_.size()) {
            ShowProgress(pos, lastShown);
            const size_t lt = text_.find('<', pos);
            if (lt == std::string::npos) {
                WriteLooseText(text_.substr(pos));
                return;
            }
            if (lt > pos) WriteLooseText(text_.substr(pos, lt - pos));
            const size_t gt = text_.find('>', lt);
            if (gt == std::string::npos) return;
            pos = Dispatch(pos, lt, gt);
        }
    }

    void ShowProgress(size_t pos, int& lastShown) {
        const int percent = static_cast<int>(std::nearbyint(100.0 * pos / text_.size()));
        // Only multiples of 5 are shown, and not the same one twice running: 12 percent shows
        // nothing. A long element can carry the scan past a step.
        if (percent % 5 != 0 || percent == lastShown) return;
        lastShown = percent;
        core::ShowStatusBusy(Msg(MsgId::ConvertingToLrs) + std::to_string(percent) + "%");
    }

    // Handles the tag at `lt`; returns where the scan goes on.
    size_t Dispatch(size_t pos, size_t lt, size_t gt) {
        const std::string_view tag = std::string_view(text_).substr(lt, gt - lt + 1);
        if (tag == "<CR/>") {
            out_ += tag;
        } else if (tag == "<HR>" || tag == "<PgBr>") {
            // The position is stored counting from 1, because 0 means that no page start is known.
            // It is the place where the scan stood, ahead of any loose text before the tag.
            // Element measures its titles in the same way, so the two can be subtracted.
            ReaderWriter().PageStartPos = static_cast<int32_t>(pos + 1);
            // The block lies inside the page and has to be closed first.
            CloseTextBlock(out_);
            CloseLrsPage(out_);
            OpenLrsPage(out_);
        } else if (tag.starts_with("<IMG")) {
            WritePictureBlock(out_, std::string(tag), true);
        } else if (const ElementKind* kind = KindOfTag(tag)) {
            // The element is written whole, so the scan goes on after its closing tag and the tags
            // inside it do not come through here.
            return Element(*kind, pos, lt);
        }
        return gt + 1;  // any other tag is dropped, its text scanned on
    }

    size_t Element(const ElementKind& k, size_t pos, size_t lt) {
        size_t end = 0;
        std::string piece = ReadElementToClose(text_, lt, end, k.opening, k.closing);
        ReaderWriterState& s = ReaderWriter();
        if (k.kind == Kind::Title || k.kind == Kind::Subtitle) {
            s.CurrentTitlePos = static_cast<int32_t>(pos + 1);
            // Before the first page break the first title or subtitle itself serves as the page
            // start, which makes its distance 0.
            if (s.PageStartPos == 0) s.PageStartPos = s.CurrentTitlePos;
        }
        // With the closing tag "</P>" found at 120 the scan goes on at 124. Without a closing tag
        // the end is the text size, and the minimum keeps the position within the text.
        const size_t next = std::min(end + std::char_traits<char>::length(k.closing), text_.size());
        // On true the element counts as written. It then gets no contents entry and no running
        // title, and titleSeen_ stays as it was.
        if (WritePicturesOfPiece(out_, piece)) return next;
        CloseTextBlockBeforeLink(out_, piece, true);
        if (k.kind == Kind::Styled) {
            WriteStyledBlock(piece, k.name, Style(k.element, core::RaShift),
                             Style(k.element, core::RaStyle));
            return next;
        }
        // The block has to be open before the steps run, because AddTocLabel points its entry at
        // the current page and block.
        OpenTextBlock(out_, k.name, Style(k.element, core::RaShift), false);
        ElementSteps(k, piece);
        out_ += piece;
        return next;
    }

    void ElementSteps(const ElementKind& k, std::string& piece) {
        switch (k.kind) {
            case Kind::Paragraph:
                AddParagraphBreaks(piece);
                break;
            case Kind::TextAuthor:
                AddParagraphBreaks(piece);
                return;  // its anchors get no references
            case Kind::Title:
                // From here on the short and full contents may list subtitles too.
                titleSeen_ = true;
                // The running title and the contents entry take the heading before Shape puts
                // breaks and emphasis into it.
                AddRunningTitle(piece, false);
                AddTocLabel(piece, false);
                Shape(piece, core::ReTit);
                break;
            case Kind::Subtitle:
                if (Options().IncludeSubtitlesToFooter == 1) AddRunningTitle(piece, true);
                AddSubtitleTocLabel(piece, titleSeen_);
                Shape(piece, core::ReSubTit);
                break;
            case Kind::Centred:
                Shape(piece, core::ReSubTit);
                break;
            case Kind::Heading:
                DropHeadingTags(piece);
                EmphasisByStyle(piece, Style(k.element, core::RaStyle));
                FixedBreaks(piece);
                break;
            // Element has already written these and returned.
            case Kind::Styled:
                return;
        }
        AddAnchorReferences(piece);
    }

    // Emphasis by the element's style, long centred lines broken by the
    // average character width of its font, fixed breaks.
    static void Shape(std::string& piece, int element) {
        EmphasisByStyle(piece, Style(element, core::RaStyle));
        const float size = static_cast<float>(ReaderNumber(Style(element, core::RaFontSize)));
        // A broken line comes back as several paragraphs, so FixedBreaks has to follow to put
        // breaks between them.
        BreakLongCenteredTitle(piece, PointsToPixels(size) * 0.51f, Style(element, core::RaAlign));
        FixedBreaks(piece);
    }

    void WriteLooseText(std::string text) {
        if (text.find_first_not_of(' ') == std::string::npos) return;
        text = textlib::StripMarkup(text, "");
        core::ReplaceAll(text, "&nbsp;", " ");
        // Tested again because text made only of no-break spaces has just turned into blanks.
        if (text.find_first_not_of(' ') == std::string::npos) return;
        OpenTextBlock(out_, "p", Style(core::RePar, core::RaShift), false);
        out_ += "<P>" + text + (Options().SeparatePars == 1 ? "</P><CR/><CR/>" : "</P><CR/>");
    }

    void WriteStyledBlock(std::string piece, const std::string& name, const std::string& shift,
                          std::string style) {
        std::string author;
        // Authors inside the piece are cut out here, so that the second round of the loop can
        // write them in their own style.
        if (piece.find("<SPAN id=txtaut>") != std::string::npos) {
            EmphasisByStyle(piece, style);
            author = TakeTextAuthors(piece);
        }
        OpenTextBlock(out_, name, shift, false);
        // The first round writes the piece and the second the authors, in a separate block.
        // Without authors the first round is the last.
        for (bool authorRound = false;; authorRound = true) {
            EmphasisByStyle(piece, style);
            // Paragraphs one break apart get their second break before direct neighbours get their
            // first. The other way round, the new single breaks would be doubled as well.
            core::ReplaceAll(piece, "</P><CR/><P>", "</P><CR/><CR/><P>");
            core::ReplaceAll(piece, "</P><P>", "</P><CR/><P>");
            piece += Options().SeparatePars == 1 ? "<CR/><CR/>" : "<CR/>";
            AddAnchorReferences(piece);
            out_ += piece;
            if (authorRound || author.empty()) return;
            CloseTextBlock(out_);
            OpenTextBlock(out_, "txtaut", Style(core::ReTxtAut, core::RaShift), false);
            style = Style(core::ReTxtAut, core::RaStyle);
            piece = author;
        }
    }

    // Two author spans holding one paragraph each come back as two paragraphs in a row, free of
    // SPAN tags. The loop ends because each call of ExtractTextAuthorSpan either cuts one span out
    // or, when a span is not closed, strips all SPAN tags from the piece.
    static std::string TakeTextAuthors(std::string& piece) {
        std::string author;
        for (;;) {
            author += ExtractTextAuthorSpan(piece);
            author = core::RegExpReplace(author, "<SPAN[^>]*>", "", true);
            core::ReplaceAll(author, "</SPAN>", "");
            if (piece.find("<SPAN id=txtaut>") == std::string::npos) return author;
            // An italic style loses nothing by this: WriteStyledBlock calls EmphasisByStyle again
            // before writing the piece.
            core::ReplaceAll(piece, "<I>", "");
            core::ReplaceAll(piece, "</I>", "");
        }
    }

    const std::string& text_;
    std::string out_;
    bool titleSeen_ = false;
};

void PostPasses(std::string& pages) {
    // Links are converted while their A tags still stand. Those left over are then removed and
    // their text stays.
    ConvertLinksToButtons(pages, false);
    ReplacePattern(pages, "<A[^>]*>", "");
    core::ReplaceAll(pages, "</A>", "");
    ReplacePattern(pages, "<SPAN[^>]*>", "");
    core::ReplaceAll(pages, "</SPAN>", "");
    core::ShowStatusBusy(Msg(MsgId::CleaningLrs));
    core::ReplaceAll(pages, "<P align=center>", "<P>");
    // Needed a second time, because the scan has added breaks of its own.
    SqueezeLineBreaks(pages);
    // The longest run is tried first, so two or three breaks before the end of a page go in one
    // replacement.
    for (const char* end : {"<CR/><CR/><CR/></Page>", "<CR/><CR/></Page>", "<CR/></Page>"})
        core::ReplaceAll(pages, end, "</Page>");
    for (const char* end : {"<CR/><CR/><CR/></TextBlock></Page>", "<CR/><CR/></TextBlock></Page>",
                            "<CR/></TextBlock></Page>"})
        core::ReplaceAll(pages, end, "</TextBlock></Page>");
    // A page that holds nothing is removed whole, start tag included.
    for (const char* empty : {"<Page[^>]*><CR/><CR/><CR/></Page>", "<Page[^>]*><CR/><CR/></Page>",
                              "<Page[^>]*><CR/></Page>", "<Page[^>]*></Page>"})
        ReplacePattern(pages, empty, "");
    static const std::pair<const char*, const char*> inline_[] = {
        {"<B>", "<Bold>"},
        {"</B>", "</Bold>"},
        {"<I>", "<Italic>"},
        {"</I>", "</Italic>"},
        {"<SUP>", "<Sup>"},
        {"</SUP>", "</Sup>"},
        {"<SUB>", "<Sub>"},
        {"</SUB>", "</Sub>"},
        {"<U>",
         "<Span textlinewidth=\"5\"><EmpLine emplineposition=\"after\" emplinetype=\"solid\">"},
        {"</U>", "</EmpLine></Span>"}};
    for (const auto& [from, to] : inline_) core::ReplaceAll(pages, from, to);
}

}  // namespace

void ConvertHtml0ToLrsPages(std::string& text) {
    PrePasses(text);
    // An empty text stays empty and gets no page, not even one for the signature.
    if (text.empty()) return;
    std::string pages = PageConversion(text).Run();
    PostPasses(pages);
    // The text is replaced only now, since the scan reads it through a reference.
    text = std::move(pages);
}

// Each further opening found before the current closing tag moves the end on by one closing tag.
// In "<P>a<P>b</P>c</P>" the first closing stands at 8, but the opening at 4 lies before it, so
// the end moves to 13 and the piece takes all 17 characters. Without a matching closing tag the
// piece runs to the end of the text.
std::string ReadElementToClose(const std::string& text, size_t start, size_t& end,
                               const std::string& opening, const std::string& closing) {
    end = text.find(closing, start);
    size_t next = text.find(opening, start + 1);
    while (end != std::string::npos && next != std::string::npos && next <= end) {
        end = text.find(closing, end + 1);
        next = text.find(opening, next + 1);
    }
    if (end == std::string::npos) end = text.size();
    return text.substr(start, end - start + closing.size());
}

void AddParagraphBreaks(std::string& piece) {
    const bool separate = Options().SeparatePars == 1;
    // With separate paragraphs two breaks give an empty line between them; otherwise one break
    // only starts a new line.
    core::ReplaceAll(piece, "</P><P", separate ? "</P><CR/><CR/><P" : "</P><CR/><P");
    piece += separate ? "<CR/><CR/>" : "<CR/>";
}

std::string ExtractTextAuthorSpan(std::string& piece) {
    const size_t p = piece.find("<SPAN id=txtaut>");
    if (p == std::string::npos) return {};
    const size_t q = piece.find("</SPAN>", p);
    // For an unclosed span the marks go and the author's text stays in the piece. This also leaves
    // no author tag behind, so the loop in TakeTextAuthors can end.
    if (q == std::string::npos) {
        for (const char* tag : {"<I>", "</I>", "</SPAN>"}) core::ReplaceAll(piece, tag, "");
        piece = core::RegExpReplace(piece, "<SPAN[^>]*>", "", true);
        return {};
    }
    // The 7 is the length of the closing SPAN tag, which belongs to the part cut out.
    std::string span = piece.substr(p, q + 7 - p);
    piece.erase(p, span.size());
    core::ReplaceAll(span, "<I>", "");
    core::ReplaceAll(span, "</I>", "");
    return span;
}

void DropEnclosingEmphasis(std::string& piece, bool bold, bool italic) {
    const std::pair<const char*, const char*> pairs[] = {{"<B>", "</B>"}, {"<I>", "</I>"}};
    for (int i = 0; i < 2; ++i) {
        if (!(i == 0 ? bold : italic)) continue;
        const auto [open, close] = pairs[i];
        const size_t p = piece.find(open);
        const size_t q = piece.rfind(close);
        if (p == std::string::npos || q == std::string::npos || q <= p) continue;
        const size_t openEnd = p + std::char_traits<char>::length(open);
        // The pair goes only when nothing but markup stands before the first opening and after the
        // last closing tag. "<P><B>Text</B></P>" becomes "<P>Text</P>", while a paragraph with a
        // word ahead of the bold keeps it.
        if (!IsBlankMarkup(piece.substr(0, openEnd)) || !IsBlankMarkup(piece.substr(q))) continue;
        // The closing tag is erased first, so the position of the opening one still holds.
        piece.erase(q, std::char_traits<char>::length(close));
        piece.erase(p, openEnd - p);
    }
}

void InsertLrsLineEnds(std::string& pages) {
    ReplacePattern(pages, "(<Page[^>]*>)", "\r\n$1\r\n");
    core::ReplaceAll(pages, "</Page>", "\r\n</Page>\r\n");
    ReplacePattern(pages, "(<TextBlock[^>]*>)", "\r\n$1\r\n");
    core::ReplaceAll(pages, "</TextBlock>", "\r\n</TextBlock>\r\n");
    core::ReplaceAll(pages, "<P>", "\r\n<P>");
    core::ReplaceAll(pages, "</P>", "</P>\r\n");
    ReplacePattern(pages, "(<ImageBlock[^>]*>)", "\r\n$1\r\n");
    core::ReplaceAll(pages, "</ImageBlock>", "\r\n</ImageBlock>\r\n");
    // Neighbouring tags have each brought their own line ends, and the runs shrink to one here.
    textlib::CollapseRepeatedSymbol(pages, "\r\n", "", true);
    // This has to follow the collapsing, which would otherwise remove the empty line set before
    // each page.
    core::ReplaceAll(pages, "<Page", "\r\n<Page");
}

}  // namespace reader2
