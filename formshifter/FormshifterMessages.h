#pragma once
// The messages and status texts of Formshifter, in the interface language.
#include <string>

namespace formshifter {

// "%1" and "%2" stand for the values a text names.
enum class MsgId {
    DetectingCharset,
    DocOpening,
    DocExtracting,
    DocReplacements,
    DocConverting,
    ReplacingBadSymbols,
    TextFile,
    DocWait,
    WordText,
    RtfConverting,
    HtmlText,
    RenameFailed,
    Renaming,
    RestoringLineEnds,
    ReplacingHtmlSymbols,
    FileNotFound,
    FilesRenamed,
};

std::string Msg(MsgId id, const std::string& first = "", const std::string& second = "");

}  // namespace formshifter
