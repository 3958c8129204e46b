#pragma once
// Helpers of the Sourcepress tests: sources written as UTF-16LE files in a
// temporary folder, runs of the converter, and a small reader of the LRF
// bytes it writes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sptest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const fs::path& Path() const { return path_; }
    fs::path File(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

std::string ToUtf16(const std::string& utf8);
void WriteBytes(const fs::path& path, const std::string& bytes);
std::string ReadBytes(const fs::path& path);

// A minimal GIF thumbnail picture.
std::string TinyGif();

// A complete source around the given parts; the defaults make a book of one
// page with one text block.
struct LrsParts {
    std::string Main =
        "<Page pagestyle=\"ps\" objid=\"pg1\">\n<TextBlock textstyle=\"ts\" objid=\"tb1\" "
        "blockstyle=\"bs\">\n"
        "<P>Text</P>\n</TextBlock>\n</Page>\n";
    std::string Styles =
        "<PageStyle stylelabel=\"ps\" objid=\"ps1\" layout=\"LrTb\" textwidth=\"600\"/>\n"
        "<TextStyle stylelabel=\"ts\" objid=\"ts1\" fontsize=\"100\" fontweight=\"400\" "
        "align=\"head\"/>\n"
        "<BlockStyle stylelabel=\"bs\" objid=\"bs1\" blockwidth=\"600\"/>\n";
    std::string BookSetting =
        "<BookSetting bindingdirection=\"Lr\" screenwidth=\"600\" screenheight=\"800\" "
        "colordepth=\"24\"/>";
    std::string SetDefault =
        "<SetDefault rubyalign=\"center\" rubyadjust=\"none\" setwaitprop=\"noreplay\"/>";
    std::string Objects;
    std::string Toc = "<TocLabel refobj=\"tb1\" refpage=\"pg1\">Start</TocLabel>\n";
    std::string Thumbnail = "<CThumbnail file=\"thumb.gif\"/>";
    bool WithMain = true;
};
std::string MakeLrs(const LrsParts& parts);

struct RunResult {
    int ExitCode = -1;
    std::string Output;
    std::string Lrf;  // empty when no file was written
};
// Writes the source (and thumb.gif) into the folder, converts it to out.lrf.
RunResult Convert(const TempFolder& folder, const std::string& lrsText);
RunResult ConvertFile(const fs::path& input, const fs::path& output);

struct LrfTag {
    uint16_t Code;
    std::string Operand;
};

struct LrfObject {
    uint32_t Id = 0;
    uint16_t Type = 0;
    std::vector<LrfTag> Tags;  // without F500, F501 and the stream tags
    bool HasStream = false;
    uint16_t StreamFlags = 0;
    std::string RawStream;  // as stored
    std::string Stream;     // inflated when compressed
    const LrfTag* Find(uint16_t code) const;
};

struct LrfBook {
    bool Ok = false;
    std::string Error;
    std::string Bytes;
    std::vector<uint32_t> TableIds;  // in table order
    std::vector<uint32_t> TableOffsets;
    std::map<uint32_t, LrfObject> Objects;
    uint32_t Get32(size_t at) const;
    uint16_t Get16(size_t at) const;
    const LrfObject* First(uint16_t type) const;
};

LrfBook DecodeLrf(const std::string& bytes);

// The code units of a text stream as tags and text: every tag as "{F5xx}"
// (with its operand as hex digits after a colon when it has one), text as
// UTF-8.
std::string DescribeTextStream(const std::string& stream);
// The book's text in page order: paragraphs and line breaks as line feeds.
std::string ReadingText(const LrfBook& book);

}  // namespace sptest
