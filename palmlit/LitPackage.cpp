/*
 * Rewrites a book body into the stricter markup of an OEB package and writes the pictures, covers
 * and tmp.opf beside it in TmpOut. LitPrepareHtml drives the work: covers first, then one pass
 * over the tags, then plain text replacements, then the package text. The replacements look for
 * exact lower-case strings, so they depend on the tag pass having run before them. The tag pass
 * also collects the manifest items that the package text lists. The canvas colour comes from the
 * shared export state, which is cleared for the next book at the end.
 */
#include "palmlit/LitPackage.h"

#include <cctype>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "palmlit/LitState.h"
#include "palmlit/PalmMessages.h"
#include "pictures/DevicePictures.h"
#include "pictures/LitCovers.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace palmlit {
namespace {

constexpr const char* LitLineEnd = "\r\n";
constexpr const char* LitDcNamespace = "http://purl.org/dc/elements/1.0/";

std::string LitTmpOutFile(const std::string& name) {
    return core::JoinPath(core::Globals().TmpOutFolder, name);
}

bool IsLitBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// --- tags ---

// The end of an attribute value that begins at `at`: past its closing quote,
// or at the next blank or ">" of an unquoted value. npos for an open quote.
size_t LitValueEnd(const std::string& text, size_t at) {
    // A quoted value ends at the same kind of quote that opened it, so an apostrophe inside double
    // quotes is part of the value.
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
        const size_t close = text.find(text[at], at + 1);
        return close == std::string::npos ? close : close + 1;
    }
    while (at < text.size() && !IsLitBlank(text[at]) && text[at] != '>') ++at;
    return at;
}

// The ">" that ends the tag opened at `lt`; a ">" inside a quoted value does
// not. A quote left open falls back to the first ">".
size_t FindLitTagEnd(const std::string& text, size_t lt) {
    size_t at = lt + 1;
    while (at < text.size() && text[at] != '>') {
        // Only a quote that follows "=" opens a value; quotes elsewhere are plain characters. In
        // <a title="x>y"> the scan jumps from the first quote past the second, so the ">" after x
        // is not taken for the end.
        if (text[at] != '=') {
            ++at;
            continue;
        }
        ++at;
        while (at < text.size() && IsLitBlank(text[at])) ++at;
        if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
            const size_t end = LitValueEnd(text, at);
            // Without this fallback an unclosed quote would swallow the text up to the next quote
            // or the end of the body.
            if (end == std::string::npos) return text.find('>', lt);
            at = end;
        }
    }
    return at < text.size() ? at : std::string::npos;
}

// The end of a tag or attribute name. A "/" ends it only right before ">", so <br/> gives the name
// "br", while a slash elsewhere stays in the name.
size_t LitNameEnd(const std::string& tag, size_t at) {
    while (at < tag.size() && !IsLitBlank(tag[at]) && tag[at] != '=' && tag[at] != '>' &&
           !(tag[at] == '/' && at + 1 < tag.size() && tag[at + 1] == '>'))
        ++at;
    return at;
}

size_t SkipLitBlanks(const std::string& tag, size_t at) {
    while (at < tag.size() && IsLitBlank(tag[at])) ++at;
    return at;
}

// Strips the opening quote, and the closing one only when it matches. A value cut off before its
// closing quote keeps all its text, and a lone quote gives "".
std::string LitUnquoted(const std::string& value) {
    if (!value.empty() && (value[0] == '"' || value[0] == '\'')) {
        const size_t close =
            value.size() > 1 && value.back() == value[0] ? value.size() - 1 : value.size();
        return value.substr(1, close - 1);
    }
    return value;
}

