#pragma once
// The one parser object of the process and the compile it runs.
#include <cstdint>
#include <memory>
#include <string>

#include "zentel/LrfFile.h"
#include "zentel/Passes.h"
#include "zentel/Registry.h"

namespace zentel {

struct BookParser {
    std::string sourceName;      // file-system path as given (UTF-8)
    std::string sourceFullPath;  // absolute, taken before the directory changes
    std::string outputName;
    std::string treeAnchorFile;
    std::string pageAnchorFile;
    std::string producerName;
    int32_t textCompression = 0;
    int32_t pcmCompression = 0;
    int32_t bmpCompression = 0;
    std::string savedDirectory;     // current directory at creation
    bool directoryChanged = false;  // by SetXmlFileName, until a compile or release restores it
    ObjectRegistry registry;
    StyleLabelList styleLabels;
    BookSettingRecord bookSetting;
    uint32_t rootId = 0;
    uint32_t tocId = 0;
    uint32_t tocOffset = 0;
    uint32_t tableOffset = 0;
    std::u16string outputNameWide;  // the buffer handed out by GetLrfFileName
};

// Process-wide state of the library.
struct ZentelState {
    std::unique_ptr<BookParser> parser;
};
ZentelState& Zentel();

// Creates the parser object (releasing an earlier one) and resets the log
// settings that creation resets.
bool CreateParser();
void ReleaseParser();

// Stores the source name and makes its folder the current directory; the
// length of the name in UTF-16 units, or -1 when the file cannot be opened.
int32_t SetXmlFileName(BookParser& parser, const std::string& path);

// The compile: 1 on success, 0 on failure.
int32_t ParseDocument(BookParser& parser, const std::string& sourcePath);

enum class CompileOutcome {
    Done,     // `file` holds the book
    Invalid,  // the source is not well-formed XML
    Aborted,  // the source is well-formed but cannot be compiled (logged)
};
// The passes of a compile over a prepared source, with the book file made in
// memory; the files the source names are read from the book folder.
CompileOutcome CompileBook(BookParser& parser, const BookSource& source, std::string& file);

// The output name derived from a source path: the extension of the file-name
// part replaced by ".lrf" (appended when there is none); "\" and "/" both
// separate folders.
std::string DeriveOutputName(const std::string& sourcePath);

// Where the default thumbnail lies: "thumb.jpg" in the folder of the program.
std::string DefaultThumbnailPath();

}  // namespace zentel
