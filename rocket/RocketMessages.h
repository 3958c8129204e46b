#pragma once
// The messages and status texts of the Rocket output, in the interface
// language.
#include <string>

namespace rocket {

enum class RocketMsg {
    FontsNotFound,
    FontsAnswerStop,
    FontsAnswerGoOn,
    LibrarianNotFound,
    LibrarianCopyFailed,
    ContainerNotWritten,
    CopyNotSaved,
    OnlySysIcons,
    ComposingRb,
    ComplementaryFiles,
    PreparingHtml,
    HtmlParagraphs,
    HtmlTitles,
    HtmlFontStyles,
    PreviewNotFound,
};

// The text; `name` is put in where the message names a file.
std::string RocketMessage(RocketMsg id, const std::string& name = "");

}  // namespace rocket
