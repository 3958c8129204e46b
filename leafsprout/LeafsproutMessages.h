#pragma once
// The messages and status texts of Leafsprout, in the interface language.
#include <string>

namespace leafsprout {

// "%1" and "%2" stand for the values a text names.
enum class MsgId {
    MakingPages,
    CannotCreateLrf,
    CannotCreateImp,
    CannotCopy,
    MakingImp,
    FileSavedAs,
    MakingLrf,
    PageExcluded,
    CheckingPages,
    FileNotFound,
    NotSupportedType,
    OpeningPdf,
    CannotOpenFile,
    SettingsUnreadable,
};

std::string Msg(MsgId id, const std::string& first = "", const std::string& second = "");

}  // namespace leafsprout
