/*
 * Writes the LRS fragments for pictures, link buttons and page-number lines, and closes the list
 * of objects they need. Streams and buttons gather as plain text in the shared LrsObjectsText,
 * while blocks and header lines are returned for the caller to put on a page. Ids come from the
 * shared picture and page counters, so a call's result depends on what was added before it.
 * CloseLrsObjectsSection comes last, because it turns the gathered text into UTF-16LE.
 */
#include "lrf/ObjectFragments.h"

#include "core/SettingsStore.h"
#include "lrf/LrfState.h"
#include "lrf/LrsText.h"
#include "textlib/CodePageConversions.h"
#include "textlib/TextPrimitives.h"

namespace lrf {
namespace {

constexpr int32_t CentringBoxWidth = 600;
constexpr int32_t CentringBoxHeight = 750;

std::string FileNameOf(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The result becomes the stream's encoding attribute: "photo.jpg" gives "JPG". No dot, or 10 or
// more characters behind the last one, gives an empty string.
std::string UpperExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot - 1 >= 10) return {};
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return ext;
}

// Half of the free room: a picture 400 wide in a box of 600 gets 100. One larger than the box gets
// 0 rather than a negative space.
int32_t CentringSpace(int32_t box, int32_t size) {
    int32_t space = RoundEven((box - size) / 2.0);
    return space < 0 ? 0 : space;
}

std::string Num(int32_t n) {
    return std::to_string(n);
}

}  // namespace

std::string LrsImageStreamObject(const std::string& picturePath, const std::string& id) {
    const std::string name = FileNameOf(picturePath);
    return std::string(CrLf) + "<ImageStream encoding=\"" + UpperExtension(name) + "\" file=\"" +
           EscapeLrsText(name) + "\" objid=\"" + id + "\">" + CrLf + "</ImageStream>" + CrLf;
}

std::string AddLrsImageStream(const std::string& picturePath, const std::string& objid) {
    LrfState& s = Lrf();
    std::string id = objid;
    // Raised before use, so the first id is "im_1". A given id leaves the counter alone.
    if (id.empty()) id = "im_" + Num(++s.LrsPictureCount);
    s.LrsObjectsText += LrsImageStreamObject(picturePath, id);
    return id;
}

std::string LrsImageBlockText(const LrsImageBlockRequest& r, int32_t xspace, int32_t yspace) {
    std::string out;
    if (xspace > 0 || yspace > 0)
        out = "<BlockSpace xspace=\"" + Num(xspace) + "\" yspace=\"" + Num(yspace) + "\"/>";
    std::string style = r.BlockStyle.empty() ? "bs_im" : r.BlockStyle;
    std::string w = Num(r.Width), h = Num(r.Height);
    std::string sizes = r.WithSize ? " blockwidth=\"" + w + "\" blockheight=\"" + h + "\"" : "";
    out += "<ImageBlock x0=\"0\" y0=\"0\" x1=\"" + w + "\" y1=\"" + h + "\" xsize=\"" + w +
           "\" ysize=\"" + h + "\"" + sizes + " refstream=\"" + r.RefStream + "\" objid=\"" +
           r.ObjId + "\" topskip=\"0\" sidemargin=\"0\" blockstyle=\"" + style + "\">" + CrLf +
           "</ImageBlock>" + CrLf;
    return out;
}

std::string MakeLrsImageBlock(const LrsImageBlockRequest& r) {
    // The margin is taken off at top and bottom: with a margin of 20 the box is 710 high, and a
    // picture 310 high gets a space of 200 above it.
    int32_t boxHeight = CentringBoxHeight - 2 * core::Settings().LrfMarginTB;
    LrsImageBlockRequest named = r;
    // Uses the counter as the last stream left it, so a block made right after "im_7" becomes
    // "pic_7". Adding another stream in between would shift the number.
    if (named.ObjId.empty()) named.ObjId = "pic_" + Num(Lrf().LrsPictureCount);
    int32_t xspace = r.CentreAcross ? CentringSpace(CentringBoxWidth, r.Width) : 0;
    int32_t yspace = r.CentreDown ? CentringSpace(boxHeight, r.Height) : 0;
    return LrsImageBlockText(named, xspace, yspace);
}

