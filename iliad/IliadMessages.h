#pragma once
// The messages and status texts of the iLiad output, in the interface
// language.
#include <string>

namespace iliad {

// "%1" and "%2" stand for the values a text names.
enum class MsgId {
    MakingPictures,
    LoadingFile,
    FormattingPages,
    MakingPdf,
    PreparingFile,
    FormattingFootnotes,
    NotesToFootnotes,
    OpeningFile,
    SavingFile,
    CannotCreateHtml,
    Yes,
    No,
    ToText,
    CreatingPdf,
    CannotCreatePdf,
    NothingPrinted,       // why: the suite printed no file
    PrintFileNotMadePdf,  // why: the PDF printer made no PDF of the print file
    CheckingPdfCreator,
    CannotSetPrinter,
    PrintingPostScript,
    FileNotFound,
    PicturesLeftOut,  // the pictures follow, one a line
};

std::string Msg(MsgId id, const std::string& first = "", const std::string& second = "");

}  // namespace iliad
