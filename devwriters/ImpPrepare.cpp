/*
 * Rewrites the current book, held in one string, step by step into the publisher's HTML and writes
 * it to the target path. ImpPrepareHtml sets the order, and it matters: early steps bring tags to
 * one exact spelling so that later ones can search by exact match, and blocks stay DIV until the
 * joining is done, then become P. The indent travels through the shared settings rather than as an
 * argument. Pictures go into the emptied work folder, named by the number of their tag.
 */
#include "devwriters/ImpPrepare.h"

#include <unordered_map>

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "devwriters/DevwritersMessages.h"
#include "hyphen/SoftHyphenPass.h"
#include "importers/Fb2Kept.h"
#include "pictures/DevicePictures.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace devwriters {
namespace {

constexpr char ImpNbsp = '\xA0';
// Stands between a centred block's "</DIV>" and the line end, so the joining search for "</DIV>",
// line end and justified opening does not match there.
constexpr char ImpCentredEnd = '\x08';      // after a centred block while joining
constexpr char ImpParagraphStart = '\x13';  // the structure markup's paragraph start
const std::string ImpCrLf = "\r\n";
const std::string ImpJustified = "<DIV align=justify>";
const std::string ImpCentred = "<DIV align=center>";

constexpr int ImpExact = 0;
constexpr int ImpAnyCase = 1;

// FindText counts from 1 and gives 0 for no match; the text is then left as it is, without a new
// copy.
void ImpReplace(std::string& html, const std::string& find, const std::string& by, int mode) {
    if (core::FindText(html, find, 1, mode) == 0) return;
    html = core::ReplaceText(html, find, by, mode);
}

void ImpStatus(const std::string& text) {
    core::ShowStatusBusy(text);
}

void SetImpIndent(const ImpOptions& options) {
    core::Settings().ParIndent = ImpIndentFromBox(options.Indent);
}

std::string ReadImpArrangedBook() {
    std::string html = core::ReadWholeFile(core::CurrentBookFile());
    bookdoc::RemoveSignatureBlock(html);
    bookdoc::ArrangeHtmlForExport(html, bookdoc::ExportRows::Imp);
    importers::InsertFb2Description(core::Session(), html, false);
    return html;
}

// Leaves two block openings, justified and centred, in one spelling. The centred P must be
// replaced before the pattern for P tags, which would make it justified as well.
void MakeImpParagraphBlocks(std::string& html) {
    ImpStatus(StatusText(WriterStatus::HtmlParagraphs));
    ImpReplace(html, "&nbsp;", std::string(1, ImpNbsp), ImpExact);
    textlib::CollapseRepeatedSymbol(html, std::string(1, ImpNbsp), "", true);
    ImpReplace(html, "<P align=center>", ImpCentred, ImpAnyCase);
    ImpReplace(html, "</P>", "</DIV>", ImpAnyCase);
    core::RegExpReplaceInPlace(html, "<P[^>]*>", ImpJustified, false);
    // Replacing a tag by itself in any-case mode changes only its letter case, which the exact
    // searches of the later steps rely on.
    ImpReplace(html, ImpJustified, ImpJustified, ImpAnyCase);
    ImpReplace(html, ImpCentred, ImpCentred, ImpAnyCase);
    ImpReplace(html, "<DIV align=left>", ImpJustified, ImpAnyCase);
    ImpReplace(html, "<DIV align=right>", ImpJustified, ImpAnyCase);
    core::RegExpReplaceInPlace(html, "<DIV style[^>]*>", ImpJustified, false);
    ImpReplace(html, "<DIV>", ImpJustified, ImpAnyCase);
}

// Only the heading tags H1 to H6 become centred H2 headings: a rule, the
// HEAD or the HTML tag must not open a heading that swallows the book.
void MakeImpHeadings(std::string& html) {
    ImpStatus(StatusText(WriterStatus::HtmlTitles));
    // The digit must be followed by ">" or by a blank and attributes: "<H3 class=t>" becomes "<H2
    // align=center>", while "<HR>" stays.
    core::RegExpReplaceInPlace(html, "<H[1-6](\\s[^>]*)?>", "<H2 align=center>", false);
    core::RegExpReplaceInPlace(html, "</H[1-6]\\s*>", "</H2>", false);
    ImpReplace(html, "<HR>", "<HR SIZE=0>", ImpExact);
}

// Turns empty justified paragraphs into "<BR>". The leading no-break space goes first, so a
// paragraph holding nothing else is seen as empty too. This has to run before the indent is added,
// since the indent is made of the same character and would be stripped here.
void MakeImpEmptyParagraphBreaks(std::string& html) {
    ImpReplace(html, "</DIV>", "</DIV>", ImpAnyCase);
    ImpReplace(html, "<BR>", "<BR>", ImpAnyCase);
    ImpReplace(html, ImpJustified + ImpNbsp, ImpJustified, ImpExact);
    ImpReplace(html, ImpJustified + "</DIV>", "<BR>", ImpExact);
    ImpReplace(html, ImpJustified + " </DIV>", "<BR>", ImpExact);
}

void MakeImpFontStyles(std::string& html) {
    ImpStatus(StatusText(WriterStatus::HtmlFontStyles));
    // Rows with the same tag on both sides only settle the letter case. "<B>" is matched with its
    // bracket, so "<BR>" is not touched.
    for (const auto& [find, by] : {std::pair<const char*, const char*>{"<B>", "<B>"},
                                   {"</B>", "</B>"},
                                   {"<STRONG>", "<B>"},
                                   {"</STRONG>", "</B>"},
                                   {"<I>", "<I>"},
                                   {"</I>", "</I>"},
                                   {"<EM>", "<I>"},
                                   {"</EM>", "</I>"},
                                   {"<A ", "<A "},
                                   {"</A>", "</A>"}})
        ImpReplace(html, find, by, ImpAnyCase);
}

// Adds the indent after the justified openings and then, if asked, joins the paragraphs. With
// ParIndent 3 a paragraph starts with three no-break spaces. The indent goes in before the joining
// removes the opening tags, so the joined lines keep theirs.
void ImpIndentAndJoin(std::string& html, const ImpOptions& options) {
    const std::string indent(static_cast<size_t>(core::Settings().ParIndent), ImpNbsp);
    ImpReplace(html, ImpJustified, ImpJustified + indent, ImpExact);
    // Comes after the indent step on purpose: blocks opened from this mark get no indent.
    ImpReplace(html, std::string(1, ImpParagraphStart), ImpJustified, ImpExact);
    if (!options.JoinParagraphs) return;
    RemoveImpParagraphSeparations(html);
    // Without an indent there is nothing to strip: every line end would go.
    if (!indent.empty()) ImpReplace(html, indent + ImpCrLf, "", ImpExact);
}

void AddImpCover(std::string& html, const ImpOptions& options) {
    if (options.CoverPath.empty()) return;
    // An empty name means no cover image was made, and the book goes on without one.
    const std::string cover = pictures::MakeImpCoverImage(options.CoverPath, options.Device);
    if (!cover.empty()) html = "<P align=center><img src=\"" + cover + "\"></P>" + html;
}

}  // namespace

