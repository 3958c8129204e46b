#include "convert/SuiteReadyDocument.h"

#include <algorithm>

#include "convert/ConvertServices.h"
#include "convert/DocumentSniffing.h"
#include "convert/PageStyleSheets.h"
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

// The sources of the page's pictures, in their order.
std::vector<std::string> ImageSources(const std::string& html) {
    std::vector<std::string> sources;
    for (size_t at = core::FindNoCaseAscii(html, "<img"); at != std::string::npos;
         at = core::FindNoCaseAscii(html, "<img", at + 4)) {
        const std::string tag = textlib::GetTagAtPosition(html, static_cast<int32_t>(at + 2));
        if (const std::string src = textlib::GetAttributeValue(tag, "src", false); !src.empty())
            sources.push_back(src);
    }
    return sources;
}

// A picture of the document as a person counts them.
std::string PictureName(int number) {
    return core::AnsiText(core::Msg("picture ", "рисунок ")) + std::to_string(number);
}

void TellLeftOut(const std::vector<std::string>& addresses, const std::vector<int>& numbers) {
    for (const std::string& address : addresses)
        core::TellPictureLeftOut(core::Session(), address,
                                 core::LeftOutBecause::NotInTheDocumentsFolder);
    for (int number : numbers)
        core::TellPictureLeftOut(core::Session(), PictureName(number),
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
        pageDescriptions = textlib::RemoveUnreadablePictures(text);
    } else if (type == "html") {
        // The page's own style sheets are cleaned with its style blocks.
        text =
            WithOwnStyleSheetsInside(text, core::FileOperation(core::FaFolderPart, documentPath));
        leftOut = textlib::RemoveOutsideLoads(text);
    }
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
    if (type == "rtf") KeepShownPictures(original, pageDescriptions);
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

void SuiteReadyDocument::KeepShownPictures(const std::string& original,
                                           const std::vector<int>& leftOut) {
    std::string all = original;
    for (int number : textlib::RemoveAllPictures(all))
        if (std::find(leftOut.begin(), leftOut.end(), number) == leftOut.end())
            shown_.push_back(number);
}

bool SuiteReadyDocument::LeaveOutPictures() {
    if (shown_.empty()) return false;
    std::string text = core::ReadWholeFile(Path());
    textlib::RemoveAllPictures(text);
    if (copy_.empty())
        copy_ = WorkFilePath("ready_" + core::FileOperation(core::FaFileName, path_));
    if (!core::WriteWholeFile(copy_, text)) return false;
    TellLeftOut({}, shown_);
    shown_.clear();
    return true;
}

void SuiteReadyDocument::NameWrittenPictures(const std::string& htmlPath) const {
    // The suite names the pictures it writes for a document after the file
    // it read.
    const std::string prefix = core::FileOperation(core::FaFileNameNoExtension, Path()) + "_html_";
    std::vector<std::string> written;
    const std::string html = core::ReadWholeFile(htmlPath);
    for (const std::string& src : ImageSources(html)) {
        const std::string name =
            core::FileOperation(core::FaFileName, core::ReplaceAllCopy(src, "/", "\\"));
        if (name.rfind(prefix, 0) == 0 &&
            std::find(written.begin(), written.end(), name) == written.end())
            written.push_back(name);
    }
    auto& names = core::Session().SuitePictureNames;
    for (size_t k = 0; k < written.size(); ++k) {
        // A document of another kind than rich text: its pictures in their order.
        const int number = k < shown_.size() ? shown_[k] : static_cast<int>(k + 1);
        names.emplace_back(written[k], PictureName(number));
    }
}

SuiteReadyDocument::~SuiteReadyDocument() {
    if (!copy_.empty()) core::DeleteFiles(copy_);
    if (backup_.empty() || !core::FileExists(backup_)) return;
    core::WriteWholeFile(path_, core::ReadWholeFile(backup_));
    core::DeleteFiles(backup_);
}

}  // namespace convert
