#include "lrf/LrsEditor.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "lrf/BookInformation.h"
#include "platform/winapi/CodePages.h"
#include "platform/xml/XmlDocument.h"
#include "textlib/TextPrimitives.h"

namespace lrf {

namespace fs = std::filesystem;

namespace {

// Far above any book source the writers make.
constexpr uint64_t MaxLrsFileBytes = uint64_t{1} << 30;

bool StartsWith(const std::string& bytes, std::string_view mark) {
    return bytes.compare(0, mark.size(), mark) == 0;
}

bool IsValidUtf8(const std::string& bytes) {
    return winapi::Utf16LeToUtf8(winapi::Utf8ToUtf16Le(bytes)) == bytes;
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte index of the character `offset` characters into the UTF-8 text.
size_t ByteOfCharacter(const std::string& text, int64_t offset) {
    size_t i = 0;
    for (int64_t n = 0; i < text.size() && n < offset; ++n) {
        ++i;
        while (i < text.size() && IsContinuation(text[i])) ++i;
    }
    return i;
}

}  // namespace

LrsFileText DecodeLrsFileBytes(const std::string& bytes) {
    if (StartsWith(bytes, "\xFF\xFE")) {
        std::string units = bytes.substr(2, (bytes.size() - 2) & ~size_t{1});
        return {true, winapi::Utf16LeToUtf8(units), ""};
    }
    // After a UTF-8 mark the rest must be UTF-8 as well.
    const bool marked = StartsWith(bytes, "\xEF\xBB\xBF");
    std::string text = marked ? bytes.substr(3) : bytes;
    if (IsValidUtf8(text)) return {true, std::move(text), ""};
    return {false, "", "the file is neither UTF-16 with FF FE at its start nor UTF-8"};
}

std::string EncodeLrsFileBytes(const std::string& text) {
    return "\xFF\xFE" + winapi::Utf8ToUtf16Le(text);
}

bool IsLrsFileName(const std::string& path) {
    const std::string ext = core::LowerAscii(core::FileOperation(core::FaExtension, path));
    return ext == "lrs" || ext == "xml";
}

LrsLoadResult LoadLrsFile(const std::string& path) {
    if (!core::FileExists(path)) return {LrsLoadOutcome::Missing, "", ""};
    if (!IsLrsFileName(path)) return {LrsLoadOutcome::WrongType, "", LrsOnlyMessage};
    std::string bytes;
    if (core::ReadWholeFileWithin(path, MaxLrsFileBytes, bytes) != core::ReadOutcome::Read)
        return {LrsLoadOutcome::Unreadable, "", "cannot read " + path};
    LrsFileText decoded = DecodeLrsFileBytes(bytes);
    if (!decoded.Ok) return {LrsLoadOutcome::Unreadable, "", decoded.Message};
    return {LrsLoadOutcome::Loaded, std::move(decoded.Text), ""};
}

LrsSaveOutcome SaveLrsFile(const std::string& path, const std::string& text) {
    if (core::TrimBlanks(path).empty()) return LrsSaveOutcome::EmptyName;
    if (!core::WriteWholeFile(path, EncodeLrsFileBytes(text))) return LrsSaveOutcome::Failed;
    return core::FileExists(path) ? LrsSaveOutcome::Saved : LrsSaveOutcome::Failed;
}

int64_t LrsOffsetOfLineColumn(const std::string& text, int line, int column) {
    int64_t chars = 0;
    int currentLine = 1;
    for (size_t i = 0; i < text.size() && currentLine < line; ++i) {
        if (!IsContinuation(text[i])) ++chars;
        if (text[i] == '\n') ++currentLine;
    }
    return chars + std::max(column - 1, 0);
}

LrsValidation ValidateLrsText(const std::string& text, bool schemaMode,
                              const std::string& schemaFsPath) {
    const std::string mode = schemaMode ? "schema" : "namespace";
    // UTF-16 with its mark, as the editor's files are, so that a declaration
    // naming UTF-16 fits the bytes.
    const xml::XmlParseError error =
        xml::ParseXmlDocument(EncodeLrsFileBytes(text), schemaMode ? schemaFsPath : "");
    LrsValidation v;
    if (error.Ok) {  // not by the reason text, which may be empty
        v.Ok = true;
        v.Message = "No errors (against " + mode + ")";
        v.Sound = "NoParseError.wav";
        return v;
    }
    std::string reason = error.Reason;
    for (size_t p; (p = reason.find("\r\n")) != std::string::npos;) reason.erase(p, 2);
    v.ErrorPos = error.Line > 0 ? LrsOffsetOfLineColumn(text, error.Line, error.Column) : 0;
    v.StatusText = "Error pos: " + std::to_string(v.ErrorPos);
    v.Message = (schemaMode ? "Error against schema. " : "Error against namespace. ") + reason;
    v.Sound = "ParseError.wav";
    return v;
}

std::string LrsCaretPanelText(const std::string& text, int64_t caret, int64_t selectionLength,
                              bool showCode) {
    if (selectionLength != 0) return "";
    const size_t at = ByteOfCharacter(text, caret);
    const int64_t line = std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(at), '\n');
    std::string panel = "pos:" + std::to_string(caret) + " ln:" + std::to_string(line + 1);
    if (!showCode) return panel;
    size_t end = at < text.size() ? at + 1 : at;
    while (end < text.size() && IsContinuation(text[end])) ++end;
    const std::string units = winapi::Utf8ToUtf16Le(text.substr(at, end - at));
    int code = units.size() >= 2 ? static_cast<unsigned char>(units[0]) |
                                       static_cast<unsigned char>(units[1]) << 8
                                 : 0;
    return panel + " uni:" + std::to_string(code);
}

std::string LrsFileLengthText(int64_t bytes) {
    return "file len:" + textlib::FormatThousands(bytes);
}

std::string LrsCompileTimerText(int64_t elapsedMs) {
    return "...creating lrf...may take several minutes...ZentelParser is very slow, be "
           "patient..." +
           std::to_string(elapsedMs / 1000) + " sec";
}

std::string LrsSaveAsProposal(const std::string& currentPath) {
    return core::FileOperation(core::FaFileNameNoExtension, currentPath);
}

ValidatorLayout ArrangeValidatorControls(const ValidatorLayoutRequest& r) {
    ValidatorLayout l;
    if (r.Minimised) return l;
    l.Arrange = true;
    l.Width = std::max(r.Width, 5500);
    l.Height = std::max(r.Height, 2000);
    const int px = r.TwipsPerPixel;
    l.PanelWidths[0] = l.Width - 5500;
    l.PanelWidths[1] = 2200;
    l.PanelWidths[2] = 1500;
    l.PanelWidths[3] = 600;
    l.PanelWidths[4] = 1000;
    l.StatusTop = l.Height - r.CaptionPixels * px - 720;
    l.StatusWidth = l.Width + 200;
    l.MessagePanelWidth = l.Width - 130;
    l.MessageTop = l.StatusTop - 300;
    l.EditorTop = 31 * px;
    l.EditorWidth = l.Width - 10 * px;
    l.EditorHeight = l.Height - r.CaptionPixels * px - 1000 - 31 * px;
    return l;
}

std::string LrsSchemaFsPath() {
    return core::ToFsPath(core::JoinPath(core::Globals().LrsSchemaFolder, "NyraZentel.xsd"));
}

namespace {

const std::string& FreshEditorWorkFolder() {
    const std::string& work = core::Globals().LrsValidatorTmpOut;
    core::DeleteOutputFolder(work);
    core::MakeDir(work);
    return work;
}

}  // namespace

void PrepareValidatorWorkFolder() {
    const std::string& work = FreshEditorWorkFolder();
    std::error_code ec;
    const fs::path tools = core::ToFsPath(core::Globals().VarnelToolsFolder);
    for (const char* name : {"lrs2lrf", "libZentelParser.so", LrfThumbnailFile}) {
        // A copy keeps the converter's execute permission.
        fs::copy_file(tools / name, fs::path(core::ToFsPath(work)) / name,
                      fs::copy_options::overwrite_existing, ec);
        if (ec) core::WriteErrorLog(std::string("cannot copy ") + name + ": " + ec.message());
    }
}

bool CopyFailedBuildToEditor() {
    const std::string& work = FreshEditorWorkFolder();
    std::error_code ec;
    const fs::path from = core::ToFsPath(core::Globals().TmpOutFolder);
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        if (!e.is_regular_file(ec)) continue;
        fs::copy_file(e.path(), fs::path(core::ToFsPath(work)) / e.path().filename(),
                      fs::copy_options::overwrite_existing, ec);
    }
    return core::FileExists(core::JoinPath(work, "tmp.lrs"));
}

