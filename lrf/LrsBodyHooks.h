#pragma once
// What the advanced body writer asks of other parts of the program: the kept
// description page, whose reading sits above this folder, and the picture
// makers.
#include <string>

#include "core/PassedIn.h"

namespace lrf {

class ILrsBodyParts {
  public:
    virtual ~ILrsBodyParts() = default;
    // Puts the book's kept description page at the end of the book HTML.
    virtual void AddFb2DescriptionPage(std::string&) {
        core::NotPassedIn("ILrsBodyParts.AddFb2DescriptionPage", "apps");
    }
    // Makes the PNG of a body picture at `output`, fitted into the page;
    // width and height go in as wanted and come back as made. False: nothing
    // was made.
    virtual bool MakeLrfPicture(const std::string&, float&, float&, const std::string&, float) {
        return core::NotPassedIn<bool>("ILrsBodyParts.MakeLrfPicture", "apps");
    }
    // The picture's own size in pixels; 0 x 0 when unreadable.
    virtual void GetPictureSize(const std::string&, float&, float&) {
        core::NotPassedIn("ILrsBodyParts.GetPictureSize", "apps");
    }
};
core::PassedIn<ILrsBodyParts>& LrsBodyParts();

}  // namespace lrf