// One attribute at `at`, written to `out`; the position after it.
size_t NormaliseLitAttribute(const std::string& tag, size_t at, std::string& out) {
    // Takes at least one character even when no name starts here (a stray "=" for instance), so
    // the loop in LitNormaliseTag moves on and ends.
    const size_t nameEnd = std::max(LitNameEnd(tag, at), at + 1);
    out += " " + core::LowerAnsi(tag.substr(at, nameEnd - at));
    size_t next = SkipLitBlanks(tag, nameEnd);
    // An attribute without a value, such as nowrap, is written as its bare name.
    if (next >= tag.size() || tag[next] != '=') return nameEnd;
    const size_t valueStart = SkipLitBlanks(tag, next + 1);
    size_t valueEnd = LitValueEnd(tag, valueStart);
    // The tag's last character is its ">", which must not get into the value. For <a href="x> the
    // open quote gives npos, the end is set to the ">", and the result is href="x".
    if (valueEnd == std::string::npos || valueEnd > tag.size() - 1) valueEnd = tag.size() - 1;
    const std::string value = LitUnquoted(tag.substr(valueStart, valueEnd - valueStart));
    // A value that stood in single quotes may hold double quotes, which would end the new value
    // early, so they become &quot;.
    out += "=\"" + core::ReplaceText(value, "\"", "&quot;") + "\"";
    return valueEnd;
}

}  // namespace

std::string LitNormaliseTag(const std::string& tag) {
    // With a "=" in it, a comment or doctype comes back untouched, since its content is not a list
    // of attributes.
    if (tag.find('=') == std::string::npos || tag.size() < 3 || tag[1] == '!')
        return tag.find('=') == std::string::npos ? core::LowerAnsi(tag) : tag;
    const size_t last = tag.size() - 1;
    // Traced for <P ALIGN=Center>: the name ends at 2 and gives "<p", the attribute adds
    // align="Center", and the result is <p align="Center">. The value keeps its case.
    const size_t nameEnd = LitNameEnd(tag, 1);
    std::string out = "<" + core::LowerAnsi(tag.substr(1, nameEnd - 1));
    size_t at = SkipLitBlanks(tag, nameEnd);
    while (at < last) {
        // The slash of a self-closing tag is set off by one blank: <hr size="1"/> becomes <hr
        // size="1" />.
        if (tag[at] == '/' && at + 1 == last) {
            out += " /";
            break;
        }
        at = SkipLitBlanks(tag, NormaliseLitAttribute(tag, at, out));
    }
    return out + ">";
}

std::string LitArrangePictures(const std::string& tag, const std::string& fileName, bool pocketPc) {
    const std::string src = textlib::GetAttributeValue(tag, "src", false);
    const std::string path = textlib::ResolvePicturePath(core::Session(), src, true, "", false, "");
    if (path.empty() || !core::FileExists(path)) return "";
    std::string width = textlib::GetAttributeValue(tag, "width", false);
    std::string height = textlib::GetAttributeValue(tag, "height", false);
    const float w = core::ParseLooseSingle(width), h = core::ParseLooseSingle(height);
    if (!pictures::MakeLitPicture(path, LitTmpOutFile(fileName), w, h, pocketPc)) return "";
    // The new tag carries the source alone. The width and height of the old one went to the
    // converter, and its other attributes are dropped.
    return "<img src=\"" + fileName + "\" />";
}

namespace {

// One pass over one body. It keeps references to the body and the item list, so both must outlive
// it, and Run hands its output away, so an object serves for a single run.
class LitTagPassRun {
  public:
    LitTagPassRun(const std::string& body, bool pocketPc, std::vector<std::string>& items)
        : body_(body), pocketPc_(pocketPc), items_(items) {
        for (char c : body) tagCount_ += c == '<';
        // Added quotes and slashes make the text longer; an eighth more room saves most regrowing.
        out_.reserve(body.size() + body.size() / 8);
    }
    std::string Run() {
        size_t at = 0;
        for (size_t lt = body_.find('<'); lt != std::string::npos; lt = body_.find('<', at)) {
            const size_t gt = FindLitTagEnd(body_, lt);
            // A "<" with no ">" after it ends the pass; the rest, from the end of the last tag on,
            // is copied as it stands.
            if (gt == std::string::npos) break;
            ShowProgress();
            out_.append(body_, at, lt - at);
            Tag(body_.substr(lt, gt - lt + 1));
            at = gt + 1;
        }
        out_.append(body_, at, std::string::npos);
        return std::move(out_);
    }

