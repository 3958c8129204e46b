#pragma once
// The status texts of the Franklin, IMP, Hiebook and Psion writers, in the
// interface language.
#include <string>

namespace devwriters {

// "%1" stands for the value a text names.
enum class WriterStatus {
    ArrangingDashes,
    ArrangingTitles,
    RemovingUnusedTags,
    ArrangingFontTags,
    InsertingHyphenations,
    InsertingIndents,
    ArrangingBookmarks,
    RemovingRepeatedSymbols,
    ArrangingImages,
    PreparingPictures,
    MakingOpf,
    LookingForCover,
    GlobalTags,
    FormatTags,
    ConvertingToUnicode,
    GettingFontSettings,
    WritingImp,
    MakingImpPercent,
    PreparingProject,
    HtmlParagraphs,
    HtmlTitles,
    HtmlFontStyles,
    RemovingSeparations,
    MakingPsion,
    CleaningUnusedTags,
};

std::string StatusText(WriterStatus id, const std::string& first = "",
                       const std::string& second = "");

}  // namespace devwriters
