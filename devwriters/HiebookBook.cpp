/*
 * Prepares a book's HTML for the device's external builder, composes the builder's command line
 * and patches the names into the file it makes. The preparation reduces the markup to a few DIV
 * and H2 forms in a fixed order, each step matching the literal tags that earlier steps wrote.
 * Title and author take another path: the command line carries placeholder bytes of the same
 * length, and the real names replace them in the finished file. The same names object must
 * therefore serve both the command line and the patch.
 */
#include "devwriters/HiebookBook.h"

#include <map>

#include "bookdoc/ExportArrangement.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "devwriters/DevwritersMessages.h"
#include "importers/Fb2Kept.h"
#include "pictures/DevicePictures.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace devwriters {
namespace {

const unsigned char* NoCase() {
    return core::AsciiLowerTable();
}

// The searched text is taken literally, not as a pattern, and matches in either letter case.
void ReplaceNoCase(std::string& html, std::string_view find, std::string_view replacement) {
    core::ReplaceAll(html, find, replacement, NoCase());
}

// A style property of a tag ("FONT-SIZE:large;"): its value up to the ";" or
// the quote that ends it, trimmed; "none" when the tag has no such property.
std::string StyleProperty(const std::string& tag, const std::string& name) {
    size_t p = tag.find(name);
    if (p == std::string::npos) return "none";
    // Steps past the name and any separators, so "FONT-SIZE: large;" gives "large".
    p += name.size();
    while (p < tag.size() && (tag[p] == ':' || tag[p] == '=' || tag[p] == ' ')) ++p;
    // With neither a semicolon nor a quote after it, the value runs to the end of the tag text.
    const size_t end = tag.find_first_of(";\"", p);
    const std::string value =
        core::TrimBlanks(tag.substr(p, end == std::string::npos ? std::string::npos : end - p));
    return value.empty() ? "none" : value;
}

// The ">" that ends the tag opened at `open`, or npos.
size_t TagEnd(const std::string& html, size_t open) {
    return html.find('>', open);
}

// The picture file of one IMG tag made in the folder: its name, or "".
std::string MakeTagPicture(const std::string& tag, const std::string& folder, int ordinal) {
    const std::string src = textlib::GetAttributeValue(tag, "src", false);
    const std::string path = textlib::ResolvePicturePath(core::Session(), src, true, "", false, "");
    if (path.empty()) return "";
    // The number comes from the tag's place in the book, so the caller must never pass the same
    // ordinal for two different pictures or the second would take the first one's file name.
    const std::string name = "im__" + std::to_string(ordinal) + ".png";
    std::string width = textlib::GetAttributeValue(tag, "width", false);
    std::string height = textlib::GetAttributeValue(tag, "height", false);
    const std::string target = core::JoinPath(folder, name);
    pictures::MakeHiebookPicture(path, target, core::ParseLooseSingle(width),
                                 core::ParseLooseSingle(height), false);
    // The file on disk is the test of success: when none is there, the empty name makes the caller
    // drop the tag.
    return core::FileExists(target) ? name : "";
}

// Steps of the tag reduction: paragraphs into DIVs, every heading into a
// centred H2, no SUB or SUP, no runs of line ends or breaks.
void ReduceTags(std::string& html) {
    core::ShowStatusBusy(StatusText(WriterStatus::GlobalTags));
    // Centred paragraphs go first, because the general P pattern below would match them too and
    // make them justified.
    ReplaceNoCase(html, "<P align=center>", "<DIV align=center>");
    ReplaceNoCase(html, "</P>", "</DIV>");
    core::RegExpReplaceInPlace(html, "<P[^>]*>", "<DIV align=justify>", false);
    // Every tag whose name begins with H; a second run of the same
    // replacements changes nothing, so it is not made.
    core::RegExpReplaceInPlace(html, "<H[^>]*>", "<H2 align=center>", false);
    html = core::RegExpReplace(html, "</H[^>]*>", "</H2>", false);
    for (const char* tag : {"<SUB>", "</SUB>", "<SUP>", "</SUP>"}) ReplaceNoCase(html, tag, "");
    textlib::CollapseRepeatedSymbol(html, "\r\n", "", true);
    textlib::CollapseRepeatedSymbol(html, "<BR>\r\n", "", true);
    textlib::CollapseRepeatedSymbol(html, "<BR>", "", true);
    // Margin blocks are split here while their "<BR>" tags still exist; the empty-line step that
    // follows may replace them with no-break spaces.
    SplitMarginBlockLines(html);
}

// Keeping empty lines means making them visible: a heading closed inside a DIV gets a blank block
// after it, and each break becomes a no-break space on a line of its own. Removing them drops
// blocks that are empty or, if justified, hold one no-break space, and leaves the breaks alone.
void ArrangeEmptyLines(std::string& html, bool removeEmptyLines) {
    core::ShowStatusBusy(StatusText(WriterStatus::FormatTags));
    if (!removeEmptyLines) {
        ReplaceNoCase(html, "</H2></DIV>", "</H2></DIV><DIV>&nbsp;</DIV>");
        ReplaceNoCase(html, "<BR>", "\r\n&nbsp;\r\n");
        return;
    }
    for (const char* empty : {"<DIV align=justify>&nbsp;</DIV>", "<DIV align=justify></DIV>",
                              "<DIV align=center></DIV>"})
        ReplaceNoCase(html, empty, "");
}

// A paragraph that opened with no-break spaces opens with exactly the
// indent's number of them.
void SetParagraphIndent(std::string& html, int indent) {
    std::string text;
    for (int i = 0; i < indent; ++i) text += "&nbsp;";
    // Shrinking runs to one lets the last replacement swap a single space for the whole indent:
    // with an indent of 2, a paragraph opening with five of them ends with two. An indent of 0
    // removes them, and a paragraph that opened without any gets none. Runs inside the text shrink
    // as well.
    textlib::CollapseRepeatedSymbol(html, "&nbsp;", "", true);
    // A plain blank right after the tag would hide a no-break space behind it from the next
    // replacement.
    core::ReplaceAll(html, "<DIV align=justify> ", "<DIV align=justify>");
    core::ReplaceAll(html, "<DIV align=justify>&nbsp;", "<DIV align=justify>" + text);
}

void PutPlaceholder(std::string& kml, const std::string& placeholder, const std::string& text) {
    // An empty placeholder would be found at position 0 and the text inserted at the very start of
    // the file, so it is turned away here. Otherwise only the first occurrence is replaced.
    if (placeholder.empty()) return;
    const size_t p = kml.find(placeholder);
    if (p != std::string::npos) kml.replace(p, placeholder.size(), text);
}

}  // namespace

