/*
 * Supplies the pickers with their palette from a text file that users may edit. LoadColorTable
 * creates the file from the built-in table if it does not exist, and ReadColorTable then turns its
 * lines into exactly PaletteCells entries, however long or short the file is. Lines are passed on
 * as written, without a check that they are colours.
 */
#include "pictures/ColorTable.h"

#include "core/ColorOperation.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"

namespace pictures {

namespace {
// Splits at CR LF, a lone CR or a lone LF; text after the last line end is a
// line of its own, an empty rest is none.
std::vector<std::string> SplitLines(const std::string& text) {
    // Empty lines are kept, because a line's position decides its cell. For example "a", CR LF,
    // CR, "b" gives three lines: "a", an empty one and "b".
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF is one line end. Without this step the LF would add an empty line after each
        // colour and push the following ones to wrong cells.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}
}  // namespace

// The texts must number exactly DefaultTableLines: a shorter list would compile but leave null
// pointers at the end, from which WriteDefaultColorTable would build strings. The last 20 of the
// 224 go into the file but are not shown.
const std::array<const char*, DefaultTableLines>& DefaultColorTable() {
    // Seven texts differ by one from a colour elsewhere in the table so that
    // the 204 shown cells are pairwise different.
    static const std::array<const char*, DefaultTableLines> table = {
        "#000000", "#FF0000", "#FFA500", "#FFFF01", "#008000", "#00FFFE", "#0000FF", "#EE82EE",
        "#708090", "#DCDCDC", "#FFF5EE", "#FFFFFF", "#FAEBD7", "#FAF0E6", "#FDF5E6", "#FFFAF0",
        "#FFFFF0", "#F0F8FF", "#F0FFFF", "#F8F8FF", "#F0FFF0", "#F5FFFA", "#F5F5F5", "#FFFAFA",
        "#800000", "#A0522D", "#FF1493", "#FF69B4", "#FF00FE", "#7B68EE", "#00BFFF", "#00FF7F",
        "#7FFFD4", "#DAA520", "#FFD700", "#B0C4DE", "#FFF0D4", "#FFE2B1", "#FFD48E", "#FFC66B",
        "#FFB848", "#FFAA25", "#FFAA00", "#DC9200", "#B97A00", "#966200", "#734A00", "#503200",
        "#FFD4D4", "#FFB1B1", "#FF8E8E", "#FF6B6B", "#FF4848", "#FF2525", "#FF0001", "#DC0000",
        "#B90000", "#960000", "#730000", "#500000", "#FFD4F0", "#FFB1E2", "#FF8ED4", "#FF6BC6",
        "#FF48B8", "#FF25AA", "#FF00AA", "#DC0092", "#B9007A", "#960062", "#73004A", "#500032",
        "#FFD4FF", "#FFB1FF", "#FF8EFF", "#FF6BFF", "#FF48FF", "#FF25FF", "#FF00FF", "#DC00DC",
        "#B900B9", "#960096", "#730073", "#500050", "#F0D4FF", "#E2B1FF", "#D48EFF", "#C66BFF",
        "#B848FF", "#AA25FF", "#AA00FF", "#9200DC", "#7A00B9", "#620096", "#4A0073", "#320050",
        "#E3D4FF", "#C7B1FF", "#AB8EFF", "#8F6BFF", "#7348FF", "#5725FF", "#5500FF", "#4900DC",
        "#3D00B9", "#310096", "#250073", "#190050", "#D4E3FF", "#B1C7FF", "#8EABFF", "#6B8FFF",
        "#4873FF", "#2557FF", "#0055FF", "#0049DC", "#003DB9", "#003196", "#002573", "#001950",
        "#D4F0FF", "#B1E2FF", "#8ED4FF", "#6BC6FF", "#48B8FF", "#25AAFF", "#00AAFF", "#0092DC",
        "#007AB9", "#006296", "#004A73", "#003250", "#D4FFFF", "#B1FFFF", "#8EFFFF", "#6BFFFF",
        "#48FFFF", "#25FFFF", "#00FFFF", "#00DCDC", "#00B9B9", "#009696", "#007373", "#005050",
        "#D4FFF0", "#B1FFE2", "#8EFFD4", "#6BFFC6", "#48FFB8", "#25FFAA", "#00FFAA", "#00DC92",
        "#00B97A", "#009662", "#00734A", "#005032", "#E3FFD4", "#C7FFB1", "#ABFF8E", "#8FFF6B",
        "#73FF48", "#57FF25", "#55FF00", "#49DC00", "#3DB900", "#319600", "#257300", "#195000",
        "#FFFFD4", "#FFFFB1", "#FFFF8E", "#FFFF6B", "#FFFF48", "#FFFF25", "#FFFF00", "#DCDC00",
        "#B9B900", "#969600", "#737300", "#505000", "#F2F2F2", "#E6E6E6", "#DADADA", "#CECECE",
        "#C2C2C2", "#B6B6B6", "#AAAAAA", "#9E9E9E", "#929292", "#868686", "#7A7A7A", "#6E6E6E",
        "#AAAAAB", "#929291", "#868685", "#828282", "#727272", "#626262", "#565656", "#4A4A4A",
        "#3E3E3E", "#323232", "#262626", "#1A1A1A", "#AAAAAB", "#929291", "#868685", "#828282",
        "#727272", "#626262", "#565656", "#4A4A4A", "#3E3E3E", "#323232", "#262626", "#1A1A1A",
        "#AAAAAB", "#929291", "#868685", "#828282", "#727272", "#626262", "#565656", "#4A4A4A",
    };
    return table;
}

std::string ColorTablePath() {
    return core::JoinPath(core::Core().ProgramFolder, "ColorTable.dat");
}

bool WriteDefaultColorTable(const std::string& path) {
    std::string text;
    for (const char* line : DefaultColorTable()) text += std::string(line) + "\r\n";
    return core::WriteWholeFile(path, text);
}

std::vector<std::string> ReadColorTable(const std::string& path) {
    std::vector<std::string> lines =
        core::FileExists(path) ? SplitLines(core::ReadWholeFile(path)) : std::vector<std::string>{};
    std::vector<std::string> entries(PaletteCells);
    std::string current;
    // The entry is stored before the conversion shortens current, so lines of the file keep their
    // "#". With a file of the single line "#FF0000", the first entry is "#FF0000" and the other
    // 203 are "FF0000". Moving the conversion up would cut the file's own lines as well.
    for (size_t n = 0; n < entries.size(); ++n) {
        if (n < lines.size()) {
            current = lines[n];
            entries[n] = current;
        } else {
            entries[n] = current;
        }
        // The drawing conversion cuts the text to its last six characters,
        // which is what the entries past the end of the file receive.
        core::HtmlColorToRgb(current);
    }
    return entries;
}

std::vector<std::string> LoadColorTable(const std::string& path) {
    // The result of the write is not used: if no file could be made, the read below finds none and
    // returns 204 empty texts.
    if (!core::FileExists(path)) WriteDefaultColorTable(path);
    return ReadColorTable(path);
}

}  // namespace pictures
