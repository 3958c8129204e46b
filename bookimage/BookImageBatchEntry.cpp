#include "bookimage/BookImageBatchEntry.h"

#include <filesystem>

#include "bookimage/BookImageState.h"
#include "bookimage/BookImgDialog.h"
#include "bookimage/MultiBookImages.h"
#include "bookimage/PageCapture.h"
#include "bookimage/PageHtml.h"
#include "core/ExportRun.h"
#include "core/Paths.h"

namespace bookimage {

namespace {

bool MadeWhole(const std::string& path) {
    std::error_code ec;
    return std::filesystem::file_size(core::ToFsPath(path), ec) > 0 && !ec;
}

// The maker's state for one book of the run, put back as the dialog's own
// batch leaves it.
struct BatchBookScope {
    explicit BatchBookScope(const mainwin::BatchBookValues& v, const std::string& output) {
        BookImageState& st = BookImage();
        st.BookImageOutputPath = output;
        st.BatchBookHeader = {v.Title, v.Author, v.Genre, "", ""};
        st.BookImageCoverPicture = v.Cover;
        st.BookCoverTag.clear();
        st.MultiBookImageRunning = true;
        st.BookImageBusy = true;
    }
    ~BatchBookScope() {
        BookImageState& st = BookImage();
        st.MultiBookImageRunning = st.BookImgMaking = st.BookImageBusy = false;
        st.BookImageCoverPicture.clear();
        st.BookCoverTag.clear();
    }
    BatchBookScope(const BatchBookScope&) = delete;
    BatchBookScope& operator=(const BatchBookScope&) = delete;
};

}  // namespace

mainwin::BatchOutcome MakeBookImageForBatch(const mainwin::BatchBookValues& v) {
    if (!PaginationWindow().IsPassedIn())
        return {false, "", "the pagination window that captures the pages is not available"};
    if (core::ExportRunning() || BookImage().BookImageBusy)
        return {false, "", "another export is making a book"};
    BookImgControls dialog = BatchDialogControls();
    const std::string device = dialog.DeviceTypeL;
    const std::string output =
        core::JoinPath(v.OutputFolder, v.OutputName + OutputExtensionOf(device));
    {
        const BatchBookScope scope(v, output);
        MakeBookImagePageHtml(dialog, false, "");
        WaitForBatchBook();
    }
    if (!MadeWhole(output)) return {false, "", "no page-image book was made for " + device};
    return {true, output, ""};
}

void RegisterBookImageBatchEntry() {
    mainwin::RegisterMakerBatchEntry(mainwin::MakerKind::BookImage, MakeBookImageForBatch);
}

}  // namespace bookimage
