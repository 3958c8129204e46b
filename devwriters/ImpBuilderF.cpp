/*
 * Runs the publisher on one page-image HTML file and returns the output path with the publisher's
 * last message. The request is first turned into project values, taking title, author, genre and
 * output path from the batch book or from the window by the Batch flag. Whether a book was made is
 * not part of the result: the caller judges that by the file at the returned path.
 */
#include "devwriters/ImpBuilderF.h"

#include <filesystem>
#include <system_error>

#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "devwriters/DevwritersMessages.h"
#include "devwriters/ImpBook.h"
#include "devwriters/ImpBuild.h"

namespace devwriters {
namespace {

// A size that cannot be read counts as 0, and the error code keeps the call from throwing.
float PageImageFileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(core::ToFsPath(path), ec);
    return ec ? 0.0f : static_cast<float>(size);
}

ImpProjectValues PageImageProjectValues(const BookImgImpRequest& r) {
    ImpProjectValues v;
    v.SourceFile = r.HtmlFile;
    v.Language = "en";
    v.Device = ImpDeviceCode(r.Window.Device, true);
    v.Title = r.Batch ? r.BatchBook.Title : r.Window.Title;
    v.Author = r.Batch ? r.BatchBook.Author : r.Window.Author;
    v.Genre = r.Batch ? r.BatchBook.Genre : r.Window.Genre;
    v.Identifier = MakeImpBookId();
    v.OutputFile = r.Batch ? r.BatchBook.OutputPath : r.Window.OutputPath;
    v.OutputFolder = r.OutputFolder;
    return v;
}

}  // namespace

BookImgImpResult ImpBuilderF::BookImg_MakeImpFile(const BookImgImpRequest& request) {
    ImpBuildEvents events;
    events.ShowWriting = false;
    events.SourceSize = PageImageFileSize(request.HtmlFile);
    ShowImpPageBox(false);
    core::ShowStatusBusy(StatusText(WriterStatus::PreparingProject));
    core::MakeDirWithParents(request.OutputFolder);
    const ImpProjectValues values = PageImageProjectValues(request);
    {
        // The block ends the life of `kept` before the status is closed, so the output path is
        // settled, with the new book or the old one, when the caller looks.
        KeptBook kept(values.OutputFile);
        RunImpPublisher(values, events, true);
        kept.Finish();
    }
    core::ShowStatusDone("", false, false);
    ShowImpPageBox(true);
    return {values.OutputFile, events.LastPublisherMessage};
}

BookImgImpResult BookImgMakeImpFile(const BookImgImpRequest& request) {
    ImpBuilderF builder;
    return builder.BookImg_MakeImpFile(request);
}

}  // namespace devwriters
