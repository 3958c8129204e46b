/*
 * Builds the settings preview by converting the sample book to a page file, with the look passed
 * through a shared style object.
 */
#include "kyr/PreviewPage.h"

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "kyr/KyrState.h"
#include "kyr/SourceView.h"

namespace kyr {

std::string PreviewSampleFile() {
    return core::JoinPath(Kyr().DozeviFolder, "SampleForPreview.fb2");
}

std::string PreviewPageFile() {
    return core::JoinPath(Kyr().TempFolder, "SampleForPreview.htm");
}

PreviewOutcome WritePreviewPage(const SettingsControls& controls) {
    const std::string page = PreviewPageFile();
    // The old page goes first, so an early return does not leave it to pass for the new one.
    core::FileOperation(core::FaDeleteFiles, page);
    const std::string sample = PreviewSampleFile();
    if (!core::FileExists(sample)) return PreviewOutcome::NoSample;
    std::string text = core::ReadWholeFile(sample);
    // The style must be set before the conversion in preview mode, and it stays set afterwards.
    PreviewViewStyle() = PreviewStyleOfControls(controls, Kyr().Settings.NodeShift);
    if (!ConvertFb2XmlToHtml(text, true)) return PreviewOutcome::KeptLast;
    // Loading a book empties the temporary folder.
    if (!core::FolderExists(Kyr().TempFolder)) core::MakeDirWithParents(Kyr().TempFolder);
    return core::WriteWholeFile(page, text) ? PreviewOutcome::Written : PreviewOutcome::KeptLast;
}

}  // namespace kyr
