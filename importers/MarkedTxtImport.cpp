#include "importers/MarkedTxtImport.h"

#include "importers/TxtConversion.h"
#include "textlib/TextStructure.h"

namespace importers {

std::string ConvertMarkedTxtToHtml0(std::string& text, const TxtImportRequest& request) {
    const TxtPreparation prep = PrepareMarkedTxtImport(text, request);
    std::string result = RunTxtLinePhases(request, prep);
    EndTxtConversion(request, prep);
    textlib::TxtImport().MarkedText = false;
    return result;
}

}  // namespace importers