// Reads the font from the style of the BODY tag. Without that tag, or without one of the two
// properties, the defaults of BuilderFont stand.
BuilderFont ReadBuilderFont(const std::string& html) {
    BuilderFont font;
    const size_t body = core::FindNoCaseAscii(html, "<BODY");
    if (body == std::string::npos) return font;
    const size_t end = TagEnd(html, body);
    if (end == std::string::npos) return font;
    const std::string tag = html.substr(body + 1, end - body - 1);
    const std::string family = StyleProperty(tag, "FONT-FAMILY");
    std::string size = StyleProperty(tag, "FONT-SIZE");
    if (family != "none") font.Name = family;
    // The builder's size is four times the keyword's number, so a number of 3 would give 12.
    if (size != "none") font.Size = 4 * textlib::FontSizeKeywordToNumber(size);
    return font;
}

// Changes the text in place and also returns a copy of it. Each byte from 127 up is written as a
// numeric entity of its own value, so byte 0xC0 becomes "&#192;"; other ampersands pass through,
// which leaves existing entities as they were.
std::string HiebookRusUnicode(std::string& text) {
    core::ShowStatusBusy(StatusText(WriterStatus::ConvertingToUnicode));
    static const std::string Nbsp = "&nbsp;";
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '&' && text.compare(i, Nbsp.size(), Nbsp) == 0) {
            out += "&#160;";
            // The loop's own increment takes the sixth character of the entity, so only five are
            // skipped here.
            i += Nbsp.size() - 1;
        } else if (c >= 127) {
            out += "&#" + std::to_string(c) + ";";
        } else {
            out += static_cast<char>(c);
        }
    }
    text = std::move(out);
    return text;
}

void HiebookMakePictures(std::string& html, const std::string& folder) {
    if (html.find("<IMG") == std::string::npos) return;
    // The replacement of each distinct tag text, made at its first place.
    std::map<std::string, std::string> made;
    // Counts tags, not pictures: for the tags A, A, B the files are numbered 1 and 3, the second A
    // reusing the first one's file.
    int ordinal = 0;
    std::string out;
    out.reserve(html.size());
    size_t done = 0;
    for (size_t open = core::FindNoCaseAscii(html, "<IMG"); open != std::string::npos;) {
        const size_t end = TagEnd(html, open);
        // A tag that is never closed ends the search, and the rest of the text is copied unchanged
        // after the loop.
        if (end == std::string::npos) break;
        const std::string tag = html.substr(open, end + 1 - open);
        ++ordinal;
        auto it = made.find(tag);
        if (it == made.end()) {
            const std::string name = MakeTagPicture(tag.substr(1, tag.size() - 2), folder, ordinal);
            // A failure is remembered too, as an empty replacement, so a repeated bad tag is
            // removed each time without another attempt.
            it = made.emplace(tag, name.empty() ? "" : "<IMG src=\"" + name + "\">").first;
        }
        out.append(html, done, open - done);
        out += it->second;
        done = end + 1;
        open = core::FindNoCaseAscii(html, "<IMG", done);
    }
    out.append(html, done, std::string::npos);
    html = std::move(out);
}

