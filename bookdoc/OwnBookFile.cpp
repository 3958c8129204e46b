/*
 * Builds and reads the header that opens an own book file, and writes the file as header, packed
 * text and trailer. Cleaning the fields on the way in lets the readers take the first ">" as the
 * header's end and tell the fields apart by order alone. Reading and removing a header both start
 * with the marker test and leave a text without it as it is. WriteCompressedFcFile and
 * GetFcFileGenre work inside LoggedOnOutOfMemory, each with its own fallback result.
 */
#include "bookdoc/OwnBookFile.h"

#include "bookdoc/BookFileRead.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/OwnBookHost.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"

namespace bookdoc {

namespace {

void RemoveHeaderChars(std::string& text) {
    std::erase_if(text, [](char c) {
        // Codes 3 and 4 delimit the fields and ">" ends the header, so one left inside a value
        // would cut it short or shift the fields after it.
        return std::string_view("\x03\x04<>", 4).find(c) != std::string_view::npos;
    });
}

std::string CleanField(const std::string& box) {
    std::string s = TrimBlanks(box);
    RemoveHeaderChars(s);
    return s;
}

bool WriteCompressedFile(const std::string& sourcePath, const std::string& outputPath,
                         const std::string& trailer, const FcHeaderFields& boxes) {
    std::string packed;
    // Packing comes before any writing, so a source that cannot be packed leaves outputPath
    // untouched.
    if (!PackFileChunked(sourcePath, packed)) return false;
    std::string file = MakeFcFileHeader(boxes, true);
    file.reserve(file.size() + packed.size() + trailer.size());
    file += packed;
    file += trailer;
    if (!core::WriteWholeFile(outputPath, file)) {
        core::WriteErrorLog("cannot write file: " + outputPath);
        return false;
    }
    return true;
}

}  // namespace

std::string MakeFcFileHeader(const FcHeaderFields& boxes, bool compressed) {
    std::string author = core::ReplaceAllCopy(TrimBlanks(boxes.Author), "\r\n", "\n");
    RemoveHeaderChars(author);
    std::string title = CleanField(boxes.Title);
    std::string genre = CleanField(boxes.Genre);
    std::string language = CleanField(boxes.Language);
    std::string rating = TrimBlanks(boxes.Rating);
    // A blank rating is stored as this text, so a reader gets "not rated" and not an empty field.
    if (rating.empty()) rating = "not rated";
    RemoveHeaderChars(rating);
    std::string annotation = boxes.Annotation;
    RemoveHeaderChars(annotation);
    // Trimming after the removal also takes blanks that a removed character had shielded. The
    // indent is added last and so is there even for an empty annotation.
    annotation = "    " + TrimBlanks(annotation);
    std::string subtitle = CleanField(boxes.Subtitle);

    // The marker has eight characters, so the flag stands at index 9, where TakeHeader looks for
    // it.
    std::string header = std::string(FcHeaderMarker) + " " + (compressed ? "1" : "0");
    // Fields carry no names: this order must match the one in ReadFcFileHeader, and an empty field
    // still gets its two delimiters to hold its place.
    for (const std::string* f :
         {&author, &title, &genre, &language, &rating, &annotation, &subtitle}) {
        header += FieldOpen;
        header += *f;
        header += FieldClose;
    }
    header += '>';
    return header;
}

std::string HeaderGenre(const FcHeaderFields& boxes) {
    return CleanField(boxes.Genre);
}

bool WriteCompressedFcFile(const std::string& sourcePath, const std::string& outputPath,
                           const std::string& trailer, const FcHeaderFields& boxes) {
    return LoggedOnOutOfMemory(outputPath, false, [&] {
        return WriteCompressedFile(sourcePath, outputPath, trailer, boxes);
    });
}

std::string MakePictureDataBlock(const std::string& name, std::string_view bytes) {
    std::string block;
    // The fixed markup takes 40 bytes, so 48 spare bytes let the block grow without a second
    // allocation.
    block.reserve(name.size() + bytes.size() + 48);
    block += PictureBlockStart;
    block += " src=\"";
    block += name;
    block += "\">";
    block += bytes;
    block += PictureBlockEnd;
    return block;
}

bool HasFcHeaderMarker(std::string_view text) {
    return text.substr(0, FcHeaderMarker.size()) == FcHeaderMarker;
}

void ReadFcFileHeader(const std::string& path, bool fromText, std::string& text,
                      FcHeaderFields& fields) {
    if (!fromText) {
        if (!core::FileExists(path)) return;
        // The caller's text is replaced by the whole file, even when it turns out to have no
        // header.
        text = core::ReadWholeFile(path);
    }
    if (!HasFcHeaderMarker(text)) return;
    size_t end = text.find('>');
    if (end == std::string::npos) return;
    // The view stops at the first ">", so codes 3 and 4 in the book body are not taken for fields.
    std::string_view header(text.data(), end + 1);
    std::string* out[] = {&fields.Author, &fields.Title,      &fields.Genre,   &fields.Language,
                          &fields.Rating, &fields.Annotation, &fields.Subtitle};
    size_t p = 0;
    for (std::string* field : out) {
        // For "<!fcfile 1" followed by 3, "Ann", 4, open is 10 and close is 14, which gives "Ann";
        // the next search starts at 15. A missing delimiter ends the loop and the remaining fields
        // keep their values.
        size_t open = header.find(FieldOpen, p);
        if (open == std::string_view::npos) break;
        size_t close = header.find(FieldClose, open + 1);
        if (close == std::string_view::npos) break;
        *field = std::string(header.substr(open + 1, close - open - 1));
        p = close + 1;
    }
}

std::string GetFcFileGenre(const core::BookSession& book, const std::string& path) {
    std::string name = core::FileOperation(core::FaFileName, path);
    size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? "" : core::LowerAnsi(name.substr(dot + 1));
    // The extension was lowered first, so "Book.HTML0" is read from its header too.
    if (ext != "html0") return book.BookGenre;
    return LoggedOnOutOfMemory(path, std::string(), [&] {
        FcHeaderFields fields;
        std::string text;
        ReadFcFileHeader(path, false, text, fields);
        return TrimBlanks(fields.Genre);
    });
}

void RemoveFcHeader(std::string& text) {
    if (!HasFcHeaderMarker(text)) return;
    size_t end = text.find('>');
    if (end == std::string::npos) return;
    text.erase(0, end + 1);
}

std::string SafeStoredFileName(std::string_view stored) {
    // Cutting at the last separator drops folders and a drive prefix: "..\pics\a.png" and
    // "C:a.png" both give "a.png".
    size_t cut = stored.find_last_of("\\/:");
    std::string_view name = cut == std::string_view::npos ? stored : stored.substr(cut + 1);
    std::string trimmed = TrimBlanks(name);
    if (trimmed.empty() || trimmed == "." || trimmed == "..") return "";
    // As unsigned char, letters above 127 do not turn negative and fall under the test for control
    // codes.
    for (unsigned char c : trimmed)
        if (c < 32 || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            return "";
    return trimmed;
}

}  // namespace bookdoc