bool CheckXmlEngine(std::string& reason) {
    const xml::XmlParseError e =
        xml::ParseXmlDocument("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nscheck></nscheck>");
    reason = e.Ok ? "" : e.Reason;
    return e.Ok;
}

LrsCompileResult CompileLrsText(const LrsCompileRequest& request) {
    LrsCompileResult result;
    const std::string failed =
        request.Russian ? "Kavo Varnel файл не создан" : "failed to make Kavo Varnel file";
    const std::string lrs = core::JoinPath(request.WorkFolder, "tmp.lrs");
    const std::string lrf = core::JoinPath(request.WorkFolder, "tmp.lrf");
    std::error_code ec;
    fs::remove(core::ToFsPath(lrf), ec);
    if (SaveLrsFile(lrs, request.Text) != LrsSaveOutcome::Saved) {
        result.Message = "cannot save " + lrs;
        return result;
    }
    const fs::path before = fs::current_path(ec);
    fs::current_path(core::ToFsPath(request.WorkFolder), ec);
    core::RunAndWaitWithValidatorTimer("lrs2lrf tmp.lrs tmp.lrf");
    fs::current_path(before, ec);
    const auto size = fs::file_size(core::ToFsPath(lrf), ec);
    if (ec || size == 0) {
        result.Message = failed;
        return result;
    }
    core::MakeDir(request.OutputFolder);
    result.BookPath =
        core::JoinPath(request.OutputFolder, "Fc_" + core::RandomDigitString(10) + ".lrf");
    fs::copy_file(core::ToFsPath(lrf), core::ToFsPath(result.BookPath), ec);
    result.Ok = !ec;
    if (!result.Ok) result.Message = failed;
    return result;
}

}  // namespace lrf
