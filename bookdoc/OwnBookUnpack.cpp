#include "bookdoc/OwnBookUnpack.h"

#include <algorithm>
#include <vector>

#include "bookdoc/BookFileRead.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/BookPictures.h"
#include "bookdoc/BookdocMessages.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookHost.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "textlib/BookLanguage.h"
#include "textlib/CharsetDetection.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextStructure.h"

namespace bookdoc {

namespace {

constexpr std::string_view DescriptionOpen = "<SPAN id=Fb2Description>";
constexpr std::string_view SpanClose = "</SPAN>";

struct PictureBlock {
    std::string name;
    std::string_view bytes;
};

using core::LowerAsciiChar;

// The value of the src attribute of a tag text, without its quotes.
std::string SrcAttribute(std::string_view tag) {
    for (size_t i = 0; i + 4 <= tag.size(); ++i) {
        bool boundary = i == 0 || tag[i - 1] == ' ' || tag[i - 1] == '\t' || tag[i - 1] == '\r' ||
                        tag[i - 1] == '\n';
        if (!boundary || LowerAsciiChar(tag[i]) != 's' || LowerAsciiChar(tag[i + 1]) != 'r' ||
            LowerAsciiChar(tag[i + 2]) != 'c' || tag[i + 3] != '=')
            continue;
        size_t v = i + 4;
        if (v < tag.size() && (tag[v] == '"' || tag[v] == '\'')) {
            size_t close = tag.find(tag[v], v + 1);
            if (close == std::string_view::npos) close = tag.size();
            return std::string(tag.substr(v + 1, close - v - 1));
        }
        size_t end = tag.find_first_of(" \t\r\n>", v);
        if (end == std::string_view::npos) end = tag.size();
        return std::string(tag.substr(v, end - v));
    }
    return "";
}

// The picture blocks of the text, in order, and the stored names of the
// blocks whose name cannot be used. A block without its closing marker ends
// the walk: its bytes are incomplete.
struct PictureScan {
    std::vector<PictureBlock> blocks;
    std::vector<std::string> unusable;
};

PictureScan FindPictureBlocks(std::string_view text, const std::string& sourcePath) {
    PictureScan scan;
    size_t p = 0;
    for (;;) {
        size_t a = text.find(PictureBlockStart, p);
        if (a == std::string_view::npos) break;
        size_t g = text.find('>', a);
        if (g == std::string_view::npos) break;
        std::string stored = SrcAttribute(text.substr(a, g - a));
        size_t c = text.find(PictureBlockEnd.substr(0, PictureBlockEnd.size() - 1), g);
        if (c == std::string_view::npos) {
            core::WriteErrorLog("incomplete picture data: " + stored + " in " + sourcePath);
            break;
        }
        std::string name = SafeStoredFileName(stored);
        if (name.empty()) {
            core::WriteErrorLog("picture data without usable name: " + stored + " in " +
                                sourcePath);
            scan.unusable.push_back(stored);
        } else {
            scan.blocks.push_back({name, text.substr(g + 1, c - g - 1)});
        }
        p = c;
    }
    return scan;
}

// Writes the pictures into the folder; adds the name of every picture that
// could not be written to `failed`, and the path of every one written to
// `written`.
void WritePictures(const PictureScan& scan, const std::string& folder,
                   std::vector<std::string>& failed, std::vector<std::string>& written) {
    failed = scan.unusable;
    for (const PictureBlock& pic : scan.blocks) {
        std::string path = core::JoinPath(folder, pic.name);
        if (core::WriteWholeFile(path, std::string(pic.bytes))) {
            written.push_back(path);
            continue;
        }
        core::WriteErrorLog("cannot write file: " + path);
        failed.push_back(pic.name);
    }
}

// Tells the user which pictures of the book could not be written: the book
// opens without them. Names are shortened so that the box fits the screen.
void ReportUnwrittenPictures(const std::vector<std::string>& names) {
    if (names.empty()) return;
    constexpr size_t Shown = 80;
    std::string text = MessageText(BookdocMsg::CannotWritePicture);
    for (const std::string& name : names) {
        std::string utf8 = core::Utf8Text(name.size() > Shown ? name.substr(0, Shown) : name);
        text += "\r\n" + utf8 + (name.size() > Shown ? "..." : "");
    }
    core::MsgInfo(text);
}

std::string WithHtmExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t sep = path.rfind('\\');
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return path + ".htm";
    return path.substr(0, dot + 1) + "htm";
}

void Fail(BookdocMsg msg, const std::string& path, const std::string& logLine) {
    core::WriteErrorLog(logLine + path);
    OwnBook().LastReadError = MessageText(msg) + core::Utf8Text(core::ShownPath(path));
}

bool WriteOrFail(const std::string& path, const std::string& text) {
    if (core::WriteWholeFile(path, text)) return true;
    Fail(BookdocMsg::CannotWriteFile, path, "cannot write file: ");
    return false;
}

}  // namespace

