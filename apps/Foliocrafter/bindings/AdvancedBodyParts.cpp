/*
 * Hands the LRF body writer's requests on to the fb2, main window and picture routines, with the
 * picture size travelling in and out through the caller's own variables.
 */
#include "apps/Foliocrafter/bindings/AdvancedBodyParts.h"

#include "core/SettingsStore.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "mainwin/EbookMakers.h"
#include "pictures/DevicePictures.h"
#include "pictures/PictureUtilities.h"

namespace mainwin {

void AdvancedBodyParts::AddFb2DescriptionPage(std::string& html) {
    // Runs before the path is read, so the next line sees whatever the check changed in the FB2
    // state.
    fb2::CheckForFb2Description();
    mainwin::AddFb2DescriptionPage(html, fb2::Fb2().DescriptionHtmlPath);
}

bool AdvancedBodyParts::MakeLrfPicture(const std::string& source, float& width, float& height,
                                       const std::string& output, float minimum) {
    pictures::PagePictureRequest request{source, output, width, height, minimum};
    const bool made =
        pictures::MakeLrfPicture(request, static_cast<float>(core::Settings().LrfMarginTB));
    // The size goes back whatever the result, so a caller that needs its old values after a false
    // must keep a copy.
    width = request.Width;
    height = request.Height;
    return made;
}

void AdvancedBodyParts::GetPictureSize(const std::string& path, float& width, float& height) {
    pictures::GetPictureSize(path, width, height);
}

}  // namespace mainwin
