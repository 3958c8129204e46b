#pragma once
// What the advanced body writer asks of other parts of the program: the
// series text of the export window's title box, the kept description page
// and the picture makers.
#include <string>

#include "core/ServiceSlot.h"

namespace lrf {

struct LrsBodyHooks {
    // The series text that the last fill of the title box added, with its
    // joining blank; the front page cuts it from the title. Stand-in: none.
    core::ServiceSlot<std::string()> AddedSeriesTag{"LrsBodyHooks.AddedSeriesTag", "mainwin",
                                                    core::NothingToDo};
    // Puts the book's kept description page at the end of the book HTML.
    core::ServiceSlot<void(std::string& html)> AddFb2DescriptionPage{
        "LrsBodyHooks.AddFb2DescriptionPage", "mainwin"};
    // Makes the PNG of a body picture at `output`, fitted into the page;
    // width and height go in as wanted and come back as made. False: nothing
    // was made.
    core::ServiceSlot<bool(const std::string& source, float& width, float& height,
                           const std::string& output, float minimum)>
        MakeLrfPicture{"LrsBodyHooks.MakeLrfPicture", "pictures"};
    // The picture's own size in pixels; 0 x 0 when unreadable.
    core::ServiceSlot<void(const std::string& path, float& width, float& height)> GetPictureSize{
        "LrsBodyHooks.GetPictureSize", "pictures"};
};

LrsBodyHooks& BodyHooks();
// Back to the stand-ins (tests).
void ResetLrsBodyHooks();

}  // namespace lrf
