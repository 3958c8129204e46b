#pragma once
// "make book": the open book written as one VuviderBook file in the output
// folder, plain or zipped, with its description, bodies and binaries, its
// dashes and its line layout.
#include <cstdint>
#include <string>
#include <vector>

#include "fb2/Fb2Links.h"
#include "fb2/Fb2Schema.h"

namespace fb2 {

// The export window as the run sees it: it steps aside once the target is
// known to be replaceable, so that the status texts can be seen.
class MakeBookView {
  public:
    virtual ~MakeBookView() = default;
    virtual void HideForRun() = 0;
};

struct MakeBookRequest {
    // The file-name box's text; its last component without extension names
    // the file ("noname" when blank).
    std::string FileNameText = {};
    // The prologue the window built from the description page.
    std::string DescriptionText = {};
    // The dash list's text.
    std::string DashListText = "short";
    std::string CoverPath = {};
    // The book's IMG tag that shows the cover, taken out of the book.
    std::string CoverImgTag = {};
    bool Zip = false;
    // Encodes the book's pictures; the export's binary list when null.
    Fb2PictureEncoder* Encoder = nullptr;
    MakeBookView* View = nullptr;
};

// Refused: the made file would not parse or does not pass the program's
// schema, and none was written. Kept: a book had the name and the person
// kept it; nothing was written.
enum class MakeOutcome { Saved, TargetBusy, WriteFailed, Refused, Kept };

struct MakeBookResult {
    MakeOutcome Outcome = MakeOutcome::WriteFailed;
    // The written file (the archive after zipping), or the refused target.
    std::string OutputPath = {};
    bool Zipped = false;
    // The dash list should show "short" from now on.
    bool ResetDashList = false;
    // What the user was told when nothing was saved (UTF-8).
    std::string Message = {};
    // The genres the schema does not know and what the file has instead.
    std::vector<GenreChange> GenreChanges = {};
};

// Runs the export of the current book file; options are read from the
// settings, which the window keeps in step with its boxes.
MakeBookResult MakeFb2Book(const MakeBookRequest& request);

// The book text turned into the finished file text (everything but the
// write); the settings give the options.
std::string BuildFb2BookText(std::string book, const MakeBookRequest& request);

// The code page the book's bytes are in, whether the file is written as
// UTF-8, and the charset its declaration names.
struct Fb2Encoding {
    int32_t SourceCodePage = 1251;
    bool Utf8 = false;
    std::string CharsetName = {};
};
Fb2Encoding Fb2OutputEncoding();

// The output name of a file-name box's text: the last path component cut
// before its last "."; "noname" when blank.
std::string Fb2OutputName(const std::string& fileNameText);

// The file's frame around the converted body: the description, the body
// (given its own "<body>" when the passes left none), "</body>" and the
// notes body of the export.
std::string FrameFb2Book(std::string book, std::string description, const OptionBoxes& boxes);

// Lays the finished text out in lines: one element a line, inline markup and
// a paragraph's start kept on their line.
void Fb2_InsertLineEnds(std::string& text);

// Every occurrence of from[i] replaced by to[i], in index order (a later row
// also rewrites what an earlier one wrote), in one pass over the text.
void ApplyLinkRedirects(std::string& text, const std::vector<std::string>& from,
                        const std::vector<std::string>& to);

// The four lines about a target that cannot be replaced.
std::string BusyTargetMessage(const std::string& path);

}  // namespace fb2
