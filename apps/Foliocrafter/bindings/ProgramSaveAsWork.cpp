/*
 * Hands save-as's export and hyphenation calls to the convert and hyphen folders, and keeps
 * nothing between calls.
 */
#include "apps/Foliocrafter/bindings/ProgramSaveAsWork.h"

#include "convert/TextExport.h"
#include "convert/WordExport.h"
#include "hyphen/SoftHyphenPass.h"

namespace mainwin {

bool ProgramSaveAsWork::ExportBookWithWord(const std::string& source, const std::string& output) {
    return convert::ExportBookWithWord(source, output);
}

void ProgramSaveAsWork::ExportHtml0ToText(const std::string& output, bool useGivenText,
                                          const std::string& text) {
    // The three values travel as one braced argument and are matched by position, so their order
    // here must follow the order convert expects.
    convert::ExportHtml0ToText({output, useGivenText, text});
}

void ProgramSaveAsWork::InsertSoftHyphens(std::string& html, bool quiet, bool plainParagraphs,
                                          bool mainBook) {
    hyphen::InsertSoftHyphens(html, quiet, plainParagraphs, mainBook);
}

}  // namespace mainwin
