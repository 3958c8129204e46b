#pragma once
// What the Palm export window hands to the eReader and PalmDOC writers for
// one book: the window's boxes as they stand when "make book" is pressed,
// and the names the window worked out.
#include <string>

namespace palmlit {

// The file types and devices exactly as the window's lists hold them.
inline constexpr const char* FileTypeMobiPocket = "MobiPocket Reader";
inline constexpr const char* FileTypePalmReader = "Palm Reader";
inline constexpr const char* FileTypePalmReaderPro = "Palm Reader Pro";
inline constexpr const char* FileTypeSimplePrc = "Simple prc-file";
inline constexpr const char* DeviceKavoTrov = "Kavo Trov";
inline constexpr const char* DevicePalmColor = "Palm (color)";
inline constexpr const char* DevicePalmBlackWhite = "Palm (black & white)";
inline constexpr const char* DevicePocketPc = "Pocket PC";

struct PalmMakeOptions {
    std::string FileType = FileTypePalmReader;
    std::string DeviceType = DeviceKavoTrov;
    std::string ParIndentText = "2";  // the paragraph-indent box as typed
    bool Hyphenate = false;
    bool RemoveEmptyLines = false;
    bool KeepPictureSize = true;
    bool UseLongDashes = false;
    bool CSpotRun = false;
    bool MarginsVisible = false;
    std::string MarginsText = {};
    // Line width in pixels of the Palm line fitting.
    int LineWidth = 160;
    // The database name (the name a handheld lists the book by), the output
    // file and the cover picture ("" for none). Program paths.
    std::string DbName = {};
    std::string OutputPath = {};
    std::string CoverFile = {};
    // The book's own title and author, which the metadata of an eReader or
    // MobiPocket book carries ("" : the database name, and no author known).
    std::string BookTitle = {};
    std::string BookAuthor = {};
};

// Grey pictures for a black-and-white Palm.
bool PalmBlackWhite(const PalmMakeOptions& options);

}  // namespace palmlit
