#pragma once
// The file services of the program. Paths are program paths (byte strings in
// the ANSI code page, "\" separators). No service throws; failed deletes,
// copies, moves and folder creations leave one line in the error log.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A calendar date and time of day; all zero is the zero date-time.
struct DateTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    bool IsZero() const {
        return Year == 0 && Month == 0 && Day == 0 && Hour == 0 && Minute == 0 && Second == 0;
    }
    bool operator==(const DateTime&) const = default;
};

// The actions of FileOperation.
enum FileAction : int32_t {
    FaDeleteFiles = 0,
    FaDeleteFolderTree = 1,
    FaCopyFiles = 2,
    FaMoveFiles = 3,
    FaCopyFolderTree = 4,
    FaExtension = 5,
    FaFolderPart = 6,
    FaFileName = 7,
    FaFileNameNoExtension = 8,
    FaDrivePart = 9,
    FaPathNoExtension = 10,
    FaShortFolder = 11,
};

bool FileExists(const std::string& path);
// The two paths name one existing file (through links, "." parts and the
// like).
bool IsSameFile(const std::string& a, const std::string& b);
bool FolderExists(const std::string& path);
// One level: the parent must exist (a missing parent is logged).
bool MakeDir(const std::string& folder);
// The folder and its missing parents; true when it exists afterwards. A level
// that cannot be made is logged as MakeDir logs it.
bool MakeDirWithParents(const std::string& folder);
std::string FileOperation(int32_t action, const std::string& path1, const std::string& path2 = "");
// Copies one file (no mask) as FaCopyFiles does, replacing the target safely,
// and tells whether it arrived; a failure leaves a line in the error log.
bool CopyFileReported(const std::string& source, const std::string& destination);
bool DeleteFiles(const std::string& path);
// Deletes an output folder with all it holds; a missing folder or an empty
// path leaves nothing to do. False, with a line in the error log, when the
// folder is still there.
bool DeleteOutputFolder(const std::string& folder);

std::string GetFileAttributesText(const std::string& path);
DateTime GetFileCreationTime(const std::string& path);
DateTime GetFileModifiedTime(const std::string& path);
DateTime GetFileModifiedDate(const std::string& path);
int32_t LocalHourOffset();

// The whole file, or an empty text when it is missing, is not a regular file,
// is larger than a book file may be (no file the program reads whole is
// larger) or cannot be read; the last two leave a line in the error log.
std::string ReadWholeFile(const std::string& path);

// How a bounded whole-file read ended.
enum class ReadOutcome { Read, Missing, TooLarge, Failed };
// Reads the whole file when it holds at most `limit` bytes; the size is
// looked at before a byte is read. Any outcome but Read leaves `text` empty;
// TooLarge and Failed (unreadable, not enough memory) leave a line in the
// error log.
ReadOutcome ReadWholeFileWithin(const std::string& path, uint64_t limit, std::string& text);
std::string ReadFileStart(const std::string& path, int32_t n);
// The file's length in bytes; -1 when it cannot be read (missing, not a
// file, no right to look at it).
int64_t FileLength(const std::string& path);
// Replaces the file safely: the text goes to a temporary file beside it, which
// is then renamed over the old one. False (and the old file untouched) when
// anything fails.
bool WriteWholeFile(const std::string& path, const std::string& text);
// Reads from the 1-based byte position `start` (from the first byte when start
// is below 1) to the end; a count of -1 is set to the number of bytes read.
// False when the file is missing, empty or shorter than the start position,
// or when the bytes to read are more than a book file may hold.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, int32_t& count,
                   int32_t start);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Writes the UTF-16 little-endian mark FF FE and then the bytes.
bool WriteUtf16FileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void AppendLineToFile(const std::string& path, const std::string& text);
// A text of the program (code-page bytes, CR LF line ends) as a person's
// desktop reads a text file: UTF-8, each line ended by a line feed.
std::string ReadableText(std::string_view text);
// Appends the text and a line end to the file, as ReadableText writes it.
void AppendReadableLine(const std::string& path, const std::string& text);

// This file system has no separate short names: the short form of an existing
// path is the path itself, and the empty text for a missing one.
std::string GetShortPath(const std::string& path);
// The path rebuilt from the names the file system stores; a missing component
// gives an empty name.
std::string GetLongPath(const std::string& path);

}  // namespace core
