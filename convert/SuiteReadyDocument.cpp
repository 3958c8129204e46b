#include "convert/SuiteReadyDocument.h"

#include <algorithm>

#include "convert/ConvertServices.h"
#include "convert/DocumentSniffing.h"
#include "convert/WordAutomation.h"
#include "core/BookSession.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"
#include "textlib/RtfOutsideContent.h"

namespace convert {
namespace {

void TellLeftOut(const std::vector<std::string>& addresses, const std::vector<int>& numbers) {
    for (const std::string& address : addresses)
        core::TellPictureLeftOut(core::Session(), address,
                                 core::LeftOutBecause::NotInTheDocumentsFolder);
    for (int number : numbers)
        core::TellPictureLeftOut(
            core::Session(),
            core::AnsiText(core::Msg("picture ", "рисунок ")) + std::to_string(number),
            core::LeftOutBecause::NotAPictureRead);
}

}  // namespace

SuiteReadyDocument::SuiteReadyDocument(const std::string& documentPath) : path_(documentPath) {
    const std::string original = core::ReadWholeFile(documentPath);
    std::string text = original;
    std::vector<std::string> leftOut;
    const std::string type = DetectDocumentType(documentPath);
    std::vector<int> pageDescriptions;
    if (type == "rtf") {
        leftOut = textlib::RemoveOutsideFields(text);
        pageDescriptions = textlib::RemovePageDescriptionPictures(text);
    } else if (type == "html")
        leftOut = textlib::RemoveOutsideLoads(text);
    // A document of none of the processor's own kinds is a page, whose
    // style sheets are looked for.
    const std::string ext = core::LowerExtension(documentPath);
    const bool page = ext != "doc" && ext != "rtf" && ext != "txt";
    const bool changed = text != original;
    if (changed && type == "rtf") {
        // The suite reads a copy in the work folder: the person's document
        // is never changed, even for a moment.
        copy_ = WorkFilePath("ready_" + core::FileOperation(core::FaFileName, documentPath));
        core::WriteWholeFile(copy_, text);
    }
    TellLeftOut(leftOut, pageDescriptions);
    if (!copy_.empty() || (!changed && !page)) return;
    backup_ =
        core::JoinPath(core::FileOperation(core::FaFolderPart, documentPath),
                       "$$$_" + core::FileOperation(core::FaFileNameNoExtension, documentPath) +
                           "." + core::FileOperation(core::FaExtension, documentPath));
    core::DeleteFiles(backup_);
    core::FileOperation(core::FaCopyFiles, documentPath, backup_);
    if (changed) core::WriteWholeFile(documentPath, text);
    // The style sheets the page names in its own folder, where the suite
    // finds them.
    if (page) ConversionSteps()->CheckCssFilesOfHtml(documentPath);
}

SuiteReadyDocument::~SuiteReadyDocument() {
    if (!copy_.empty()) core::DeleteFiles(copy_);
    if (backup_.empty() || !core::FileExists(backup_)) return;
    core::WriteWholeFile(path_, core::ReadWholeFile(backup_));
    core::DeleteFiles(backup_);
}

}  // namespace convert