std::string ImpCreditLines() {
    return ImpCrLf + "<P align=center>This file was created with<BR>" + ImpCrLf +
           core::ProgramTitle + " program<BR>" + ImpCrLf + core::ContactAddress + "<BR>" + ImpCrLf +
           core::ShortDateText() + "</P>";
}

void ImpPrepareHtml(const ImpOptions& options, const std::string& targetPath) {
    const std::string work = ImpWorkFolder();
    // Emptying the folder keeps pictures of an earlier book from being taken for this one's, as
    // the file names repeat from book to book.
    core::FileOperation(core::FaDeleteFolderTree, work);
    core::MakeDir(work);
    // ImpIndentAndJoin reads this value back from the settings, so it must be set before that
    // step.
    SetImpIndent(options);
    std::string html = ReadImpArrangedBook();
    ImpMakePictures(html, work, options.Device);
    MakeImpParagraphBlocks(html);
    MakeImpHeadings(html);
    MakeImpEmptyParagraphBreaks(html);
    MakeImpFontStyles(html);
    if (options.Hyphenate) hyphen::InsertSoftHyphens(html, false, false, false);
    ImpIndentAndJoin(html, options);
    // Waits until the steps that look for the single no-break space character are through; after
    // this it is an entity.
    textlib::ExtendedAsciiToByteEntities(html);
    // Without the closing bracket the search covers justified and centred openings alike. The
    // joining looks for DIV tags, so the renaming cannot come earlier.
    ImpReplace(html, "<DIV", "<P", ImpExact);
    ImpReplace(html, "</DIV>", "</P>", ImpExact);
    AddImpCover(html, options);
    html += ImpCreditLines();
    if (!core::WriteWholeFile(targetPath, html))
        core::WriteErrorLog("cannot write the IMP book html " + targetPath);
}

