#pragma once
// The Hiebook export's messages, English and Russian, by the interface
// language.
#include <string>

namespace devwriters {

enum class HiebookMsg { BuildFailed, DownloaderNotFoundAsk, DownloaderNotFound, DownloadHint };
std::string HiebookText(HiebookMsg which);

// The device maker's download page named in the hints.
inline constexpr const char* HiDownloaderPage = "https://hiebook.example.org/download";

// The captions the window's state label shows.
inline constexpr const char* SaveFileAsLabel = "save file as";
inline constexpr const char* FileSavedLabel = "the file has been saved as";
inline constexpr const char* HiebookFailedLabel = "cannot create Hiebook file";

}  // namespace devwriters
