#pragma once
// Book information out of the start of an input file: the kind of the file,
// the charset of its text (Cyrillic encodings brought into Windows-1251), and
// up to 20 candidate lines for author, title and serie.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace multibook {

// The window's status panels while information is read.
class IInfoStatus {
  public:
    virtual ~IInfoStatus() = default;
    // Panel 1: the file being worked on (its name in the system code page);
    // panel 2: the step, a text in the interface language (UTF-8).
    virtual void ShowInfoStatus(int panel, const std::string& text) = 0;
};

// The kind name of an input file's extension for the row's tool tip.
std::string GetInputKind(const std::string& extension);

// Lines holding one of these (letter case ignored) are never offered.
const std::vector<std::string>& InfoSkipMarkers();

// The byte table from "Koi8r", "iso", "CP866" or "MacCyr" into Windows-1251;
// all zero for any other name.
using Win1251Table = std::array<uint8_t, 256>;
Win1251Table BuildWin1251Table(const std::string& charset);
void ConvertToWin1251ByTable(std::string& text, const std::string& charset);

// The text as the lines are picked from it, by the book language: Polish,
// Czech and the Western languages keep it; for English and Russian a text of
// 10 characters or more loses its tags and entities and is converted by what
// its letter shares say it is, or becomes "" when they say nothing (a text
// that is all tags and entities included).
std::string DetectAndConvertInfoText(const std::string& text, const std::string& language,
                                     IInfoStatus* status = nullptr);

// The candidate lines of a text: trimmed, 2 to 79 characters, not blank,
// without a skip marker; at most 20, each followed by character 0.
std::string PickInfoLines(const std::string& text);
// The lines of such a value, trimmed, blank ones left out.
std::vector<std::string> SplitInfoLines(const std::string& bookStart);

// The start of an HTML file (up to `limit` bytes) as plain lines.
std::string ReadHtmlInfoText(const std::string& path, int32_t limit);

// What a row receives.
struct BookInfoFields {
    std::string BookStart, Author, Title, Genre, Serie;
};
// The fields an FB2 description carries (authors, title, genres, serie) into
// the row; the start of the file, decoded, is the result.
std::string ReadFb2Info(const std::string& path, int32_t limit, BookInfoFields& row);
// The fields of an own book file's header into the row; the start of its
// (uncompressed) book text as plain lines is the result.
std::string ReadFcFileInfo(const std::string& path, int32_t limit, BookInfoFields& row);

// The text of a word-processor or rich-text document as the office suite
// saves it as plain text in the book language's save code page (1252, 1250
// or 1251); "" when the suite is missing or saves nothing. With `progress`
// the status panels follow the steps.
std::string ReadDocTextWithWord(const std::string& path, bool progress,
                                IInfoStatus* status = nullptr);
std::string ReadRtfText(const std::string& path);

// Numeric references of Cyrillic letters and of the bytes 127..191 as the
// Windows-1251 bytes; "&#160;" as "&nbsp;".
std::string DecodeLitEntities(std::string text);
// How long the unpacking tool of LIT books may run.
inline constexpr int32_t LitToolSeconds = 60;
// The author and title of a LIT book's manifest into the row, through the
// outside unpacking tool (clit12a in the program folder) in a work folder of
// this instance; a missing tool, a failure or a run past its time gives no
// fields. The result is always "".
std::string ReadLitInfo(const std::string& path, BookInfoFields& row, IInfoStatus* status,
                        int32_t seconds = LitToolSeconds);

// Reads the input file by its lower-case extension and fills the row's
// candidate lines; a missing file leaves the row as it was.
// With `UseWord` (the "use Word to get info" box, or "get info with Word") a
// document the direct reader cannot read goes through the office suite.
struct BookInfoRequest {
    bool UseWord = false;
    bool WordProgress = false;
};
void GetBookInfo(const std::string& path, const std::string& extension, const std::string& language,
                 BookInfoFields& row, IInfoStatus* status = nullptr,
                 const BookInfoRequest& request = {});

}  // namespace multibook
