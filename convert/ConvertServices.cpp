/*
 * Holds the fallback bodies of the steps that higher folders do, and the one holder through which
 * their implementer is reached. A step that the implementer does not override ends in
 * core::NotPassedIn, which is told the step's name and the folder "apps".
 */
#include "convert/ConvertServices.h"

#include "core/ServiceSlot.h"

namespace convert {

std::string IConversionSteps::ConvertTxtToHtml0(const TxtEngineRequest&) {
    return core::NotPassedIn<std::string>("IConversionSteps.ConvertTxtToHtml0", "apps");
}

void IConversionSteps::CheckCssFilesOfHtml(const std::string&) {
    core::NotPassedIn("IConversionSteps.CheckCssFilesOfHtml", "apps");
}

void IConversionSteps::InsertFb2Description(std::string&, bool) {
    core::NotPassedIn("IConversionSteps.InsertFb2Description", "apps");
}

bool IConversionSteps::ConvertPictureToSizedPng(const std::string&, const std::string&, float,
                                                float) {
    return core::NotPassedIn<bool>("IConversionSteps.ConvertPictureToSizedPng", "apps");
}

core::PassedIn<IConversionSteps>& ConversionSteps() {
    // Built on the first call, so start-up code in other files can use it in any order.
    static core::PassedIn<IConversionSteps> holder{"IConversionSteps", "apps"};
    return holder;
}

namespace {
[[maybe_unused]] const bool StepsListed = core::ListSlotsAtStart(&ConversionSteps);
}  // namespace

}  // namespace convert
