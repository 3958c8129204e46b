#pragma once
// The name proposed for the VuviderBook file: the first author's last and
// first name, a short series tag and the book title from the description
// page.
#include <string>

namespace fb2 {

// The short series tag: "(" + initials + number + ")", the initials of the
// first and last word of the name (or the name's first letter), lower-case;
// "" when the name or the number is empty.
std::string MakeFb2SequenceTag(const std::string& seriesName, const std::string& seriesNumber);

struct FileNameRequest {
    // The title-info markup (its section string, refreshed from the page).
    std::string TitleInfoBlock = {};
    bool BookForLibrary = false;
    bool LatinFileName = false;
    // The book's html file; its name stands in when there is no title.
    std::string CurrentBookFile = {};
};

struct FileNameResult {
    // The proposed name with ".fb2"; "" when the description has no title.
    std::string Proposed = {};
    // What the file-name box shows (the book file's name without a title).
    std::string Shown = {};
};

FileNameResult MakeFb2FileName(const FileNameRequest& request);

}  // namespace fb2
