#pragma once
// The Hiebook export's messages, English and Russian, by the interface
// language.
#include <string>

namespace devwriters {

enum class HiebookMsg { BuildFailed };
std::string HiebookText(HiebookMsg which);

// The captions the window's state label shows.
inline constexpr const char* SaveFileAsLabel = "save file as";
inline constexpr const char* FileSavedLabel = "the file has been saved as";
inline constexpr const char* HiebookFailedLabel = "cannot create Hiebook file";

}  // namespace devwriters
