#include "importers/MarkedTxtImport.h"

#include "importers/TxtConversion.h"
#include "textlib/TextStructure.h"

namespace importers {

std::string ConvertMarkedTxtToHtml0(std::string& text, const TxtImportRequest& passed) {
    // A line that starts in lower case always goes on the paragraph here,
    // whatever the caller's raw-text choice.
    TxtImportRequest request = passed;
    request.RawText = false;
    const TxtPreparation prep = PrepareMarkedTxtImport(text, request);
    std::string result = RunTxtLinePhases(request, prep);
    EndTxtConversion(request, prep);
    textlib::TxtImport().MarkedText = false;
    return result;
}

}  // namespace importers