  private:
    void ShowProgress() {
        // The count is of every "<" in the body, and each call stands for a tag that starts at one
        // of them, so the divisor is not zero here and the result stays within 100.
        const size_t percent = ++tagNumber_ * 100 / tagCount_;
        // The status line is written only when the whole percentage changes, not for each tag.
        if (percent == shownPercent_) return;
        shownPercent_ = percent;
        core::ShowStatusBusy(StatusText(PalmStatus::PreparingHtml) + std::to_string(percent) + "%");
    }
    void Tag(const std::string& tag) {
        const std::string lower = core::LowerAnsi(tag);
        // The blank after "<img" is required, so a longer name such as <image ...> is treated as
        // an ordinary tag.
        if (lower.rfind("<img", 0) != 0 || lower.size() < 5 || !IsLitBlank(lower[4])) {
            out_ += LitNormaliseTag(tag);
            return;
        }
        const std::string name = "Picture" + std::to_string(picture_);
        const std::string replaced = LitArrangePictures(tag, name + ".png", pocketPc_);
        // A picture that cannot be shown loses its tag and gets no manifest item. Its number is
        // not used up, so the next good picture takes it.
        if (replaced.empty()) return;
        out_ += replaced;
        items_.push_back("<item id=\"" + name + "\" href=\"" + name +
                         ".png\" media-type=\"image/png\" />");
        ++picture_;
    }

    const std::string& body_;
    bool pocketPc_;
    std::vector<std::string>& items_;
    std::string out_;
    // 101 is a percentage that cannot occur, so the first tag always shows the progress.
    size_t tagCount_ = 0, tagNumber_ = 0, shownPercent_ = 101;
    int picture_ = 1;
};

// Every tag that begins with `prefix` (up to its ">") becomes `replacement`;
// the pattern "<prefix[^>]*>" in one pass.
void ReplaceLitTagsByPrefix(std::string& text, const std::string& prefix,
                            const std::string& replacement) {
    std::string out;
    size_t at = 0;
    for (size_t found = text.find(prefix); found != std::string::npos;
         found = text.find(prefix, at)) {
        const size_t gt = text.find('>', found + prefix.size());
        if (gt == std::string::npos) break;
        out.append(text, at, found - at);
        out += replacement;
        at = gt + 1;
    }
    // A replacement leaves the position past a ">", so 0 means that nothing matched and the text
    // can stay as it is.
    if (at == 0) return;
    out.append(text, at, std::string::npos);
    text = std::move(out);
}

// Looks before replacing, so that a long body is not rebuilt for a string it does not hold.
void ReplaceLit(std::string& text, const char* find, const char* replacement) {
    if (text.find(find) != std::string::npos) text = core::ReplaceText(text, find, replacement);
}

// Removes paragraphs that are empty or hold a single no-break space (A0 in the ANSI code page),
// and line breaks. When empty lines are kept, the breaks are only closed in the XML way.
void RemoveLitEmptyLines(std::string& body, bool removeEmptyLines) {
    if (!removeEmptyLines) return ReplaceLit(body, "<br>", "<br />");
    for (const char* empty :
         {"<div align=\"justify\">\xA0</div>", "<div align=\"justify\"></div>",
          "<div align=\"center\">\xA0</div>", "<div align=\"center\"></div>", "<br>"})
        ReplaceLit(body, empty, "");
}

void RenameLitTags(std::string& body) {
    // <hr> becomes the private mark <pb> and <html> goes away here because the heading step takes
    // every tag that begins with "<h" and would turn both into headings. LitArrangeTags resolves
    // <pb> at the end.
    static const char* const Renames[][2] = {
        {"<hr>", "<pb>"},      {"<em>", "<i>"}, {"</em>", "</i>"}, {"<strong>", "<b>"},
        {"</strong>", "</b>"}, {"<html>", ""},  {"</html>", ""}};
    for (const auto& r : Renames) ReplaceLit(body, r[0], r[1]);
}

void RemoveLitTagsAndUnifyHeadings(std::string& body) {
    ReplaceLitTagsByPrefix(body, "<body", "");
    ReplaceLit(body, "</body>", "");
    ReplaceLitTagsByPrefix(body, "<meta", "");
    ReplaceLitTagsByPrefix(body, "<basefont", "");
    ReplaceLit(body, "</basefont>", "");
    ReplaceLitTagsByPrefix(body, "<pagewalker:", "");
    // All heading levels become one: <h1 class="x"> and <h3> both give <h2 align="center">. The
    // match is by prefix alone, so this has to come after the renames.
    ReplaceLitTagsByPrefix(body, "<h", "<h2 align=\"center\">");
    ReplaceLitTagsByPrefix(body, "</h", "</h2>");
}

}  // namespace

