#pragma once
// MultiBook job files (.mbj): 19 header lines (row count, four window texts,
// six check boxes, eight column widths) and eleven lines per row, every line
// ended by CR LF, one byte per character.
#include <array>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "multibook/JobTable.h"

namespace multibook {

inline constexpr int JobHeaderLines = 19;
inline constexpr int JobRowLines = 11;

std::string BuildJobFileText(const MultiBookJobState& job, const JobSettings& settings);

// A job file read back. A check box value outside 0..2 is -1: the control
// keeps what it shows.
struct LoadedJob {
    JobSettings Settings;
    ColumnWidthList Widths{};
    std::vector<JobRow> Rows;
};
// False with a message for a text that is no job file (no row count on the
// first line, a header cut short); a file that announces more rows than it
// holds gives the rows it holds.
bool ParseJobFileText(const std::string& text, LoadedJob& job, std::string& error);

// "23_04_2009__15_17_44.mbj" in the jobs folder, from the short date and the
// time of `now`; any character a file name cannot hold becomes "_".
std::string JobFileName(const core::DateTime& now);

// Saves the job (read back from the table first) in a new time-stamped file;
// the path, or "" when it could not be written.
std::string SaveJobFile(MultiBookJobState& job, const html::Document* doc,
                        const JobSettings& settings);
// Reads a job file into `loaded`; the job itself is left to the caller, so a
// bad file changes nothing. False with the message to show.
bool ReadJobFile(const std::string& path, LoadedJob& loaded, std::string& error);
// The rows and widths of a read job into the job.
void ApplyLoadedJob(MultiBookJobState& job, const LoadedJob& loaded);

void DeleteJobFiles(const std::vector<std::string>& paths);
void DeleteWorkFolder();

}  // namespace multibook
