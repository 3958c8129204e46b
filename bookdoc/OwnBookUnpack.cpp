#include "bookdoc/OwnBookUnpack.h"

#include <vector>

#include "bookdoc/BookdocMessages.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookHost.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "textlib/HtmlTextState.h"

namespace bookdoc {

namespace {

constexpr std::string_view DescriptionOpen = "<SPAN id=Fb2Description>";
constexpr std::string_view SpanClose = "</SPAN>";

struct PictureBlock {
    std::string name;
    std::string_view bytes;
};

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// The value of the src attribute of a tag text, without its quotes.
std::string SrcAttribute(std::string_view tag) {
    for (size_t i = 0; i + 4 <= tag.size(); ++i) {
        bool boundary = i == 0 || tag[i - 1] == ' ' || tag[i - 1] == '\t' || tag[i - 1] == '\r' ||
                        tag[i - 1] == '\n';
        if (!boundary || LowerAscii(tag[i]) != 's' || LowerAscii(tag[i + 1]) != 'r' ||
            LowerAscii(tag[i + 2]) != 'c' || tag[i + 3] != '=')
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

// The picture blocks of the text, in order. A block without its closing
// marker ends the walk: its bytes are incomplete.
std::vector<PictureBlock> FindPictureBlocks(std::string_view text, const std::string& sourcePath) {
    std::vector<PictureBlock> blocks;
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
        if (name.empty())
            core::WriteErrorLog("picture data without usable name: " + stored + " in " +
                                sourcePath);
        else
            blocks.push_back({name, text.substr(g + 1, c - g - 1)});
        p = c;
    }
    return blocks;
}

void ReplaceAll(std::string& text, std::string_view what) {
    std::string out;
    out.reserve(text.size());
    size_t p = 0;
    for (;;) {
        size_t f = text.find(what, p);
        if (f == std::string::npos) break;
        out.append(text, p, f - p);
        p = f + what.size();
    }
    out.append(text, p, std::string::npos);
    text.swap(out);
}

std::string WithHtmExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t sep = path.rfind('\\');
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return path + ".htm";
    return path.substr(0, dot + 1) + "htm";
}

void Fail(BookdocMsg msg, const std::string& path, const std::string& logLine) {
    core::WriteErrorLog(logLine + path);
    OwnBook().LastReadError = MessageText(msg) + core::Utf8Text(path);
}

bool WriteOrFail(const std::string& path, const std::string& text) {
    if (core::WriteWholeFile(path, text)) return true;
    Fail(BookdocMsg::CannotWriteFile, path, "cannot write file: ");
    return false;
}

}  // namespace

int16_t Html0ToHtml0(const std::string& sourcePath, const std::string& outputPath,
                     std::string& folder, bool viewMode, bool noCleanUp) {
    OwnBookState& book = OwnBook();
    OwnBookHooks& hooks = BookHooks();
    book.LastReadError.clear();

    bool folderReplaced = false;
    std::string savedBookFolder;
    if (!viewMode) {
        book.LoadedBookAuthor.clear();
        book.LoadedBookTitle.clear();
        book.LoadedBookGenre.clear();
        book.LoadedBookLanguage.clear();
        if (!folder.empty() && core::FolderExists(folder)) {
            savedBookFolder = textlib::HtmlText().BookFolder;
            textlib::HtmlText().BookFolder = folder;
            while (textlib::HtmlText().BookFolder.size() > 1 &&
                   textlib::HtmlText().BookFolder.back() == '\\')
                textlib::HtmlText().BookFolder.pop_back();
            folderReplaced = true;
        }
    } else {
        folder = core::FileOperation(core::FaFolderPart, outputPath);
        if (!folder.empty() && !core::FolderExists(folder)) core::MakeDir(folder);
    }
    // Every way out puts the book folder back.
    struct Restore {
        bool active;
        std::string& target;
        std::string value;
        ~Restore() {
            if (active) target = value;
        }
    } restore{folderReplaced, textlib::HtmlText().BookFolder, savedBookFolder};

    const std::string pictureFolder = viewMode ? folder : textlib::HtmlText().BookFolder;

    // A missing source is not an empty book.
    if (sourcePath.empty() || !core::FileExists(sourcePath)) {
        Fail(BookdocMsg::FileNotFound, sourcePath, "cannot read file: ");
        return Html0Failed;
    }
    std::string text = core::ReadWholeFile(sourcePath);

    if (!HasFcHeaderMarker(text)) {
        hooks.NormalizeHtml0Markup(text, false);
        if (viewMode) return WriteOrFail(WithHtmExtension(outputPath), text) ? 0 : Html0Failed;
        if (!hooks.ApplyMetaCharset(text)) hooks.DetectCharsetAndConvert(text, false);
        if (!WriteOrFail(
                core::JoinPath(textlib::HtmlText().BookFolder, book.BookBaseName + ".html0"), text))
            return Html0Failed;
        hooks.CopyHtmlPicturesToFolder(sourcePath, textlib::HtmlText().BookFolder);
        if (!folderReplaced) hooks.SetBookLanguage("", text, false);
        return 0;
    }

    int16_t result = 0;
    bool compressed = false;
    std::string language;
    FcHeaderFields header;
    size_t e = text.find('>');
    if (e != std::string::npos) {
        FcHeaderFields fields;
        std::string headerText = text.substr(0, e + 1);
        ReadFcFileHeader("", true, headerText, fields);
        char flag = text.size() > 9 ? text[9] : '0';
        compressed = flag >= '1' && flag <= '9';
        text.erase(0, e + 1);
        result = 1;
        language = fields.Language;
        header = fields;
    }

    // Pictures are found first but written only once the body has proved sound,
    // so a damaged file leaves nothing behind.
    std::vector<PictureBlock> pictures = FindPictureBlocks(text, sourcePath);
    std::string body;
    size_t first = text.find(PictureBlockStart);
    std::string_view bodyView = std::string_view(text).substr(0, first);
    if (compressed) {
        if (!UncompressChunked(bodyView, body) ||
            ChunkedFormLength(bodyView) != static_cast<int64_t>(bodyView.size())) {
            Fail(BookdocMsg::DamagedFile, sourcePath, "damaged Foliocrafter file: ");
            return Html0Failed;
        }
    } else {
        body.assign(bodyView);
    }
    // The header counts only for a file that proved sound.
    if (!viewMode) {
        book.LoadedBookAuthor = header.Author;
        book.LoadedBookTitle = header.Title;
        book.LoadedBookGenre = header.Genre;
        book.LoadedBookLanguage = header.Language;
    }
    for (const PictureBlock& pic : pictures) {
        std::string path = core::JoinPath(pictureFolder, pic.name);
        if (!core::WriteWholeFile(path, std::string(pic.bytes)))
            core::WriteErrorLog("cannot write file: " + path);
    }
    text.clear();
    text.shrink_to_fit();

    hooks.NormalizeHtml0Markup(body, false);
    if (!viewMode) hooks.ApplyMetaCharset(body);

    size_t d = body.find(DescriptionOpen);
    if (d != std::string::npos) {
        std::string desc = body.substr(d);
        ReplaceAll(desc, DescriptionOpen);
        ReplaceAll(desc, SpanClose);
        std::string descPath = core::JoinPath(
            pictureFolder,
            core::FileOperation(core::FaFileNameNoExtension, outputPath) + "Description.html0");
        if (!core::WriteWholeFile(descPath, desc))
            core::WriteErrorLog("cannot write file: " + descPath);
        body.erase(d);
    }

    if (!viewMode) {
        core::ShowStatusBusy("...inserting line ends...", false, false);
        hooks.FormatHtml0SourceLines(body);
    }
    hooks.RemoveEmptyDivs(body, 0);
    if (!viewMode && !noCleanUp) {
        const int codePage = hooks.GetCodePageForLanguageName.CallOr(-1, language, body);
        hooks.ApplyCleanUpFile(book.ImportCleanUpFile, body, codePage, true, "");
    }
    if (!WriteOrFail(outputPath, body)) return Html0Failed;
    if (!viewMode && !folderReplaced) hooks.SetBookLanguage(language, body, false);
    return result;
}

}  // namespace bookdoc
