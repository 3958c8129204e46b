#pragma once
// The colour table: the palette of the colour pickers, one HTML colour per
// line in ColorTable.dat of the program folder. The program writes its own
// table only when the file is missing, so a user's edits persist.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

// Cells shown by the pickers; lines past them are ignored.
inline constexpr int32_t PaletteCells = 204;
inline constexpr int32_t DefaultTableLines = 224;

const std::array<const char*, DefaultTableLines>& DefaultColorTable();
std::string ColorTablePath();
// Writes the default table (CR LF lines) through a temporary file.
bool WriteDefaultColorTable(const std::string& path);
// Entries 1 to 204 (index 0 is entry 1), each line as written. Past the end of
// the file an entry holds the last six characters of the last line read, or
// the empty text when nothing was read.
std::vector<std::string> ReadColorTable(const std::string& path);
// Writes the default table when the file is missing, then reads it.
std::vector<std::string> LoadColorTable(const std::string& path);

}  // namespace pictures
