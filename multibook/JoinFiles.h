#pragma once
// Joining many html or text files into one book file. The parts are staged in
// memory; the joined bytes are the same as a part-by-part work file would give.
#include <string>
#include <vector>

namespace multibook {

// Appended after every part of an html join, the last one included. The
// parts of a text join are apart by a blank line (JoinTextPart).
inline constexpr const char* JoinedPartSeparator = "<br><br>\r\n\r\n";

struct JoinRequest {
    // Full paths in the order the window's visible list shows them.
    std::vector<std::string> Files;
    // Only the exact text "html" switches the HTML treatment on.
    std::string FileType;
    bool MarkParts = false;
};

struct JoinedText {
    std::string Text;
    // The sources that were there and read, in list order.
    std::vector<std::string> ReadSources;
};

bool IsHtmlJoin(const std::string& fileType);

// One part as it goes into the joined text: a later part loses its document
// start, every part what follows its "</html>" and its body end tag.
std::string JoinPartText(std::string text, bool laterPart);
// A part of a text join appended to the joined text: its last line ended,
// and a blank line before it when a part is there already; the line ends
// are the part's own (CR LF for a part of one line).
void JoinTextPart(std::string& joined, const std::string& part);
// The mark in front of part number n (1-based list position).
std::string JoinPartMark(int n);
// Entities, blanks and the HTML frame of the whole joined text.
std::string FinishJoinedText(std::string text, bool html);
// The code page a part is written in: an html page's declared charset, else
// what its text shows (UTF-8, a Cyrillic or a Western page).
int PartCodePage(const std::string& text, bool html);
// Reads the listed files and joins them, each read in its own code page;
// missing files give nothing. Text parts of one code page stay as they are,
// parts of several meet in UTF-8 (with its mark); an html join is written in
// its first page's code page, the letters that page lacks as references, and
// names that page's charset when its head names none.
JoinedText JoinFileTexts(const JoinRequest& request);

// The name proposed after a search: the first path without its extension,
// "_Joined." and its own extension in lower case ("" for an empty path).
std::string ProposedJoinedName(const std::string& firstPath);
// The name made at the join when the output box is empty.
std::string DefaultJoinedName(const std::string& firstPath, bool markParts,
                              const std::string& fileType);

// True when both paths name the same file: the same identity on disk (links,
// "\.\", a case-blind disk), or the same text when letter case is ignored.
bool IsSameFile(const std::string& a, const std::string& b);

struct JoinOutcome {
    // The joined file was written and read back whole.
    bool Written = false;
    int Joined = 0;  // entries of the list, missing ones included
    // The listed parts that are not in the joined file: gone from the disk.
    std::vector<std::string> NotRead;
    std::vector<std::string> Deleted;
};
// The whole join: clears the import style sheet, makes the output folder (one
// level), writes the joined file and, when asked, deletes the sources read,
// but only once the file reads back as written and never a source that is
// the output file itself.
JoinOutcome JoinFiles(const JoinRequest& request, const std::string& outputPath,
                      bool deleteSources);

// The search mask of a file type: "*.txt", "*.*htm*" or "" (finds nothing).
std::string JoinSearchMask(const std::string& fileType);
// Whether a dropped file fits the file type: its lower-case extension holds
// the type ("html" looks for "htm").
bool DroppedFileFitsType(const std::string& path, const std::string& fileType);

}  // namespace multibook