// Joins by replacing the border between two blocks: "A</DIV>", line end, "<DIV align=justify>B"
// becomes "A<BR>", line end, "B". A first pass puts a mark behind the centred blocks, so a
// justified paragraph after a heading line is not drawn into it.
void RemoveImpParagraphSeparations(std::string& html) {
    const int32_t blocks = core::CountSubstring(html, "<DIV ", true);
    // The count is the divisor of the percentage below, so a text without blocks must leave here.
    if (blocks == 0 || html.empty()) return;
    std::string out;
    out.reserve(html.size() + html.size() / 64);
    size_t position = 0;
    for (int32_t step = 1;; ++step) {
        ImpStatus(
            StatusText(WriterStatus::RemovingSeparations, std::to_string(step * 100 / blocks)));
        const size_t start = html.find(ImpCentred, position);
        if (start == std::string::npos) break;
        const size_t end = html.find("</DIV>", start);
        if (end == std::string::npos) break;
        // Copies up to and including "</DIV>", which is 6 characters long; the mark then follows
        // it directly.
        out.append(html, position, end + 6 - position);
        out += ImpCentredEnd;
        position = end + 6;
    }
    out.append(html, position, std::string::npos);
    html = core::ReplaceText(out, "</DIV>" + ImpCrLf + ImpJustified, "<BR>" + ImpCrLf);
    // The marks have done their work once the borders are replaced and must not reach the book.
    std::erase(html, ImpCentredEnd);
    textlib::CollapseRepeatedSymbol(html, ImpCrLf, "", true);
}

ImpPictureTag ReadImpPictureTag(const std::string& tag) {
    ImpPictureTag read;
    const std::string src = textlib::GetAttributeValue(tag, "src", false);
    read.Source = textlib::ResolvePicturePath(core::Session(), src, true, "", false, "");
    // A path that resolves but has no file behind it counts as not found, which makes
    // ImpMakePictures drop the tag.
    if (!read.Source.empty() && !core::FileExists(read.Source)) read.Source.clear();
    std::string widthText = textlib::GetAttributeValue(tag, "WIDTH", false);
    std::string heightText = textlib::GetAttributeValue(tag, "HEIGHT", false);
    read.Width = core::ParseLooseSingle(widthText);
    read.Height = core::ParseLooseSingle(heightText);
    // One measure alone is not enough: a tag with only WIDTH=100 stays unsized.
    read.Sized = read.Width > 0 && read.Height > 0;
    return read;
}

void ImpReplacePictureTags(std::string& html,
                           const std::function<std::string(const std::string&, int32_t)>& makeTag,
                           const std::function<void(int32_t)>& status) {
    std::unordered_map<std::string, std::string> made;
    std::string out;
    size_t position = 0;
    int32_t count = 0;
    for (;;) {
        // FindText counts from 1 and `position` from 0, hence the shifts by one. A tag at index 10
        // gives start 11; with its ">" at index 30 the length is 30 - 11 + 2 = 21.
        const size_t start = core::FindText(html, "<IMG ", position + 1, ImpAnyCase);
        if (start == 0) break;
        const size_t close = html.find('>', start - 1);
        // A tag that is never closed ends the pass, and the text from there on is copied
        // unchanged.
        if (close == std::string::npos) break;
        status(count + 1);
        const std::string tag = html.substr(start - 1, close - start + 2);
        ++count;
        auto found = made.find(tag);
        // The whole tag text is the key, so the same picture with another size is made anew. For
        // the tags A, A, B `makeTag` runs with numbers 1 and 3, so numbers can have gaps.
        if (found == made.end()) found = made.emplace(tag, makeTag(tag, count)).first;
        out.append(html, position, start - 1 - position);
        out += found->second;
        position = close + 1;
    }
    if (count == 0) return;
    out.append(html, position, std::string::npos);
    html = std::move(out);
}

void ImpMakePictures(std::string& html, const std::string& workFolder, const std::string& device) {
    const auto makeTag = [&](const std::string& tag, int32_t number) -> std::string {
        const ImpPictureTag read = ReadImpPictureTag(tag);
        if (read.Source.empty()) return "";
        const std::string name = "im__" + std::to_string(number) + ".png";
        const std::string output = core::JoinPath(workFolder, name);
        pictures::MakeImpPicture(read.Source, output, false, read.Sized, read.Width, read.Height,
                                 device);
        // The file on disk decides whether the picture was made; without it the empty result
        // removes the tag.
        return core::FileExists(output) ? "<IMG src=\"" + name + "\">" : "";
    };
    ImpReplacePictureTags(html, makeTag, [](int32_t n) {
        ImpStatus(StatusText(WriterStatus::PreparingPictures) + std::to_string(n));
    });
}

}  // namespace devwriters