std::string LitTagPass(const std::string& body, bool pocketPc,
                       std::vector<std::string>& pictureItems) {
    if (body.find('<') == std::string::npos) return body;
    return LitTagPassRun(body, pocketPc, pictureItems).Run();
}

void LitArrangeTags(std::string& body, bool removeEmptyLines) {
    RemoveLitEmptyLines(body, removeEmptyLines);
    RenameLitTags(body);
    RemoveLitTagsAndUnifyHeadings(body);
    if (removeEmptyLines) {
        // These strings must stay the same as the ones the heading step writes, or the headings
        // would not be found. With empty lines removed, a heading becomes large bold text instead
        // of a block of its own.
        ReplaceLit(body, "<h2 align=\"center\">", "<font size=\"4\"><b>");
        ReplaceLit(body, "</h2>", "</b></font>");
    }
    ReplaceLit(body, "<pb>", "<div class=\"pbb\"></div>");
}

// --- covers ---

namespace {

struct LitCoverName {
    const char* File;
    const char* Reference;
};
// The order is shared: 0 and 1 are the desktop cover and library image, 2 and 3 the Pocket PC
// ones. MakeLitCovers and LitPackageText index by it, and LitCoverFlags lists its fields the same
// way.
constexpr LitCoverName LitCoverNames[4] = {
    {"coverPC", "type=\"other.ms-coverimage-standard\" title=\"Cover image\""},
    {"thumbPC", "type=\"other.ms-thumbimage-standard\" title=\"Library image\""},
    {"coverPocket", "type=\"other.ms-coverimage\" title=\"Pocket PC cover image\""},
    {"thumbPocket", "type=\"other.ms-thumbimage\" title=\"Pocket PC library image\""},
};

bool LitCoverFileExists(int index) {
    return core::FileExists(LitTmpOutFile(std::string(LitCoverNames[index].File) + ".png"));
}

void MakeLitCoversFromPicture(const LitPackageRequest& request) {
    // The picked colour counts only when a cover was saved from the preview; otherwise the default
    // is used, even if another colour was picked.
    const std::string colour =
        Lit().LitSavedCanvasColor.empty() ? DefaultLitCanvasColor : Lit().LitCanvasColor;
    const bool pocket = request.PocketPc;
    // A cover saved from the preview is in TmpOut already and stays.
    if (!LitCoverFileExists(pocket ? 2 : 0))
        pictures::MakeLitCoverImages(request.CoverPicturePath,
                                     pictures::LitCanvasSize(false, pocket), colour, false);
    // Unlike the cover, this image is made anew for each book.
    pictures::MakeLitCoverImages(request.CoverPicturePath, pictures::LitCanvasSize(true, pocket),
                                 colour, true);
}

// The program's own image of the name, when the book has none.
void TakeDefaultLitIcon(int index) {
    if (LitCoverFileExists(index)) return;
    const std::string name = std::string(LitCoverNames[index].File) + ".png";
    const std::string icon =
        core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "icons"), name);
    if (core::FileExists(icon)) core::FileOperation(core::FaCopyFiles, icon, LitTmpOutFile(name));
}

}  // namespace

// Runs in order of preference: the book's picture first, then the program's icons for whichever of
// the reader's two images is still absent.
LitCoverFlags MakeLitCovers(const LitPackageRequest& request) {
    if (!request.CoverPicturePath.empty() && core::FileExists(request.CoverPicturePath))
        MakeLitCoversFromPicture(request);
    const int first = request.PocketPc ? 2 : 0;
    TakeDefaultLitIcon(first);
    TakeDefaultLitIcon(first + 1);
    // The flags tell which files lie in TmpOut now, not which were made here, so images of the
    // other reader found there are listed too.
    return {LitCoverFileExists(0), LitCoverFileExists(1), LitCoverFileExists(2),
            LitCoverFileExists(3)};
}

// --- the package file ---

