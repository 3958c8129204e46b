#pragma once
// The download manager's job list, shared by the browser and the download
// window, and the adding of a dropped link as a job. Job indexes start at 2,
// so that the job in list row r has index r + 1; elements 0 and 1 hold none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shelfscope/DownloaderColumns.h"

namespace shelfscope {

struct DownloadJob {
    std::string fileName;
    std::string status;
    std::string fileLocation;
    std::string fileSize;
    std::string savedAs;
    std::string tmpFile;
    int64_t bytesReceived = 0;
    std::optional<double> startTime;  // days since 1899-12-30, as the settings file keeps it
    int16_t connectionSlot = -1;
};

// The download settings the settings window edits and the settings file keeps.
struct DownloaderSettings {
    std::string downloadFolder;
    int32_t proxyType = 0;
    std::string proxyHost = "192.168.0.1";
    std::string proxyPort = "80";
    std::string proxyUser = "guest";
    std::string proxyPassword = "visit@nowhere";
    int16_t hideWindow = 0;
};

inline constexpr int32_t MaxJobCount = 32766;
inline constexpr size_t MaxFileNameBytes = 200;

struct FetchmoorModel {
    std::string programFolder;
    DownloaderSettings settings;
    // Elements 0 and 1 are the two without a job.
    std::vector<DownloadJob> jobs = std::vector<DownloadJob>(2);
    int32_t currentJobIndex = 1;
    int32_t jobCount = 0;
    bool loaded = false;
    // The download list's column widths (twips) as the user left them.
    std::optional<ColumnWidthList> columnWidths;

    int32_t HighestIndex() const { return static_cast<int32_t>(jobs.size()) - 1; }
    // Finished files go to the download folder, by default the program
    // folder's "Downloads", whose "partial" holds the files being fetched.
    std::string DefaultDownloadFolder() const { return programFolder + "/Downloads"; }
    std::string PartialFolder() const { return DefaultDownloadFolder() + "/partial"; }
    void Reset();
    // Removes one job; the later ones move one index down.
    void RemoveJob(int32_t index);
};

// The program-wide model (one per run).
FetchmoorModel& Fetchmoor();
// Points the model at the program folder, with the settings' defaults.
void InitFetchmoor(const std::string& programFolder);

// A name for a file in the download folder from the last element of a link:
// control characters and characters file names cannot hold become "_", an
// empty, "." or ".." name becomes "download", and the name is cut to 200
// bytes, so that no link names a folder or a path outside the folder.
std::string SafeFileName(const std::string& lastElement);

// Adds the dropped text as a new job after the duplicate questions; the file
// takes the name that the link's last path element spells, its escapes
// decoded, then made safe by SafeFileName. Returns
// the new job's index (also left in currentJobIndex), or 0 when nothing was
// added: not an http link, or a question answered "no".
int32_t AddDownload(const std::string& text);

// The short text of a connection's failure code, as "failed: " + it reads in
// a job's status.
std::string ShortFailureText(int32_t code);
// The status of a stopped job ("failed: user abort").
std::string StoppedStatus();
// True for the statuses of a job whose connection runs: new, connected,
// downloading.
bool IsRunningStatus(const std::string& status);

// The progress text of a job: a whole percentage (halves to even) when its
// size is a positive number, else the byte count.
std::string ProgressText(const DownloadJob& job);

}  // namespace shelfscope