// Centres on a screen of 600 by 800 by skips inside the block instead of a BlockSpace: 500 by 700
// gives 50 at the side and 50 on top. The fixed ids must match the cover's stream and style.
std::string MakeLrsCoverImageBlock(int32_t width, int32_t height) {
    int32_t side = RoundEven(300 - width / 2.0);
    int32_t top = RoundEven(400 - height / 2.0);
    std::string w = Num(width), h = Num(height);
    return "<ImageBlock x0=\"0\" y0=\"0\" x1=\"" + w + "\" y1=\"" + h + "\" xsize=\"" + w +
           "\" ysize=\"" + h + "\" refstream=\"streem_cov\" objid=\"im_cov\" topskip=\"" +
           Num(top) + "\" sidemargin=\"" + Num(side) + "\" blockstyle=\"bs_cov\">" + CrLf +
           "</ImageBlock>" + CrLf;
}

std::string LrsButtonObject(const std::string& objid, const std::string& refpage,
                            const std::string& refobj) {
    return std::string(CrLf) + "<Button objid=\"" + objid + "\">" + CrLf + "<PushButton>" + CrLf +
           "<JumpTo refpage=\"" + refpage + "\" refobj=\"" + refobj + "\"/>" + CrLf +
           "</PushButton>" + CrLf + "</Button>" + CrLf;
}

void AppendLrsButton(const std::string& objid, std::string& refpage, std::string& refobj) {
    LrfState& s = Lrf();
    // Page and block are filled in together, since both carry the same number. A given refpage
    // keeps the caller's refobj untouched.
    if (refpage.empty()) {
        refpage = "pg_" + Num(s.LrsPageNumber);
        refobj = "tb_" + Num(s.LrsPageNumber);
    }
    s.LrsObjectsText += LrsButtonObject(objid, refpage, refobj);
}

bool WriteLrsObjectsSection(const std::string& objects, int32_t codePage,
                            const std::function<bool(std::string_view)>& sink) {
    // With no objects the opening part already holds the closing tag, so `close` stays empty.
    const std::string open = objects.empty() ? std::string("<Objects></Objects>") + CrLf
                                             : std::string(CrLf) + "<Objects>" + CrLf;
    const std::string close =
        objects.empty() ? std::string() : std::string(CrLf) + "</Objects>" + CrLf;
    bool going = true;
    for (const std::string_view part :
         {std::string_view(open), std::string_view(objects), std::string_view(close)})
        if (going)
            textlib::CodePageToUtf16Pieces(part, codePage, [&](std::string_view piece) {
                // Remembers the sink's answer outside the lambda, so that a refusal in one part
                // also keeps the later parts from being started.
                going = sink(piece);
                return going;
            });
    return going;
}

std::string WrapLrsObjectsSection(const std::string& objects, int32_t codePage) {
    std::string wide;
    // Two bytes for each character of single-byte text; the tags and line ends around it take 54
    // bytes, within the 64 added.
    wide.reserve(2 * objects.size() + 64);
    WriteLrsObjectsSection(objects, codePage, [&wide](std::string_view piece) {
        wide += piece;
        return true;
    });
    return wide;
}

// Call it once, after the last picture or button: the text is UTF-16LE bytes afterwards, and plain
// text appended then, or a second call, would spoil it.
void CloseLrsObjectsSection() {
    std::string& text = Lrf().LrsObjectsText;
    text = WrapLrsObjectsSection(text, 1252);
}

std::string MakeLrsPageHeaderLine(int32_t pageNumber) {
    const LrfState& s = Lrf();
    std::string text = Num(pageNumber) + "/" + PageTotalMark;
    const std::string& odd = s.LrsOddPageHead;
    const std::string& even = s.LrsEvenPageHead;
    if (!odd.empty() || !even.empty()) {
        // A head set for one side only serves all pages; with both set, page 7 takes the odd one
        // and page 8 the even one.
        const std::string& head = odd.empty()           ? even
                                  : even.empty()        ? odd
                                  : pageNumber % 2 == 1 ? odd
                                                        : even;
        text += "  " + head;
    }
    int32_t limit = 50;
    text = textlib::ShortenTextAtWord(text, limit, true, true);
    return "<P fontsize=\"75\" fontwidth=\"75\"><Italic>" + text + "</Italic></P><CR/><CR/>";
}

}  // namespace lrf
