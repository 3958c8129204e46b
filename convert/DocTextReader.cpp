/*
 * Reads the text of an old Word document at fixed places in its file and turns it into a html0
 * book. The identifier byte is checked first, then the length field is read, then the text, whose
 * control codes become line ends or blanks. One route takes the whole text and refuses a bad
 * length; the other takes a short start and cuts the length to fit. For a book, the text goes
 * through a work file to the plain-text engine.
 */
#include "convert/DocTextReader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "convert/ConvertMessages.h"
#include "convert/ConvertServices.h"
#include "convert/HtmlTextExtraction.h"
#include "convert/WordAutomation.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"

namespace convert {
namespace {

// The offsets count from the start of the file, whose first 512 bytes come before the document
// stream: 564 is 512 + 52, and 1280 is 512 + 0x300.
constexpr std::streamoff IdentifierOffset = 512;
constexpr std::streamoff LengthOffset = 564;
constexpr std::streamoff TextOffset = 1280;
constexpr unsigned char Word6Identifier = 0xDC;

// Opens the document when it is a Word 6.0/95 one; `size` is its length.
bool OpenWord6(const std::string& documentPath, std::ifstream& in, std::streamoff& size) {
    // Opened at its end, so that tellg gives the file's length.
    in.open(core::ToFsPath(documentPath), std::ios::binary | std::ios::ate);
    if (!in) return false;
    size = in.tellg();
    char identifier = 0;
    in.seekg(IdentifierOffset);
    // In a file of 512 bytes or less the read fails, and the file is refused.
    return in.get(identifier) && static_cast<unsigned char>(identifier) == Word6Identifier;
}

// The signed 32-bit text length of the header.
bool ReadLengthField(std::ifstream& in, int32_t& length) {
    unsigned char bytes[4] = {};
    in.seekg(LengthOffset);
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
    // The low byte comes first: 10 27 00 00 in hex gives 10000. The top byte is widened to
    // unsigned before the shift, so it never shifts into the sign bit of an int.
    length = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (bytes[1] << 8) |
                                  (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
    return true;
}

// The main text, or false when the file is not a Word 6.0/95 document or its
// length field is negative or runs past the end of the file.
bool ReadMainText(const std::string& documentPath, std::string& text) {
    std::ifstream in;
    std::streamoff size = 0;
    if (!OpenWord6(documentPath, in, size)) return false;
    core::ShowStatusBusy(Msg(MsgId::ConvertingDocToText));
    int32_t length = 0;
    if (!ReadLengthField(in, length)) return false;
    // A length of 0 passes and gives an empty text with success.
    if (length < 0 || TextOffset + length > size) return false;
    text.assign(static_cast<size_t>(length), '\0');
    in.seekg(TextOffset);
    return static_cast<bool>(in.read(text.data(), length));
}

void ReplaceControlCodes(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::ReplacingBadSymbols));
    for (const char code : {'\x01', '\x0B', '\x0C'})
        core::ReplaceAll(text, std::string(1, code), "\r\n ");
    // Must go before the loop below, which would turn this code into a blank and split the word
    // around it.
    core::ReplaceAll(text, "\x1F", "");
    core::ReplaceAll(text, "\r", "\r\n");
    for (char& c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Codes 9 to 13 are spared, so tabs and line ends survive.
        if (code <= 8 || (code >= 14 && code <= 31)) c = ' ';
    }
}

}  // namespace

bool ReadDocTextWithoutWord(const std::string& documentPath, std::string& target, bool returnText) {
    std::string text;
    if (!ReadMainText(documentPath, text)) return false;
    ReplaceControlCodes(text);
    if (returnText)
        target = std::move(text);
    else
        core::WriteWholeFile(target, text);
    return true;
}

std::string ReadDocTextStart(const std::string& documentPath, int32_t limit) {
    std::ifstream in;
    std::streamoff size = 0;
    int32_t length = 0;
    if (!OpenWord6(documentPath, in, size) || !ReadLengthField(in, length)) return "";
    // The length field is not trusted: it is kept within the limit and the file.
    const std::streamoff n =
        std::clamp<std::streamoff>(std::min<std::streamoff>(length, std::max(limit, 0)), 0,
                                   std::max<std::streamoff>(size - TextOffset, 0));
    std::string text(static_cast<size_t>(n), '\0');
    in.seekg(TextOffset);
    if (!in.read(text.data(), n)) return "";
    ReplaceControlCodes(text);
    return text;
}

std::string ConvertDocWithoutWordToHtml0(core::BookSession& book, const std::string& documentPath,
                                         std::string& outputPath) {
    const std::string workFile =
        WorkFilePath(core::FileOperation(core::FaFileNameNoExtension, documentPath) + ".txt");
    // The file that `outputPath` names on entry is removed; the variable gets its new value only
    // after the document was read.
    core::DeleteFiles(outputPath);
    core::DeleteFiles(workFile);
    std::string result;
    std::string text;
    if (ReadDocTextWithoutWord(documentPath, text, true)) {
        // The document's brackets are its words: no extraction takes them for tags.
        KeepBracketsAsText(text);
        ExtractTextFromHtml(text, {}, "");
        core::WriteWholeFile(workFile, text);
        text.clear();
        TxtEngineRequest request{&book, workFile, false, ""};
        request.LinesAreParagraphs = true;
        request.TextIsWords = true;
        outputPath = ConversionSteps()->ConvertTxtToHtml0(request);
        // A returned path counts only when its file exists.
        if (!outputPath.empty() && core::FileExists(outputPath)) result = outputPath;
    }
    core::DeleteFiles(workFile);
    return result;
}

}  // namespace convert