namespace {

// Step 1: the LoadedBook values, and the folder that takes the place of the
// book folder for the call (restored by the caller's guard).
bool PrepareFolders(core::BookSession& session, const std::string& outputPath, std::string& folder,
                    bool viewMode) {
    OwnBookState& book = OwnBook();
    if (viewMode) {
        folder = core::FileOperation(core::FaFolderPart, outputPath);
        if (!folder.empty() && !core::FolderExists(folder)) core::MakeDir(folder);
        return false;
    }
    book.LoadedBookAuthor.clear();
    book.LoadedBookTitle.clear();
    book.LoadedBookGenre.clear();
    book.LoadedBookLanguage.clear();
    if (folder.empty() || !core::FolderExists(folder)) return false;
    std::string& bookFolder = session.BookFolder;
    bookFolder = folder;
    while (bookFolder.size() > 1 && bookFolder.back() == '\\') bookFolder.pop_back();
    return true;
}

// Step 3: a source without header.
int16_t PreparePlainSource(core::BookSession& session, std::string& text,
                           const std::string& sourcePath, const std::string& outputPath,
                           bool viewMode, bool folderReplaced) {
    NormalizeHtml0Markup(text, false);
    if (viewMode) return WriteOrFail(WithHtmExtension(outputPath), text) ? 0 : Html0Failed;
    if (!textlib::ApplyMetaCharset(text)) textlib::DetectCharsetAndConvert(text, false);
    const std::string& bookFolder = session.BookFolder;
    textlib::CopyHtmlPicturesToFolder(session, sourcePath, bookFolder);
    LeaveOutRefusedPictures(session, text, bookFolder);
    if (!WriteOrFail(core::JoinPath(bookFolder, session.BookName + ".html0"), text))
        return Html0Failed;
    if (!folderReplaced) textlib::SetBookLanguage("", text, false);
    return 0;
}

// What the header of an own book file said.
struct HeaderFacts {
    bool found = false;
    bool compressed = false;
    FcHeaderFields fields;
};

// Step 4: takes the header off the text.
HeaderFacts TakeHeader(std::string& text) {
    HeaderFacts facts;
    size_t e = text.find('>');
    if (e == std::string::npos) return facts;
    std::string headerText = text.substr(0, e + 1);
    ReadFcFileHeader("", true, headerText, facts.fields);
    char flag = text.size() > 9 ? text[9] : '0';
    facts.compressed = flag >= '1' && flag <= '9';
    facts.found = true;
    text.erase(0, e + 1);
    return facts;
}

// Steps 5 to 7: the body of the book, once it has proved sound, and the
// pictures; `text` is used up. False for a damaged compressed body, when
// nothing has been written.
bool TakeBodyAndPictures(std::string& text, const HeaderFacts& header,
                         const std::string& sourcePath, const std::string& pictureFolder,
                         std::string& body, std::vector<std::string>& unwritten,
                         std::vector<std::string>& written) {
    const PictureScan pictures = FindPictureBlocks(text, sourcePath);
    const size_t first = std::min(text.find(PictureBlockStart), text.size());
    if (header.compressed) {
        std::string_view packed = std::string_view(text).substr(0, first);
        if (!UncompressChunked(packed, body) ||
            ChunkedFormLength(packed) != static_cast<int64_t>(packed.size())) {
            Fail(BookdocMsg::DamagedFile, sourcePath, "damaged Foliocrafter file: ");
            return false;
        }
    }
    WritePictures(pictures, pictureFolder, unwritten, written);
    if (!header.compressed) {
        // The plain body is the text itself: no second copy of a large book.
        text.resize(first);
        body = std::move(text);
    }
    text.clear();
    text.shrink_to_fit();
    return true;
}

// Step 10: the kept description goes to its own file.
void TakeDescription(std::string& body, const std::string& outputPath,
                     const std::string& pictureFolder) {
    size_t d = body.find(DescriptionOpen);
    if (d == std::string::npos) return;
    std::string desc = body.substr(d);
    core::ReplaceAll(desc, DescriptionOpen, "");
    // Only the wrapper's own end goes: the spans of the description (its
    // annotation) keep theirs.
    if (size_t close = desc.rfind(SpanClose); close != std::string::npos)
        desc.erase(close, SpanClose.size());
    std::string descPath =
        core::JoinPath(pictureFolder, core::FileOperation(core::FaFileNameNoExtension, outputPath) +
                                          "Description.html0");
    if (!core::WriteWholeFile(descPath, desc))
        core::WriteErrorLog("cannot write file: " + descPath);
    body.erase(d);
}

// Steps 8, 9 and 11 to 13: the body prepared for the editor or the viewer.
void PrepareBody(std::string& body, const std::string& language, const std::string& outputPath,
                 const std::string& pictureFolder, bool viewMode, bool noCleanUp) {
    OwnBookState& book = OwnBook();
    NormalizeHtml0Markup(body, false);
    if (!viewMode) textlib::ApplyMetaCharset(body);
    TakeDescription(body, outputPath, pictureFolder);
    if (!viewMode) {
        core::ShowStatusBusy(StatusText(BookdocStatus::InsertingLineEnds), false, false);
        FormatHtml0SourceLines(body);
    }
    int32_t divLimit = 0;
    RemoveEmptyDivs(body, divLimit);
    if (!viewMode && !noCleanUp) {
        const int codePage = textlib::GetCodePageForLanguageName(language, body);
        CleanUpRules()->ApplyCleanUpFile(book.ImportCleanUpFile, body, codePage, true, "");
    }
}

int16_t UnpackHtml0(core::BookSession& session, const std::string& sourcePath,
                    const std::string& outputPath, std::string& folder, bool viewMode,
                    bool noCleanUp) {
    OwnBookState& book = OwnBook();
    const std::string savedBookFolder = session.BookFolder;
    const bool folderReplaced = PrepareFolders(session, outputPath, folder, viewMode);
    // Every way out puts the book folder back.
    struct Restore {
        bool active;
        std::string& target;
        std::string value;
        ~Restore() {
            if (active) target = value;
        }
    } restore{folderReplaced, session.BookFolder, savedBookFolder};

    const std::string pictureFolder = viewMode ? folder : session.BookFolder;

    // A missing source is not an empty book; nor is one too large to read.
    std::string text;
    if (!ReadBookFile(sourcePath, text)) {
        core::WriteErrorLog("cannot read file: " + sourcePath);
        return Html0Failed;
    }
    if (!HasFcHeaderMarker(text))
        return PreparePlainSource(session, text, sourcePath, outputPath, viewMode, folderReplaced);

    const HeaderFacts header = TakeHeader(text);
    std::string body;
    std::vector<std::string> unwritten, written;
    if (!TakeBodyAndPictures(text, header, sourcePath, pictureFolder, body, unwritten, written))
        return Html0Failed;
    // The header counts only for a file that proved sound.
    if (!viewMode) {
        book.LoadedBookAuthor = header.fields.Author;
        book.LoadedBookTitle = header.fields.Title;
        book.LoadedBookGenre = header.fields.Genre;
        book.LoadedBookLanguage = header.fields.Language;
    }
    const std::string& language = header.fields.Language;
    PrepareBody(body, language, outputPath, pictureFolder, viewMode, noCleanUp);
    // A view shows the book and tells the opening nothing.
    core::BookSession viewed;
    LeaveOutRefusedPictures(viewMode ? viewed : session, body, pictureFolder, written);
    if (!WriteOrFail(outputPath, body)) return Html0Failed;
    if (!viewMode && !folderReplaced) textlib::SetBookLanguage(language, body, false);
    ReportUnwrittenPictures(unwritten);
    return header.found ? 1 : 0;
}

}  // namespace

int16_t Html0ToHtml0(core::BookSession& book, const std::string& sourcePath,
                     const std::string& outputPath, std::string& folder, bool viewMode,
                     bool noCleanUp) {
    OwnBook().LastReadError.clear();
    return OrOnOutOfMemory(sourcePath, Html0Failed, [&] {
        return UnpackHtml0(book, sourcePath, outputPath, folder, viewMode, noCleanUp);
    });
}

}  // namespace bookdoc
