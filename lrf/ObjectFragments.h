#pragma once
// Picture blocks, picture streams, link buttons, the <Objects> section and
// the page-number line of the LRS page writers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lrf {

// The stream object of a picture file, named by its bare file name.
std::string LrsImageStreamObject(const std::string& picturePath, const std::string& id);
// Appends a picture stream to the objects text; returns its id ("im_" + the
// raised picture count when `objid` is empty).
std::string AddLrsImageStream(const std::string& picturePath, const std::string& objid);

struct LrsImageBlockRequest {
    int32_t Width = 0;
    int32_t Height = 0;
    std::string RefStream = {};
    std::string ObjId = {};  // empty: "pic_" + the picture count
    bool CentreAcross = false;
    bool CentreDown = false;
    std::string BlockStyle = {};  // empty: "bs_im"
    bool WithSize = false;
};
std::string MakeLrsImageBlock(const LrsImageBlockRequest& request);
// The block with the spacing given (none when both are 0) and the request's
// own id; the centring flags are the caller's to apply.
std::string LrsImageBlockText(const LrsImageBlockRequest& request, int32_t xspace, int32_t yspace);
std::string MakeLrsCoverImageBlock(int32_t width, int32_t height);

// The button object jumping to the page and block.
std::string LrsButtonObject(const std::string& objid, const std::string& refpage,
                            const std::string& refobj);
// Appends a button; an empty refpage gets the page being written as target
// (refpage and refobj are written back).
void AppendLrsButton(const std::string& objid, std::string& refpage, std::string& refobj);
// The collected object definitions as the finished <Objects> section, in
// UTF-16LE bytes converted from the code page, handed to `sink` a piece at a
// time; false when the sink stopped it.
bool WriteLrsObjectsSection(const std::string& objects, int32_t codePage,
                            const std::function<bool(std::string_view)>& sink);
// The same section whole.
std::string WrapLrsObjectsSection(const std::string& objects, int32_t codePage);
// Turns the objects text into the finished section, as UTF-16LE bytes.
void CloseLrsObjectsSection();
// Stands for the page total in the page-number lines until the book is
// finished.
inline constexpr char PageTotalMark = '\x12';
// The small italic line with page number, total mark and running head.
std::string MakeLrsPageHeaderLine(int32_t pageNumber);

}  // namespace lrf
