/*
 * Turns the book text into the finished Rocket page through string passes whose order matters, run
 * by BuildRocketHtml. Headings are marked while their spans still exist, then the text is cleaned,
 * its tags are brought to one spelling, and it is hyphenated and indented. Head, cover and credits
 * are added next, and the last passes work on the whole page. Up to FinishPage, blocks are found
 * by the exact Justify and Centre strings; afterwards they have the quoted upper-case spelling
 * that the index builder compares with. Two control characters serve as temporary marks on the
 * way.
 */
#include "rocket/RocketHtml.h"

#include <algorithm>

#include "bookdoc/BookPages.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/ExportArrangement.h"
#include "bookdoc/HeadingMarks.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "devfonts/RocketFonts.h"
#include "hyphen/DeviceFitting.h"
#include "hyphen/SoftHyphenPass.h"
#include "importers/Fb2Kept.h"
#include "pictures/DevicePictures.h"
#include "rocket/RocketMessages.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace rocket {

namespace {

const std::string CrLf = "\r\n";
constexpr char NoBreak = '\xA0';
// Stands for the opening tag of a paragraph made from a special span, which
// gets no indent.
constexpr char SpanParagraphMark = '\x13';
// Keeps a centred block from being joined to the paragraph after it.
constexpr char CentredBlockMark = '\x08';
constexpr char Justify[] = "<DIV align=justify>";
constexpr char Centre[] = "<DIV align=center>";

void Exact(std::string& text, std::string_view find, std::string_view replacement) {
    core::ReplaceAll(text, find, replacement);
}
// Any letter case found; the replacement written as given.
void AnyCase(std::string& text, std::string_view find, std::string_view replacement) {
    core::ReplaceAll(text, find, replacement, core::AnsiLowerTable());
}
void Pattern(std::string& text, const std::string& pattern, const std::string& replacement) {
    core::RegExpReplaceInPlace(text, pattern, replacement, false);
}
void SqueezeBlanks(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
}
// Line ends become blanks before blanks are squeezed, so words on two lines stay apart by a single
// blank.
void JoinLines(std::string& text) {
    Exact(text, CrLf, " ");
    SqueezeBlanks(text);
    textlib::RemoveBlanksBetweenTags(text, true, true);
}
std::string Quoted(const std::string& value) {
    return "\"" + value + "\"";
}

// The next title span, or subtitle span that is a heading of its own, at or
// after `from`; npos when none. A separator line is none, nor is a subtitle
// above the book's first title (the book's own, under its name).
size_t NextHeading(const std::string& text, size_t from, size_t& tagLength) {
    static constexpr std::string_view TitleStart = "<SPAN id=title>";
    static constexpr std::string_view SubtitleStart = "<SPAN id=subtitle>";
    for (;;) {
        // A missing span is npos, the largest size_t, so the comparison below also settles the
        // cases where one kind or both have run out: with neither left, npos is returned as the
        // title's place.
        const size_t title = text.find(TitleStart, from);
        const size_t subtitle = text.find(SubtitleStart, from);
        if (title <= subtitle) {
            tagLength = TitleStart.size();
            return title;
        }
        const size_t end = text.find("</SPAN>", subtitle);
        const std::string inner =
            text.substr(subtitle, end == std::string::npos ? 0 : end - subtitle);
        // This looks back from the subtitle to the start of the text, not just to `from`, so a
        // title handled earlier still counts.
        const bool underATitle = text.rfind(TitleStart, subtitle) != std::string::npos;
        if (underATitle && textlib::HasTextBesidesSeparators(textlib::StripMarkup(inner, ""))) {
            tagLength = SubtitleStart.size();
            return subtitle;
        }
        from = subtitle + 1;
    }
}

// Every heading (a title, or a subtitle that heads a part of the book) gets
// a named place at the start of its text, so that the go-to menu lists the
// book's chapters (the spans go with the cleaning).
void MarkChapters(std::string& text) {
    // The copy grows from left to right: `copied` is how far the text has been taken over, and
    // each name goes in at `at`. With a title span at 0 (15 characters) followed by a bare DIV tag
    // (5 characters), the name FcRbChapter1 is put in at 20.
    std::string out;
    out.reserve(text.size() + text.size() / 64);
    size_t copied = 0, tagLength = 0;
    int chapter = 0;
    for (size_t f = NextHeading(text, 0, tagLength); f != std::string::npos;
         f = NextHeading(text, f + 1, tagLength)) {
        size_t at = f + tagLength;
        // Inside the heading's first block, so that the name lies in its line.
        if (text.compare(at, 4, "<DIV") == 0) {
            const size_t gt = text.find('>', at);
            if (gt != std::string::npos) at = gt + 1;
        }
        out.append(text, copied, at - copied);
        out += std::string("<A name=") + RocketChapterName + std::to_string(++chapter) + "></A>";
        copied = at;
    }
    if (chapter == 0) return;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

// The page's code page, as it names it.
int32_t CleanBookText(std::string& text, const RocketPageOptions& o) {
    Exact(text, "\x85", "...");
    bookdoc::IsCoverImageTag(text, o.CoverFile, o.CoverTag, false);
    bookdoc::RemoveSignatureBlock(text);
    bookdoc::ArrangeHtmlForExport(text, bookdoc::ExportRows::Rocket(!o.HypHard));
    importers::InsertFb2Description(core::Session(), text, false);
    bookdoc::RemoveEditorDescriptionLink(text);
    // The page holds the one code page the book's letters need.
    int32_t codePage = 0;
    text = textlib::BookTextInLettersPage(text, &codePage);
    core::ShowStatusBusy(RocketMessage(RocketMsg::HtmlParagraphs));
    JoinLines(text);
    Exact(text, "&nbsp;", std::string(1, NoBreak));
    // Runs of no-break spaces shrink to one here, so this has to come before the paragraph indent,
    // itself such a run, is put in.
    textlib::CollapseRepeatedSymbol(text, std::string(1, NoBreak), "", true);
    return codePage;
}

// Centred paragraphs go first, because the later pattern turns whatever paragraph tags are left
// into justified blocks. Replacing Justify and Centre by themselves changes nothing but letter
// case, which lets the later exact searches find them. Right-aligned DIV tags are left alone.
void MakeBlocks(std::string& text) {
    AnyCase(text, "<P align=center>", Centre);
    AnyCase(text, "</P>", "</DIV>");
    Pattern(text, "<P[^>]*>", Justify);
    AnyCase(text, Justify, Justify);
    AnyCase(text, Centre, Centre);
    AnyCase(text, "<DIV align=left>", Justify);
    Pattern(text, "<DIV style[^>]*>", Justify);
    AnyCase(text, "<DIV>", Justify);
}

void MakeTitles(std::string& text) {
    core::ShowStatusBusy(RocketMessage(RocketMsg::HtmlTitles));
    // Rules step aside while every heading becomes a centred H2.
    Exact(text, "<HR>", "<PB>");
    Pattern(text, "<H[^>]*>", "<H2 align=center>");
    Pattern(text, "</H[^>]*>", "</H2>");
    Exact(text, "<PB>", "<HR SIZE=0>");
    AnyCase(text, "</DIV>", "</DIV>");
    AnyCase(text, "<BR>", "<BR>");
    // Runs were already shrunk to one, so one removal clears a leading no-break space and the
    // indent added later isn't lengthened. It also empties blocks that held nothing else, which
    // the next two lines turn into line breaks.
    Exact(text, std::string(Justify) + NoBreak, Justify);
    Exact(text, std::string(Justify) + "</DIV>", "<BR>");
    Exact(text, std::string(Justify) + " </DIV>", "<BR>");
}

// Besides swapping STRONG and EM for B and I, this settles the upper case that FinishPage, the
// link and picture pass and the index look for letter by letter.
void MakeFontStyles(std::string& text) {
    core::ShowStatusBusy(RocketMessage(RocketMsg::HtmlFontStyles));
    for (const char* tag : {"<B>", "</B>", "<I>", "</I>", "<A ", "</A>", "<IMG "})
        AnyCase(text, tag, tag);
    AnyCase(text, "<STRONG>", "<B>");
    AnyCase(text, "</STRONG>", "</B>");
    AnyCase(text, "<EM>", "<I>");
    AnyCase(text, "</EM>", "</I>");
}

// The indent is passed as text because it is not in the paragraphs yet; BuildRocketHtml adds it
// afterwards. Widths points at the local table, so `fit` must not outlive this call.
void HyphenateToDevice(std::string& text, const RocketPageOptions& o) {
    devfonts::LoadSelectedRocketFontWidths();
    const hyphen::WidthTable widths = devfonts::RocketFonts().Widths;
    hyphen::DeviceFitOptions fit;
    fit.Widths = &widths;
    fit.IndentText = std::string(static_cast<size_t>(o.ParagraphIndent), NoBreak);
    fit.RocketOrientation = o.Orientation;
    fit.Quiet = false;
    hyphen::HyphenateForRocket(text, fit, RocketMakeSpanTag);
}

std::string PageHead(const RocketBookFields& f, int32_t codePage) {
    std::string head = "<HTML>" + CrLf + "<HEAD>" + CrLf + "<TITLE>" + f.Title + "</TITLE>" + CrLf;
    // The page names its code page: a reader, and the suite opening the book
    // again, read its letters in it.
    head += "<META CONTENT=" + Quoted("text/html; charset=windows-" + std::to_string(codePage)) +
            " HTTP-EQUIV=" + Quoted("Content-Type") + ">" + CrLf;
    head += "<META NAME=" + Quoted("author") + " CONTENT=" + Quoted(f.Author) + ">" + CrLf;
    if (!f.Genre.empty())
        head += "<META NAME=" + Quoted("genre") + " CONTENT=" + Quoted(f.Genre) + ">" + CrLf;
    return head + "</HEAD>" + CrLf + "<BODY>" + CrLf;
}

// Empty when there is no cover or its picture can't be made, so no cover tag is written without
// its file. The bare file name used as the source is how PictureTag later knows that this picture
// is already done and just records it.
std::string CoverBlock(const RocketPageOptions& o) {
    if (o.CoverFile.empty()) return "";
    std::string target = core::JoinPath(core::Globals().TmpOutFolder, RocketCoverName);
    std::string width = o.CoverWidthText;
    if (!pictures::MakeRocketPicture(o.CoverFile, target, core::ParseLooseSingle(width), 100, true,
                                     false))
        return "";
    return std::string(Centre) + "<IMG SRC=" + Quoted(RocketCoverName) + "></DIV>" + CrLf;
}

std::string CreditBlock() {
    return "<DIV ALIGN=\"CENTER\">This file was created with<BR>" + CrLf +
           "Foliocrafter program<BR>" + CrLf + core::ContactAddress + "<BR>" + CrLf +
           core::ShortDateText() + "</DIV></BODY></HTML>";
}

void FinishPage(std::string& page, const RocketPageOptions& o) {
    textlib::CollapseRepeatedSymbol(page, CrLf, "", true);
    // The joining has to precede the respelling below, since it searches for the Justify and
    // Centre strings as they stand.
    if (o.RemoveParSep) {
        RemoveRebParagraphSeparations(page);
        Exact(page, std::string(static_cast<size_t>(o.ParagraphIndent), NoBreak) + CrLf, "");
    }
    Exact(page, Justify, "<DIV ALIGN=\"JUSTIFY\">");
    Exact(page, Centre, "<DIV ALIGN=\"CENTER\">");
    Exact(page, "<H2 align=center>", "<H2 ALIGN=\"CENTER\">");
    Exact(page, "<DIV align=right>", "<DIV ALIGN=\"RIGHT\">");
    // Blanks between tags go before the swap of bold and italic, which matches only tags that
    // touch.
    JoinLines(page);
    // The index knows bold only inside italic.
    Exact(page, "<B><I>", "<I><B>");
    Exact(page, "</I></B>", "</B></I>");
    Exact(page, "</DIV>", "</DIV>\n");
    Exact(page, "</H2>", "</H2>\n");
}

// --- the link and picture pass ---

std::string NextPictureName(size_t number) {
    return "im__" + std::to_string(number) + ".png";
}

// The picture tag as the page writes it; "" drops the tag.
std::string PictureTag(const std::string& tag, std::vector<std::string>& pictures, size_t& number,
                       bool keepSize) {
    const std::string src = textlib::GetAttributeValue(tag, "src", false);
    if (src == RocketCoverName) {
        pictures.push_back(RocketCoverName);
        return tag;
    }
    const std::string file = textlib::ResolvePicturePath(core::Session(), src, true, "", false, "");
    if (file.empty()) return "";
    const std::string name = NextPictureName(number);
    std::string target = core::JoinPath(core::Globals().TmpOutFolder, name);
    std::string width = textlib::GetAttributeValue(tag, "WIDTH", false);
    std::string height = textlib::GetAttributeValue(tag, "HEIGHT", false);
    if (!pictures::MakeRocketPicture(file, target, core::ParseLooseSingle(width),
                                     core::ParseLooseSingle(height), false, keepSize))
        return "";
    // The number moves on after a success, so a failing picture leaves no gap: if the second of
    // three fails, the names are im__1.png and im__2.png.
    ++number;
    pictures.push_back(name);
    return "<IMG SRC=" + Quoted(name) + ">";
}

// With a name alone, the book's own end tag closes the anchor. With a name and a link, the name
// becomes an empty anchor closed at once, and the book's end tag closes the link: name n1 with
// link n2 gives an empty anchor n1, then a link to #n2.
std::string AnchorTag(const std::string& tag) {
    const std::string name = textlib::GetAttributeValue(tag, "name", true);
    const std::string href = textlib::GetAttributeValue(tag, "href", true);
    std::string out;
    if (!name.empty()) out = "<A NAME=" + Quoted(name) + (href.empty() ? ">" : "></A>");
    if (!href.empty()) out += "<A HREF=" + Quoted("#" + href) + ">";
    return out;
}

}  // namespace

RocketPage BuildRocketHtml(const std::string& book, const RocketBookFields& fields,
                           const RocketPageOptions& options) {
    std::string text = book;
    MarkChapters(text);
    // The suite opening the book again takes each heading back by its mark
    // (before the chapter's name, which the menu reads its text after).
    bookdoc::MarkHeadingKinds(text);
    const int32_t codePage = CleanBookText(text, options);
    MakeBlocks(text);
    MakeTitles(text);
    MakeFontStyles(text);
    if (options.HypHard) HyphenateToDevice(text, options);
    if (options.HypSoft) InsertRocketSoftHyphens(text);
    // ParagraphIndent must not be negative: the cast would turn it into a huge length.
    const std::string indent(static_cast<size_t>(options.ParagraphIndent), NoBreak);
    Exact(text, Justify, Justify + indent);
    // Done after the indent, which is how paragraphs made from spans stay without one.
    Exact(text, std::string(1, SpanParagraphMark), Justify);

    RocketPage page;
    page.Text =
        PageHead(fields, codePage) + CoverBlock(options) + CrLf + text + CrLf + CreditBlock();
    FinishPage(page.Text, options);
    RocketFcPrepareHtml(page.Text, page.Pictures, options.KeepPictureSize);
    textlib::RemoveBlanksBetweenTags(page.Text, true, true);
    return page;
}

void InsertRocketSoftHyphens(std::string& text) {
    // Only well-formed references: a bare "&" is text and keeps what follows.
    Pattern(text, "&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);", " ");
    hyphen::InsertSoftHyphens(text, false, false, false);
    // Spelled out last: the pattern above would turn this very reference into a blank, so a second
    // run over the same text would leave blanks inside words.
    Exact(text, "\xAD", "&shy;");
}

// Joins blocks by replacing an end tag followed by a justified or right opening with a line break.
// The first loop puts a mark behind each closed centred block, which keeps its end tag apart from
// the next opening. So justified One, justified Two, centred Three and justified Four come out as
// One and Two in one block, then Three, then Four.
void RemoveRebParagraphSeparations(std::string& text) {
    if (text.empty() || text.find("<DIV ") == std::string::npos) return;
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const std::string end = "</DIV>";
    size_t pos = 0;
    for (;;) {
        const size_t open = text.find(Centre, pos);
        if (open == std::string::npos) break;
        out.append(text, pos, open - pos);
        const size_t close = text.find(end, open);
        if (close == std::string::npos) {
            pos = open;
            break;
        }
        out.append(text, open, close + end.size() - open);
        out += CentredBlockMark;
        pos = close + end.size();
    }
    out.append(text, pos, std::string::npos);
    for (const char* next : {Justify, "<DIV align=right>"}) {
        Exact(out, end + next, "<BR>");
        Exact(out, end + CrLf + next, "<BR>");
    }
    out.erase(std::remove(out.begin(), out.end(), CentredBlockMark), out.end());
    textlib::CollapseRepeatedSymbol(out, CrLf, "", true);
    text = std::move(out);
}

void RocketFcPrepareHtml(std::string& text, std::vector<std::string>& pictures,
                         bool keepPictureSize) {
    if (core::FindNoCaseAscii(text, "<A ") == std::string::npos &&
        core::FindNoCaseAscii(text, "<IMG ") == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    size_t number = 1, pos = 0;
    for (;;) {
        const size_t lt = text.find('<', pos);
        if (lt == std::string::npos) break;
        out.append(text, pos, lt - pos);
        const size_t gt = text.find('>', lt);
        if (gt == std::string::npos) {
            pos = lt;
            break;
        }
        const std::string tag = text.substr(lt, gt - lt + 1);
        // These searches mind letter case, unlike the early exit above, and rely on MakeFontStyles
        // for upper case.
        if (tag.find("<IMG ") != std::string::npos)
            out += PictureTag(tag, pictures, number, keepPictureSize);
        else if (tag.find("<A ") != std::string::npos)
            out += AnchorTag(tag);
        else
            out += tag;
        pos = gt + 1;
    }
    out.append(text, pos, std::string::npos);
    text = std::move(out);
}

// Old line ends become blanks first, so that a line end can then stand for the end of a block
// while the tags are stripped. Blocks One and Two come out as One, a line break, Two, inside one
// italic run. The mark takes the place of the opening tag; the closing DIV tag is written here.
std::string RocketMakeSpanTag(const std::string& spanHtml) {
    std::string text = spanHtml;
    Exact(text, CrLf, " ");
    Exact(text, "</DIV>", CrLf);
    text = textlib::StripMarkup(text, "");
    SqueezeBlanks(text);
    Exact(text, " " + CrLf, CrLf);
    Exact(text, CrLf + " ", CrLf);
    textlib::CollapseRepeatedSymbol(text, CrLf, "", true);
    Exact(text, CrLf, "<BR>");
    return std::string(1, SpanParagraphMark) + CrLf + "<I>" + text + "</I></DIV>" + CrLf;
}

}  // namespace rocket
