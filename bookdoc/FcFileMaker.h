#pragma once
// The own-book-file maker: the metadata boxes, the options and the "make"
// command that turns the open book into an own book file. The window
// (MakeFcFileF) shows these boxes; everything it computes lives here, so that
// the whole pipeline runs without a display.
#include <string>

#include "bookdoc/GenreLists.h"

namespace bookdoc {

// The window's boxes as texts and check-box values.
struct FcMakerBoxes {
    std::string AuthBox, TitBox, SubTitBox, AbstractT, GenreBox, LangBox, RatingB, ParIndB;
    std::string FileSavedL = "save file as";
    std::string FileSavedB;
    bool OrigFileNameB = false, LatFileB = false, CompressB = true, HyphenateB = false,
         KeepPictureSizeB = true, KeepGenreB = false;
    bool MakeEnabled = true;
    MakerList GenresL, LangL;
};

inline constexpr const char* SaveFileAsLabel = "save file as";
inline constexpr const char* FileSavedLabel = "file has been saved as";

// The default output folder of own book files (program folder + "\fc").
std::string DefaultFcFileFolder();
// The output folder (the setting, or the default when it is empty).
std::string FcFileFolder();

// The paragraph indent of the box: a number rounded to the nearest whole
// number (halves to even) and clamped to 0..6; `fallback` when the box holds
// no number.
int ParagraphIndentFromBox(const std::string& box, int fallback);

// The book text as it goes into the file (steps between reading the saved
// book and writing it): picture blocks into `blocks`, work files in
// workFolder.
void PrepareFcBookText(std::string& text, std::string& blocks, int indent, bool hyphenate,
                       bool keepPictureSizes, const std::string& workFolder);

class FcFileMaker {
  public:
    FcMakerBoxes B;
    // The output file name, and after a save the output path.
    std::string OutputName;
    // A folder of the caller's (a run over many books); empty: the setting's.
    std::string OutputFolder;

    // Opening and closing of the window (lists, settings, boxes).
    void Open();
    void Close();

    void GetFcBookSubtitle();
    void MakeFcFileName(int latin);
    void CheckForFcFileHeader(const std::string& path, bool useAnnotation, bool& found);
    void CreateFcAbstract();
    std::string GetFcAbstractFromFb2();
    // The main window's refresh when another book was loaded.
    void RefreshFromBook();

    // The "make" command. True when the file was written; otherwise the
    // user was told and nothing was replaced. A book there already is
    // replaced only when the person says so (or saved under a name of its own).
    bool SaveFcFile();
    // "clean fc path" after the user agreed.
    void CleanFcPath();

  private:
    // The own book file of the prepared text at `output`.
    bool WriteFcFile(const std::string& text, const std::string& blocks, const std::string& output,
                     const std::string& work);
    std::string GetSeriesTag();
    void FillAuthorTitle();
};

}  // namespace bookdoc
