#pragma once
// The Rocket eBook container (.rb): a 296-byte header, the entry count, a
// table of 44-byte entries (32-byte name, stored size, offset, flags) and the
// entries' bytes, closed by 20 bytes of value 01. Entries other than info,
// png and hidx files are stored in the chunked zlib form.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bookdoc {

inline constexpr uint32_t RbTocOffset = 296;
inline constexpr uint32_t RbEntrySize = 44;
inline constexpr uint32_t RbFlagCompressed = 8;
inline constexpr uint32_t RbFlagInfo = 2;
inline constexpr size_t RbMaxEntries = 744;

struct RbEntry {
    std::string Name;  // as stored: zero bytes removed, blanks trimmed
    uint32_t Size = 0;
    uint32_t Offset = 0;
    uint32_t Flags = 0;
};

// The table of contents of a container held in memory. False for a container
// whose header or table does not fit in it (the count is bounded by the
// length). Entries are returned as stored; RbEntryBytes bounds each one.
bool ReadRbTable(std::string_view container, std::vector<RbEntry>& entries);

// The stored bytes of an entry; False when they lie outside the container.
bool RbEntryBytes(std::string_view container, const RbEntry& entry, std::string_view& bytes);

// The name an entry gets for a work file's name: the name itself, or, when it
// is longer than 32 characters, a shortened stem, "." and the extension.
std::string RbEntryName(const std::string& fileName);

// Packs the work files into a container at outputPath. Work files of
// compressed entries are replaced on disk by their compressed form. False,
// with outputPath as it was, for more than RbMaxEntries files or when the
// container cannot be written.
bool WriteRbFile(const std::string& outputPath, const std::vector<std::string>& entryFiles);

// The name of the main page as the info entry gives it after "BODY=".
std::string GetRbBodyName(const std::string& containerPath);

// Writes the pictures and (withPages) the pages of a container into
// outputFolder under their bare file names and returns the main page's path.
// Entries that are damaged or lie outside the file are passed over and
// reported in OwnBook().LastReadError.
std::string UnpackRbFile(const std::string& containerPath, const std::string& outputFolder,
                         bool withPages);

// Writes the device fonts large.rbf and small.rbf of a system container as
// large_sys.rbf and small_sys.rbf into Tools\fonts. False at the first failure.
bool ExtractRbFonts(const std::string& containerPath);

}  // namespace bookdoc
