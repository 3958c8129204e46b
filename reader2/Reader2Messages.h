#pragma once
// The messages and status texts of the second reader's export, in the
// interface language.
#include <string>

namespace reader2 {

// "%1" stands for the value a text names.
enum class MsgId {
    UnusedTags,
    RemovingFontTags,
    RemovingFcTags,
    ConvertingToLrs,
    CleaningLrs,
    InsertingLineEnds,
    GettingSettings,
    MakingStyles,
    ConvertingToUtf16,
    PreparingBookText,
    ConvertingToLrf,
    MakingLinks,
    MakingPicture,
    EnumeratingFonts,
    DoubleClickFont,
    FontNotEmbeddable,
    FontEmbeddable,
    FontListed,
    ViewerUnderDevelopment,
    FileExistsReplace,
    Yes,
    No,
};

std::string Msg(MsgId id, const std::string& first = "", const std::string& second = "");

}  // namespace reader2
