#pragma once
// The logic of the LRS editor window: its file format, the check of the
// edited text, the caret and length panels, the compile through the outside
// converter and the layout rule of the window.
#include <cstdint>
#include <string>

namespace lrf {

// ---- file format: FF FE and UTF-16LE units on disk, UTF-8 in the editor ----

struct LrsFileText {
    bool Ok = false;
    std::string Text = {};     // UTF-8
    std::string Message = {};  // why the file was refused
};
// FF FE: UTF-16LE; a UTF-8 byte-order mark or valid UTF-8: UTF-8; anything
// else is refused rather than shown as garbage that a save would keep.
LrsFileText DecodeLrsFileBytes(const std::string& bytes);
std::string EncodeLrsFileBytes(const std::string& text);
// Extension "lrs" or "xml", in any letter case.
bool IsLrsFileName(const std::string& path);
inline constexpr const char* LrsOnlyMessage = "only lrs-files are allowed";
inline constexpr const char* LrsEmptyNameMessage =
    "cannot save file: filename is empty\nuse \"save lrs-file as\" option";

enum class LrsLoadOutcome { Loaded, Missing, WrongType, Unreadable };
struct LrsLoadResult {
    LrsLoadOutcome Outcome = LrsLoadOutcome::Missing;
    std::string Text = {};
    std::string Message = {};  // to show; empty for a missing file
};
LrsLoadResult LoadLrsFile(const std::string& path);

enum class LrsSaveOutcome { Saved, EmptyName, Failed };
// Written through a temporary file, so a failed save keeps the old file.
LrsSaveOutcome SaveLrsFile(const std::string& path, const std::string& text);

// ---- validation ----

struct LrsValidation {
    bool Ok = false;
    std::string Message = {};     // the message bar's text
    std::string Sound = {};       // NoParseError.wav or ParseError.wav
    int64_t ErrorPos = -1;        // caret offset (characters) in the text as shown
    std::string StatusText = {};  // "Error pos: N", empty without an error
};
// Checks the text as the editor shows it (CR LF lines kept) against the
// schema file (`schemaMode`) or as well-formed XML only.
LrsValidation ValidateLrsText(const std::string& text, bool schemaMode,
                              const std::string& schemaFsPath);

// ---- panels and texts ----

// Characters before the 1-based line and column of the text.
int64_t LrsOffsetOfLineColumn(const std::string& text, int line, int column);
// "pos:N ln:L" and, with `showCode`, " uni:C" (the UTF-16 unit after the
// caret, 0 at the end); empty while text is selected.
std::string LrsCaretPanelText(const std::string& text, int64_t caret, int64_t selectionLength,
                              bool showCode);
std::string LrsFileLengthText(int64_t bytes);
std::string LrsCompileTimerText(int64_t elapsedMs);
// The name the save-as dialog proposes: the current file's name without
// folder and extension.
std::string LrsSaveAsProposal(const std::string& currentPath);

// ---- layout (twips) ----

struct ValidatorLayoutRequest {
    int Width = 0;
    int Height = 0;
    bool Minimised = false;
    int CaptionPixels = 0;
    int TwipsPerPixel = 15;
};
struct ValidatorLayout {
    bool Arrange = false;  // false for a minimised window
    int Width = 0, Height = 0;
    int PanelWidths[5] = {};
    int StatusTop = 0, StatusWidth = 0;
    int MessagePanelWidth = 0, MessageTop = 0;
    int EditorTop = 0, EditorWidth = 0, EditorHeight = 0;
};
ValidatorLayout ArrangeValidatorControls(const ValidatorLayoutRequest& r);

// ---- work folder ----

// The schema file of the validation (file-system path).
std::string LrsSchemaFsPath();
// The editor work folder anew, with the converter, its library and the
// default thumbnail of Tools\Varnel.
void PrepareValidatorWorkFolder();
// The editor work folder anew with the files a failed book build left in
// TmpOut; true when its book source tmp.lrs is among them.
bool CopyFailedBuildToEditor();
// The XML layer's self-test; false with the reason when it cannot parse.
bool CheckXmlEngine(std::string& reason);

// ---- compile ----

struct LrsCompileRequest {
    std::string Text = {};
    std::string WorkFolder = {};    // holds lrs2lrf and its library
    std::string OutputFolder = {};  // the LRF output folder
    bool Russian = false;
};
struct LrsCompileResult {
    bool Ok = false;
    std::string BookPath = {};  // OutputFolder\Fc_nnnnnnnnnn.lrf
    std::string Message = {};
};
// Saves tmp.lrs, runs lrs2lrf in the work folder and copies a non-empty
// tmp.lrf under a fresh name. An old tmp.lrf is removed first, so a failed
// run never passes off the previous book as new.
LrsCompileResult CompileLrsText(const LrsCompileRequest& request);

}  // namespace lrf
