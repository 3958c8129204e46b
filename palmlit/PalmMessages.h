#pragma once
// The Palm export's messages and captions in the interface language.
#include <string>

namespace palmlit {

std::string MsgCannotCreatePalmReader();
std::string MsgPrcTransformationFailed();
std::string MsgCannotCreateFile();
std::string MsgCannotCreateMobiPocket();
// The font question of "make book", its lines joined by CR LF.
std::string MsgPalmFontsNotFound();
std::string MsgNo();
std::string MsgYes();
std::string MsgFileSavedAs();
std::string MsgSaveFileAs();

// The status texts of the Palm and MS Reader writers, in the interface language.
enum class PalmStatus {
    MakingLit,
    ReplacingNonStandard,
    PreparingHtml,
    MakingMobi,
    RemovingUnusedTags,
    ArrangingFontTags,
    PreparingBookmarks,
    PreparingPictures,
    ArrangingImages,
    RemovingFormatting,
    PreparingFormatting,
    MakingPrc,
    RemovingUnusedBookmarks,
    FindingBookmarks,
    RewritingBookmarks,
    PmlPicturesTitles,
    CleaningUnusedTags,
    CleaningChapterTitles,
    CleaningParagraphs,
    PmlBold,
    PmlItalic,
    PmlCover,
    CleaningPml,
    PmlBookmarks,
    PmlRemovingTags,
    MakingPalmReader,
};

std::string StatusText(PalmStatus id);

}  // namespace palmlit