std::string OebMetadataText(const std::string& box, const char* empty) {
    std::string name = core::TrimBlanks(box);
    if (textlib::IsEmptyText(name, false, true)) name = empty;
    name = core::TrimBlanks(name);
    // "&" must come first, or the "&" of the other entities would be escaped again. "A & <B>"
    // gives "A &amp; &lt;B&gt;".
    for (const auto& [c, entity] : {std::pair{"&", "&amp;"}, std::pair{"<", "&lt;"},
                                    std::pair{">", "&gt;"}, std::pair{"\"", "&quot;"}})
        name = core::ReplaceText(name, c, entity);
    // Comes last so that the "&" of the numeric references is not escaped.
    return textlib::UnicodeToNumericEntities(core::Utf8Text(name));
}

namespace {

std::vector<std::string> LitPackageHead(const LitPackageRequest& request) {
    const std::string title = OebMetadataText(request.Title, "Untitled");
    const std::string author = OebMetadataText(request.Author, "Not entered");
    // The package's unique-identifier has to equal the id of the dc:Identifier element, and the
    // item id "content" is what the spine refers to. The author also stands inside an attribute,
    // which is why quotes are escaped in it.
    return {
        "<package unique-identifier=\"FoliocrafterGUID\">",
        "  <metadata>",
        std::string("   <dc-metadata xmlns:dc=\"") + LitDcNamespace + "\">",
        "     <dc:Title>" + title + "</dc:Title>",
        "     <dc:Creator file-as=\"" + author + "\">" + author + "</dc:Creator>",
        "     <dc:Identifier id=\"FoliocrafterGUID\">0-123-45678-9</dc:Identifier>",
        "   </dc-metadata>",
        "   <x-metadata>",
        "     <meta name=\"Foliocrafter makelit\" />",
        "   </x-metadata>",
        " </metadata>",
        " <manifest>",
        "   <item id=\"content\" href=\"tmp.htm\" media-type=\"text/html\" />",
    };
}

}  // namespace

std::string LitPackageText(const LitPackageRequest& request, const LitCoverFlags& covers,
                           const std::vector<std::string>& pictureItems) {
    std::vector<std::string> lines = LitPackageHead(request);
    std::vector<std::string> references;
    const bool flags[4] = {covers.CoverPC, covers.ThumbPC, covers.CoverPocket, covers.ThumbPocket};
    // Each image present gives two entries, one in the manifest and one in the guide; the guide's
    // are held back because it follows the spine.
    for (int i = 0; i < 4; ++i) {
        if (!flags[i]) continue;
        const std::string file = std::string(LitCoverNames[i].File);
        lines.push_back("   <item id=\"" + file + "\" href=\"" + file +
                        ".png\" media-type=\"image/png\" />");
        references.push_back(std::string("  <reference ") + LitCoverNames[i].Reference +
                             " href=\"" + file + ".png\" />");
    }
    for (const std::string& item : pictureItems) lines.push_back("   " + item);
    lines.insert(lines.end(),
                 {" </manifest>", " <spine>", "   <itemref idref=\"content\" />", " </spine>"});
    // No images, no guide: an empty element is not written.
    if (!references.empty()) {
        lines.push_back(" <guide>");
        lines.insert(lines.end(), references.begin(), references.end());
        lines.push_back(" </guide>");
    }
    std::string text;
    for (const std::string& line : lines) text += line + LitLineEnd;
    return text + "</package>";
}

// The covers are made even for a body without tags, which itself stays unchanged. The manifest
// names tmp.htm, but this function does not write it; the body goes back to the caller.
void LitPrepareHtml(std::string& body, bool removeEmptyLines, const LitPackageRequest& request) {
    const LitCoverFlags covers = MakeLitCovers(request);
    std::vector<std::string> pictureItems;
    if (body.find('<') != std::string::npos) {
        std::string arranged = LitTagPass(body, request.PocketPc, pictureItems);
        LitArrangeTags(arranged, removeEmptyLines);
        body = std::move(arranged);
    }
    // Built after the tag pass, because that fills the picture items.
    const std::string package = LitPackageText(request, covers, pictureItems);
    // A failed write is only logged, and the caller gets no sign of it.
    if (!core::WriteWholeFile(LitTmpOutFile("tmp.opf"), package))
        core::WriteErrorLog("cannot write tmp.opf in " + core::Globals().TmpOutFolder);
    // Cleared only now, since making the covers reads it; the next book starts from the default
    // colour again.
    Lit().LitSavedCanvasColor.clear();
}

}  // namespace palmlit