// Gives each line of a margin block a DIV of its own: a block holding "a<BR>b" becomes two DIVs
// with the same opening tag, one around "a" and one around "b". Changes the text in place and
// returns a copy.
std::string SplitMarginBlockLines(std::string& html) {
    static const std::string Start = "<DIV style=\"MARGIN";
    std::string out;
    out.reserve(html.size());
    size_t done = 0;
    for (size_t open = core::FindNoCaseAscii(html, Start); open != std::string::npos;) {
        const size_t close = core::FindNoCaseAscii(html, "</DIV>", open);
        if (close == std::string::npos) break;
        std::string block = html.substr(open, close - open);
        const size_t gt = block.find('>');
        if (gt != std::string::npos && gt > 0 &&
            core::FindNoCaseAscii(block, "<BR>") != std::string::npos)
            ReplaceNoCase(block, "<BR>", "</DIV>\r\n" + block.substr(0, gt + 1));
        out.append(html, done, open - done);
        out += block;
        // The closing tag is not part of the block; it is copied with the text that follows, and
        // it closes the last of the split lines.
        done = close;
        open = core::FindNoCaseAscii(html, Start, close + 1);
    }
    out.append(html, done, std::string::npos);
    html = std::move(out);
    return html;
}

void PrepareHiebookHtml(std::string& html, const HiebookOptions& options,
                        const std::string& toolsFolder) {
    bookdoc::ArrangeHtmlForExport(html, bookdoc::ExportRows::Hiebook);
    core::RemoveTableTags(html, false);
    // The description goes in before the picture and tag steps, so it is reduced to the same few
    // tags as the book.
    importers::InsertFb2Description(core::Session(), html, false);
    if (options.RemovePictures)
        html = core::RegExpReplace(html, "<IMG[^>]*>", "", false);
    else
        HiebookMakePictures(html, toolsFolder);
    ReduceTags(html);
    ArrangeEmptyLines(html, options.RemoveEmptyLines);
    SetParagraphIndent(html, options.ParIndent);
    // Must stay last: it rewrites "&nbsp;" as "&#160;", and the empty-line and indent steps search
    // for the first spelling.
    if (options.Unicode) HiebookRusUnicode(html);
}

HiebookNames MakeHiebookNames(const std::string& titleBox, const std::string& authorBox) {
    constexpr size_t MaxLength = 120;
    HiebookNames n;
    // The cut to 120 comes after transliteration, which can change the length of the text.
    n.Title = textlib::TransliterateCyrillic(core::TrimBlanks(titleBox)).substr(0, MaxLength);
    n.Author = textlib::TransliterateCyrillic(core::TrimBlanks(authorBox)).substr(0, MaxLength);
    // The placeholder repeats one byte for the length of the name, so a title of 5 characters gets
    // 5 bytes of value 27. The author uses 28, which keeps the two apart in the made file. A name
    // that counts as empty gets no placeholder.
    if (!textlib::IsEmptyText(n.Title, false, true)) n.TitlePlaceholder.assign(n.Title.size(), 27);
    if (!textlib::IsEmptyText(n.Author, false, true))
        n.AuthorPlaceholder.assign(n.Author.size(), 28);
    return n;
}

// The file names are bare, so the command has to run in the folder that holds them. An empty
// placeholder leaves its option out altogether.
std::string HiebookCommandLine(const HiebookNames& names, const HiebookOptions& options,
                               const BuilderFont& font, bool withCover) {
    std::string line = "HiBuilderBatch -input hietmp.htm -output hietmp.kml";
    if (!names.TitlePlaceholder.empty()) line += " -title " + names.TitlePlaceholder;
    if (!names.AuthorPlaceholder.empty()) line += " -author " + names.AuthorPlaceholder;
    line += " -epublisher Foliocrafter -linespacing " + std::to_string(options.LineSpace);
    line += " -paraspacing " + std::to_string(options.ParSpace);
    line += " -font " + font.Name;
    line += " -fontsize " + std::to_string(font.Size);
    line += " -leftmargin " + std::to_string(options.LeftMargin);
    line += " -rightmargin " + std::to_string(options.RightMargin);
    if (withCover) line += " -coverimage cover.png";
    return line;
}

bool PatchHiebookKml(std::string& kml, const HiebookNames& names) {
    // All replacements are tried on a copy, so a refused patch leaves the caller's data as it was.
    std::string patched = kml;
    PutPlaceholder(patched, names.TitlePlaceholder, names.Title);
    PutPlaceholder(patched, names.AuthorPlaceholder, names.Author);
    PutPlaceholder(patched, "Foliocrafter_3.5", "Foliocrafter 3.5");
    // The patch counts only if something changed and the length stayed the same, which holds when
    // each name is exactly as long as its placeholder.
    if (patched.size() != kml.size() || patched == kml) return false;
    kml = std::move(patched);
    return true;
}

}  // namespace devwriters
