/*
 * Walks the book's HTML once from left to right and replaces headings, aligned blocks and pictures
 * by PML codes, making the picture files on the way. At each tag Run offers the position to
 * Heading, Aligned and Plain in turn; the first that accepts writes its output and moves the
 * position past the whole block, otherwise the tag is copied. All of them add to one output string
 * and share one picture number, so pictures are numbered in reading order. Plain blocks and loose
 * picture tags keep their HTML in the output.
 */
#include "palmlit/PmlPictures.h"

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "palmlit/PalmMessages.h"
#include "pictures/PalmPictures.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace palmlit {
namespace {

constexpr const char* PmlPPmlCrLf = "\r\n";
constexpr char PmlPTitleMark = '\x1C';
constexpr char PmlPSubtitleMark = '\x1D';

std::string PmlPQuoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The walk's state: the text, the output and the picture numbering.
class PmlPictureWalk {
  public:
    // Text and context are held by reference and must outlive the walk. The picture test is made
    // once and is case-sensitive; without a match, picture work and the plain-block step are
    // skipped throughout.
    PmlPictureWalk(const std::string& text, const PmlPictureContext& context)
        : text_(text), context_(context), hasPictures_(text.find("<IMG ") != std::string::npos) {
        out_.reserve(text.size() + text.size() / 8);
    }
    std::string Run();

  private:
    // The three block steps share a contract: true means the block is written and p stands behind
    // it, false means that neither p nor the output was touched, so the next step can try.
    bool Heading(size_t l, size_t& p);
    bool Aligned(size_t l, size_t& p, const std::string& tag);
    bool Plain(size_t l, size_t& p, const std::string& tag);
    void WritePictures(const std::string& block, const std::string& align);
    std::string BlockText(const std::string& block) const;

    const std::string& text_;
    const PmlPictureContext& context_;
    const bool hasPictures_;
    // Goes up only when a picture was really made. If the second of three pictures fails, the
    // third becomes "Picture2.png".
    int pictureNumber_ = 1;
    std::string out_;
};

std::string PmlPLevelTitle(int level, const std::string& text) {
    // Level 0 with "One" gives \c\X0\lOne\l\X0 and a line end, then \c\n and another line end.
    // Here \n is the two-character PML code, not a line break.
    const std::string x = "\\X" + std::to_string(level);
    const std::string large = level == 0 ? "\\l" : "";
    return "\\c" + x + large + text + large + x + PmlPPmlCrLf + "\\c\\n" + PmlPPmlCrLf;
}

std::string PmlBlockAlignment(const std::string& pictures, const std::string& align) {
    // The alignment code is written before and after the pictures, the second one after a line
    // end. Values other than "center" and "right" add nothing.
    if (align == "center") return "\\c" + pictures + PmlPPmlCrLf + "\\c";
    if (align == "right") return "\\r" + pictures + PmlPPmlCrLf + "\\r";
    return pictures;
}

// The block without tags and line ends, trimmed; "" when it is nothing but
// blanks and control characters.
std::string PmlVisibleText(const std::string& block) {
    std::string t = textlib::StripMarkup(block, "");
    t = core::ReplaceText(t, "\r", "");
    t = core::ReplaceText(t, "\n", "");
    t = core::TrimBlanks(t);
    // Only texts under 10 bytes are tested for emptiness; a longer one counts as visible whatever
    // it holds.
    if (t.size() < 10 && textlib::IsEmptyTextNoControls(t)) return {};
    return t;
}

std::string PmlPictureWalk::BlockText(const std::string& block) const {
    return PmlVisibleText(block);
}

void PmlPictureWalk::WritePictures(const std::string& block, const std::string& align) {
    size_t at = core::FindText(block, "<IMG ", 1, 1);
    std::string pml;
    // The limit counts tags tried, including those that give no picture. Tags beyond it are left
    // out.
    for (int k = 0; k < MaxPicturesPerBlock && at != 0; ++k) {
        const size_t gt = block.find('>', at - 1);
        if (gt == std::string::npos) break;
        // Here at counts from 1 and gt from 0: with at 1 and gt 20 the tag is the 21 characters
        // from offset 0.
        const std::string tag = block.substr(at - 1, gt - at + 2);
        const std::string file = "Picture" + std::to_string(pictureNumber_) + ".png";
        const std::string picture = PalmReaderArrangePictures(context_, tag, file);
        if (!picture.empty()) {
            pml += "\\C2=" + PmlPQuoted("Picture " + std::to_string(pictureNumber_)) + picture;
            ++pictureNumber_;
        }
        at = core::FindText(block, "<IMG ", gt + 2, 1);
    }
    // Pictures of a block are gathered first so that one pair of alignment codes encloses them
    // all.
    if (!pml.empty()) out_ += PmlBlockAlignment(pml, align);
}

bool PmlPictureWalk::Heading(size_t l, size_t& p) {
    const size_t e = text_.find("</H2>", l);
    if (e == std::string::npos) return false;
    const std::string block = text_.substr(l, e + 5 - l);
    // Pictures inside a heading come out ahead of the title, since BlockText removes their tags
    // from it.
    if (hasPictures_ && core::FindText(block, "<IMG ", 1, 1) != 0) WritePictures(block, "center");
    const std::string t = BlockText(block);
    if (!t.empty()) out_ += PmlPLevelTitle(0, t);
    p = e + 5;
    return true;
}

bool PmlPictureWalk::Aligned(size_t l, size_t& p, const std::string& tag) {
    const bool centred = tag.find("<DIV align=center>") != std::string::npos;
    if (!centred && tag.find("<DIV align=right>") == std::string::npos) return false;
    const size_t e = text_.find("</DIV>", l);
    if (e == std::string::npos) return false;
    const std::string block = text_.substr(l, e + 6 - l);
    if (hasPictures_ && core::FindText(block, "<IMG ", 1, 1) != 0)
        WritePictures(block, centred ? "center" : "right");
    const std::string t = BlockText(block);
    // Set before the empty test, so that a block holding only pictures is still passed over as a
    // whole.
    p = e + 6;
    if (t.empty()) return true;
    // The order of the cases matters: a heading inside the block wins over the alignment, and the
    // title marks count only in centred blocks.
    if (block.find("<H2") != std::string::npos)
        out_ += PmlPLevelTitle(0, t);
    else if (!centred)
        out_ += "\\c" + t + PmlPPmlCrLf + "\\c";
    else if (t.find(PmlPTitleMark) != std::string::npos)
        out_ += PmlPLevelTitle(1, t);
    else if (t.find(PmlPSubtitleMark) != std::string::npos)
        out_ += PmlPLevelTitle(2, t);
    else
        out_ += t;
    return true;
}

bool PmlPictureWalk::Plain(size_t l, size_t& p, const std::string& tag) {
    if (!hasPictures_ || tag.find("<DIV>") == std::string::npos) return false;
    const size_t e = text_.find("</DIV>", l);
    if (e == std::string::npos) return false;
    const std::string block = text_.substr(l, e + 6 - l);
    std::string prefix;
    if (block.find("<IMG ") != std::string::npos) {
        WritePictures(block, "left");
        prefix = std::string(PmlPPmlCrLf) + "\\n";
    }
    // The two tags alone take 11 characters, so 4 or more characters of content pass without a
    // look at the text. A block with a picture tag is always longer than 15 and is kept.
    if (block.size() >= 15 || !BlockText(block).empty()) out_ += prefix + block;
    p = e + 6;
    return true;
}

std::string PmlPictureWalk::Run() {
    size_t p = 0;
    while (true) {
        const size_t l = text_.find('<', p);
        if (l == std::string::npos) break;
        out_.append(text_, p, l - p);
        const size_t g = text_.find('>', l + 1);
        if (g == std::string::npos) {
            // An opening bracket without its end stops the walk; the rest is copied below as it
            // stands.
            p = l;
            break;
        }
        const std::string tag = text_.substr(l, g + 1 - l);
        // A heading without its closing tag falls through to the later steps and is finally copied
        // as an ordinary tag.
        if (tag.find("<H2") != std::string::npos && Heading(l, p)) continue;
        if (Aligned(l, p, tag) || Plain(l, p, tag)) continue;
        if (hasPictures_ && tag.find("<IMG ") != std::string::npos) WritePictures(tag, "left");
        out_ += tag;
        p = g + 1;
    }
    // A tail shorter than 4 characters is dropped. The blanks added by PalmReaderInsertPictures
    // keep the tail at 4 or more, so no book text is lost here.
    if (text_.size() - p >= 4) out_.append(text_, p, std::string::npos);
    // Moves the output out, so a walk object serves for one run.
    return std::move(out_);
}

}  // namespace

