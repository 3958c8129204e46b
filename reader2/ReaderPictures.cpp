/*
 * Replaces picture tags with image blocks in the book text. For each tag the source file is found,
 * the picture maker writes a PNG, a stream object for it goes to the writer state's
 * LrsObjectsText, and a block referring to that stream is added to the output. LrsPictureCount
 * links the steps: the file name, stream id and default block id carry the same number, so the
 * stream object has to be made before the block.
 */
#include "reader2/ReaderPictures.h"

#include <algorithm>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/StringHelpers.h"
#include "lrf/ObjectFragments.h"
#include "pictures/PictureUtilities.h"
#include "reader2/Reader2Messages.h"
#include "reader2/ReaderNumbers.h"
#include "reader2/ReaderShared.h"
#include "reader2/WriterRoutines.h"
#include "reader2/WriterState.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"

namespace reader2 {
namespace {

int16_t FreeWidth() {
    // The margins are added first and rounded once: 20 and 30 leave 534 of the 584 pixels.
    return static_cast<int16_t>(ScreenWidth - Nearest(core::LeadingNumber(Options().MarLeft) +
                                                      core::LeadingNumber(Options().MarRight)));
}

int16_t FreeHeight() {
    int32_t height = ScreenHeight;
    for (int16_t part : ReaderWriter().HeaderFooterSpace) height -= part;
    return static_cast<int16_t>(height);
}

int16_t CentringSpace(int32_t room, int32_t size) {
    // A picture of 300 in a room of 534 gets 117 before it; one larger than the room gets 0
    // instead of a negative space.
    return std::max<int16_t>(Nearest((room - size) / 2.0), 0);
}

// The picture's size: its tag's, else its file's.
void TagOrFileSize(const std::string& tag, const std::string& path, float& width, float& height) {
    width =
        static_cast<float>(core::LeadingNumber(textlib::GetAttributeValue(tag, "WIDTH", false)));
    height =
        static_cast<float>(core::LeadingNumber(textlib::GetAttributeValue(tag, "HEIGHT", false)));
    // One missing or zero measure in the tag is enough to go to the file for the size.
    if (width <= 0 || height <= 0) pictures::GetPictureSize(path, width, height);
}

}  // namespace

PagePictureMaker& ReaderPagePictureMaker() {
    // The caller gets a reference to this static, so assigning to it changes the maker for later
    // calls.
    static PagePictureMaker maker = &pictures::MakeReaderPagePicture;
    return maker;
}

pictures::ReaderOptions ReaderPictureOptions() {
    const core::ReaderOptionRecord& o = Options();
    pictures::ReaderOptions options;
    options.Orientation = o.PageOrientation;
    options.CoverStyle = o.CoverPictureStyle;
    options.SkipCover = o.SkipCoverPage != 0;
    options.PictureSize = o.ImageSize;
    options.LeftMargin = static_cast<float>(core::LeadingNumber(o.MarLeft));
    options.RightMargin = static_cast<float>(core::LeadingNumber(o.MarRight));
    for (int16_t part : ReaderWriter().HeaderFooterSpace) options.HeaderFooterHeights += part;
    return options;
}

bool WritePicturesOfPiece(std::string& out, std::string& piece) {
    bool any = false;
    // Each round erases the tag it found, so searching from the start again moves on and ends. The
    // tag is taken out and counts as a picture even when no block could be written for it; an
    // unclosed tag stays in the piece.
    for (size_t at = piece.find("<IMG"); at != std::string::npos; at = piece.find("<IMG")) {
        const size_t close = piece.find('>', at);
        if (close == std::string::npos) break;
        WritePictureBlock(out, piece.substr(at, close - at + 1), true);
        piece.erase(at, close - at + 1);
        any = true;
    }
    return any && IsBlankMarkup(piece);
}

void WritePictureBlock(std::string& out, const std::string& tag, bool centre) {
    const std::string src = textlib::GetAttributeValue(tag, "src", false);
    if (src.empty()) return;
    const std::string path = textlib::ResolvePicturePath(core::Session(), src, true, "", false, "");
    if (path.empty() || !core::FileExists(path)) return;
    pictures::PagePictureRequest request;
    request.Source = path;
    TagOrFileSize(tag, path, request.Width, request.Height);
    // The counter is raised only in AddImageStreamObject, hence the + 1: after four pictures this
    // is LrsIm_5.png, followed by im_5 and pic_5. If the maker fails, the number stays free for
    // the next picture.
    request.Output =
        core::JoinPath(core::Globals().TmpOutFolder,
                       "LrsIm_" + std::to_string(ReaderWriter().LrsPictureCount + 1) + ".png");
    if (!ReaderPagePictureMaker()(request, ReaderPictureOptions())) return;
    std::string id;
    const std::string streamId = AddImageStreamObject(request.Output, id);
    // Width and Height are read from the request after the maker has had it by reference, so a
    // size it changes there is the one used.
    const std::string block = MakeImageBlock(Nearest(request.Width), Nearest(request.Height),
                                             streamId, "", centre, false, "", true);
    // The open text block is closed first so that the image block follows it and does not land
    // inside it.
    CloseTextBlock(out);
    out += block;
}

std::string AddImageStreamObject(const std::string& path, std::string& id) {
    ReaderWriterState& s = ReaderWriter();
    // An id given by the caller is used as it is and does not raise the picture count.
    if (id.empty()) {
        ++s.LrsPictureCount;
        core::ShowStatusBusy(Msg(MsgId::MakingPicture, std::to_string(s.LrsPictureCount)));
        id = "im_" + std::to_string(s.LrsPictureCount);
    }
    s.LrsObjectsText += lrf::LrsImageStreamObject(path, id);
    return id;
}

std::string MakeImageBlock(int32_t width, int32_t height, const std::string& streamId,
                           const std::string& blockId, bool centreAcross, bool centreDown,
                           const std::string& blockStyle, bool withSize) {
    const bool landscape = Options().PageOrientation == "landscape";
    // In landscape the page's axes are swapped: a picture 300 high, without header or footer
    // space, gets (754 - 300) / 2 = 227 as its x space.
    const int16_t xspace = centreAcross ? (landscape ? CentringSpace(FreeHeight(), height)
                                                     : CentringSpace(FreeWidth(), width))
                                        : 0;
    const int16_t yspace = centreDown ? (landscape ? CentringSpace(FreeWidth(), width)
                                                   : CentringSpace(FreeHeight(), height))
                                      : 0;
    lrf::LrsImageBlockRequest request;
    request.Width = width;
    request.Height = height;
    request.RefStream = streamId;
    request.ObjId =
        blockId.empty() ? "pic_" + std::to_string(ReaderWriter().LrsPictureCount) : blockId;
    request.BlockStyle = blockStyle;
    request.WithSize = withSize;
    return lrf::LrsImageBlockText(request, xspace, yspace);
}

}  // namespace reader2
