#pragma once
// Routines of higher folders that the conversion routines call.
#include <string>

#include "core/ServiceSlot.h"

namespace convert {

// The plain-text engine's plain form: the book under its own name in the work
// folder, or, with ExplicitOutput, at OutputPath.
struct TxtEngineRequest {
    std::string SourcePath;
    bool ExplicitOutput = false;
    std::string OutputPath;
    // The lit mode: the joined pages of a lit book, whose kept markup goes
    // to the markup-preserving engine with the option text.
    std::string PassOption = {};
    bool LitSource = false;
};

struct ConvertServices {
    // The html0 book's path, or "" when the conversion failed.
    core::ServiceSlot<std::string(const TxtEngineRequest&)> ConvertTxtToHtml0{
        "ConvertServices.ConvertTxtToHtml0", "importers"};
    // Rewrites a page's style-sheet links to the sheets found.
    core::ServiceSlot<void(const std::string& path)> CheckCssFilesOfHtml{
        "ConvertServices.CheckCssFilesOfHtml", "editops"};
    // Puts the book's kept description in; with `markCentred` its centred
    // lines start with character 29.
    core::ServiceSlot<void(std::string& html, bool markCentred)> InsertFb2Description{
        "ConvertServices.InsertFb2Description", "importers"};
    // The picture written as PNG at the size given (its own size when a side
    // is 5 pixels or less); true when written.
    core::ServiceSlot<bool(const std::string& source, const std::string& target, float width,
                           float height)>
        ConvertPictureToSizedPng{"ConvertServices.ConvertPictureToSizedPng", "pictures"};
};
ConvertServices& Hooks();

}  // namespace convert
