#pragma once
// The shared state of the iLiad output beside its settings (which live in
// core's settings record): the paths of the book being made, the cover, the
// work page the builders write, and the window flag. The picture makers are
// reached through hooks so that tests can record what is asked of them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace iliad {

struct IliadOutputState {
    // True from the iLiad window's load to its unload.
    bool IliadWindowLoaded = false;
    // The cover picture of the book being made ("" for none) and the IMG tag
    // of the cover as the book has it.
    std::string IliadCoverPicturePath, IliadBookCoverTag;
    std::string IliadPdfOutputPath, IliadHtmlOutputPath, IliadTxtOutputPath;
    // The last file made successfully.
    std::string IliadLastOutputFile;
    // The page the builders write and the word processor opens; "" means
    // core's "iLiadHtmlTmp.htm" in TmpOut.
    std::string IliadWorkHtmlPath;
    // The word processor's printer before a road switched it.
    std::string IliadFormerPrinter;
    // The PDF printer's paper settings as they were before a conversion
    // changed them; unset until one does.
    std::optional<int32_t> PdfCreatorFixPapersize;
    std::optional<std::string> PdfCreatorCustomPapersize;
    std::optional<double> PdfCreatorWidthPoints, PdfCreatorHeightPoints;
};

IliadOutputState& IliadOutput();
void ResetIliadOutput();

// The work page path: the state's, else TmpOut's "iLiadHtmlTmp.htm".
std::string WorkHtmlPath();

struct IliadHooks {
    // Makes the grey picture `fileName` in `folder` from the source picture.
    std::function<bool(const std::string& source, const std::string& fileName, float width,
                       float height, const std::string& folder)>
        MakePicture;
    // Makes the cover picture in `folder`; its IMG tag comes back in `tag`.
    std::function<bool(const std::string& source, const std::string& bookCoverTag, std::string& tag,
                       const std::string& folder)>
        MakeCoverImage;
    // Opens a made file with the desktop's program for it ("show preview").
    std::function<bool(const std::string& path)> OpenFile;
};

// The hooks, with the picture services in place.
IliadHooks& Hooks();
void ResetHooks();

}  // namespace iliad
