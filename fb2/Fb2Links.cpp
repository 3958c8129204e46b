/*
 * Turns the links and pictures of the book text into escaped VuviderBook markup.
 * HTML_Fb2MakeBookmarks rewrites anchors as cite markers and links; HTML_Fb2ArrangeHtmlImages
 * writes image references and passes the picture files to an encoder. Both walk the text tag by
 * tag and copy what lies between into a new string, with `done` as the end of the part already
 * used. The picture walk also uses the heading picture and cover kept in the export state, where
 * BinaryListEncoder collects its elements.
 */
#include "fb2/Fb2Links.h"

#include <algorithm>

#include "core/BookSession.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2State.h"
#include "fb2/Fb2TextPieces.h"
#include "pictures/Fb2Pictures.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"

namespace fb2 {
namespace {

const char LinkEnd[] = "&LT;/a&GT;";
const char LinkStartTag[] = "<A ";
const char PictureTag[] = "<IMG ";

// The marker is escaped with lower-case "lt" and "gt", links and images with upper-case ones; a
// case-sensitive search must use the right form.
std::string CiteMarker(const std::string& id) {
    return "&lt;cite id=\"" + id + "\"&gt;&lt;/cite&gt;";
}

// For a note the "#" is added here, so the target comes without it.
std::string LinkStart(const std::string& target, bool note) {
    if (note) return "&LT;a type=\"note\" l:href=\"#" + target + "\"&GT;";
    return "&LT;a l:href=\"" + target + "\"&GT;";
}

std::string ImageReference(const std::string& id) {
    return "&LT;image l:href=\"#" + id + "\"/&GT;";
}

// The href value as the tag holds it, without its quotes.
std::string RawHref(const std::string& tag) {
    const size_t href = core::FindNoCaseAscii(tag, "href=");
    if (href == std::string::npos) return "";
    size_t value = href + 5;
    const bool quoted = value < tag.size() && (tag[value] == '"' || tag[value] == '\'');
    // A quoted value ends at the same quote, an unquoted one at a blank or ">". Without an end the
    // rest of the tag is taken.
    const size_t end = quoted ? tag.find(tag[value], value + 1) : tag.find_first_of(" >", value);
    // The step past the opening quote has to wait, as the search above still reads the quote
    // character at this position.
    if (quoted) ++value;
    return tag.substr(value, end == std::string::npos ? std::string::npos : end - value);
}

// An address outside the book: a scheme with "//" after it, a mail address
// or a host name.
bool IsOuterAddress(const std::string& address) {
    const std::string lower = core::LowerAscii(address);
    if (lower.rfind("mailto:", 0) == 0 || lower.rfind("www.", 0) == 0) return true;
    size_t i = 0;
    while (i < lower.size() && ((lower[i] >= 'a' && lower[i] <= 'z') ||
                                (i > 0 && ((lower[i] >= '0' && lower[i] <= '9') ||
                                           lower[i] == '+' || lower[i] == '.' || lower[i] == '-'))))
        ++i;
    return i > 0 && lower.compare(i, 3, "://") == 0;
}

// The link's content up to the ">" of its closing tag, the closing tags
// inside made link ends; `tagEnd` moves to that ">".
void CopyLinkContent(const std::string& text, size_t& tagEnd, std::string& out) {
    const size_t close = text.find("</A", tagEnd + 1);
    const size_t closeEnd = close == std::string::npos ? close : text.find('>', close);
    // `tagEnd` stays at the start tag here, so the caller copies what follows as ordinary text
    // behind the empty link.
    if (closeEnd == std::string::npos) {
        out += LinkEnd;  // no closing tag: the link holds nothing
        return;
    }
    // The length takes in the closing ">": with `tagEnd` at 10 and `closeEnd` at 20, characters 11
    // to 20 are copied, and the whole closing tag can be replaced.
    std::string content = text.substr(tagEnd + 1, closeEnd - tagEnd);
    core::ReplaceAll(content, "</A>", LinkEnd);
    out += content;
    tagEnd = closeEnd;
}

void WriteAnchor(const std::string& text, size_t& tagEnd, const std::string& tag,
                 std::string& out) {
    // The name goes before the id. One anchor may give both a marker and a link.
    std::string name = textlib::GetAttributeValue(tag, "name", true);
    if (name.empty()) name = textlib::GetAttributeValue(tag, "id", true);
    if (!name.empty()) out += CiteMarker(IdName(name));
    std::string href = RawHref(tag);
    // An outer address stays outer, also one that an earlier import wrote
    // as a target inside the book.
    if (!href.empty() && href[0] == '#') href.erase(0, 1);
    if (IsOuterAddress(href)) {
        out += LinkStart(href, false);
        CopyLinkContent(text, tagEnd, out);
        return;
    }
    const std::string target = textlib::GetAttributeValue(tag, "href", true);
    // An anchor that is only a target ends here; its content is copied as ordinary text, and its
    // closing tag becomes a blank at the end of the pass.
    if (target.empty()) return;
    // A "#" anywhere in the raw value makes a note link, whose id goes through IdName as the
    // markers' ids do, so that both match.
    const bool inBook = RawHref(tag).find('#') != std::string::npos;
    out += LinkStart(inBook ? IdName(target) : target, inBook);
    CopyLinkContent(text, tagEnd, out);
}

// `Number` counts the pictures written, `First` tells whether the walk is still at its first
// picture tag.
struct PictureWalk {
    Fb2PictureEncoder& Encoder;
    int Number = 1;
    bool First = true;
};

// The first picture is left out of the body only when it was taken for the heading and the same
// file is also the cover.
bool IsCoverHeadingPicture(const PictureWalk& walk, const std::string& path) {
    const Fb2State& s = Fb2();
    return walk.First && s.HeadingPictureTaken && path == s.CoverPath &&
           path == s.HeadingPicturePath;
}

void WritePicture(PictureWalk& walk, const std::string& tag, std::string& out) {
    const std::string source = textlib::GetAttributeValue(tag, "src", false);
    const std::string path =
        source.empty() ? ""
                       : textlib::ResolvePicturePath(core::Session(), source, false, "", false, "");
    // The caller has already passed over the tag, so a picture that returns early disappears from
    // the text.
    if (path.empty()) return;
    if (IsCoverHeadingPicture(walk, path)) {
        Fb2().HeadingPictureTaken = false;  // it is the cover now
        return;
    }
    std::string width = textlib::GetAttributeValue(tag, "width", false);
    std::string height = textlib::GetAttributeValue(tag, "height", false);
    const bool png = core::LowerExtension(path) == "png";
    // A file with any extension other than png gets an id ending in ".jpg".
    const std::string id = "pic_" + std::to_string(walk.Number) + (png ? ".png" : ".jpg");
    // The encoder gets the id before the reference is written, and a failure uses up no number: if
    // the second of three pictures fails, the third becomes number 2.
    if (!walk.Encoder.Encode(path, id, core::ParseLooseSingle(width),
                             core::ParseLooseSingle(height)))
        return;
    out += ImageReference(id);
    ++walk.Number;
}

}  // namespace

void HTML_Fb2MakeBookmarks(std::string& text) {
    if (text.find(LinkStartTag) == std::string::npos) return;
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    size_t done = 0;
    // The search goes on behind the copied content, so an anchor nested in a link is not
    // converted; its start tag becomes a blank below.
    for (size_t at = text.find(LinkStartTag); at != std::string::npos;
         at = text.find(LinkStartTag, done)) {
        size_t tagEnd = text.find('>', at);
        if (tagEnd == std::string::npos) break;
        out.append(text, done, at - done);
        WriteAnchor(text, tagEnd, text.substr(at, tagEnd - at + 1), out);
        done = tagEnd + 1;
    }
    out.append(text, done, std::string::npos);
    // Closing tags of converted links were replaced already; those left belong to anchors without
    // a link.
    core::ReplaceAll(out, "</A>", " ");
    text = core::RegExpReplace(out, "<A[^>]*>", " ", true);
}

bool BinaryListEncoder::Encode(const std::string& path, const std::string& id, float width,
                               float height) {
    std::string element;
    // The element joins the list only on success, so the list keeps the order of the encoded
    // pictures.
    if (!pictures::MakeFb2BinaryImage({path, id, width, height, keepSizes_}, element)) return false;
    Fb2().BinaryList.push_back(std::move(element));
    return true;
}

void HTML_Fb2ArrangeHtmlImages(std::string& text, Fb2PictureEncoder& encoder) {
    if (core::FindNoCaseAscii(text, PictureTag) == std::string::npos) return;
    // The loop below finds upper-case tags only, so other spellings are brought to that form
    // first.
    text = core::RegExpReplace(text, "<IMG", "<IMG", false);
    std::string out;
    out.reserve(text.size());
    PictureWalk walk{encoder};
    size_t done = 0;
    for (size_t at = text.find(PictureTag); at != std::string::npos;
         at = text.find(PictureTag, done)) {
        const size_t tagEnd = text.find('>', at);
        if (tagEnd == std::string::npos) break;
        out.append(text, done, at - done);
        WritePicture(walk, text.substr(at, tagEnd - at + 1), out);
        // Cleared after the first tag even when it gave no picture, so a later one is never taken
        // for the cover.
        walk.First = false;
        done = tagEnd + 1;
    }
    out.append(text, done, std::string::npos);
    text.swap(out);
}

}  // namespace fb2