std::string PalmReaderArrangePictures(const PmlPictureContext& context, const std::string& tag,
                                      const std::string& fileName) {
    const std::string src = textlib::GetAttributeValue(tag, "src", false);
    const std::string path =
        src.empty() ? src : textlib::ResolvePicturePath(core::Session(), src, true, "", false, "");
    // An empty result means no picture: WritePictures then writes no code and does not use up the
    // number.
    if (path.empty() || !core::FileExists(path)) return {};
    std::string width = textlib::GetAttributeValue(tag, "WIDTH", false);
    std::string height = textlib::GetAttributeValue(tag, "HEIGHT", false);
    pictures::PalmPictureRequest request;
    request.Source = path;
    request.Output = core::JoinPath(context.PictureFolder, fileName);
    request.Device = context.Device;
    request.Fit = !context.KeepPictureSize;
    request.Width = core::ParseLooseSingle(width);
    request.Height = core::ParseLooseSingle(height);
    // Both sizes must be positive. A width of 200 with a height of 0 does not count as a given
    // size.
    request.UseGivenSize = request.Width > 0 && request.Height > 0;
    request.Grey = context.Grey;
    if (!pictures::MakePalmReaderPicture(request)) return {};
    return "\\m=" + PmlPQuoted(fileName);
}

void PalmReaderInsertPictures(std::string& text, const PmlPictureContext& context) {
    if (text.find('<') == std::string::npos) return;
    // Padding for the tail test at the end of Run; it stays at the end of the finished text.
    text += "    ";
    core::ShowStatusBusy(StatusText(PalmStatus::PmlPicturesTitles));
    // The folder has to exist before the walk, which writes the picture files while it builds the
    // text.
    core::MakeDirWithParents(context.PictureFolder);
    text = PmlPictureWalk(text, context).Run();
}

}  // namespace palmlit
