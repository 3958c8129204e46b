#pragma once
// The LRF file: header block with document information and thumbnail, the
// object table, then the objects.
#include <cstdint>
#include <string>
#include <string_view>

namespace sourcepress {

struct LrfHeader {
    std::string Fixed;           // the first 78 bytes of the file
    std::string DocInfo;         // zlib-compressed document information
    uint32_t DocInfoLength = 0;  // uncompressed, in bytes
    std::string Thumbnail;
    uint16_t ThumbnailType = 0;
};

LrfHeader PrepareHeader();
void MakeDocInfo(std::string_view infoText, LrfHeader& header, std::string_view styleText);
std::string MakeHeaderBlock(const LrfHeader& header);
// The whole file as bytes, objects in file order.
std::string AssembleLrfFile(LrfHeader& header);
// Writes the file safely (a temporary file renamed over the target); ends the
// run with a message when that fails.
void WriteLrfFile(LrfHeader& header, const std::string& outputPath);
// The same for a file already assembled.
void WriteLrfBytes(const std::string& bytes, const std::string& outputPath);

}  // namespace sourcepress
