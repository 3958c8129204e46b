#pragma once
// Kyr's program-wide values: the fixed folders, files and lists set once at
// start-up, the user settings stored in Kyr.ini and the start-up flags.
// Paths are program paths (byte strings, "\" separators).
#include <cstdint>
#include <string>
#include <vector>

#include "kyr/BookEncoding.h"
#include "kyr/EditorState.h"

namespace kyr {

// The user settings, in the order of the settings file's record.
struct KyrSettings {
    std::string InputEncoding;
    int16_t NamespaceErrorWarning = 0;
    std::string OutputEncoding;
    std::string OutputStyle;
    int16_t TagHighlighting = 0;
    int16_t PreviewOnChange = 0;
    std::string ViewFontName;
    std::string ViewFontSize;
    std::string ViewFontWeight;
    std::string ViewTextAlign;
    std::string ViewLeftMargin;
    std::string ViewRightMargin;
    std::string ForeColor;
    std::string BackColor;
    int16_t NodeShift = 0;
    std::string TagColor;
    std::string AttrNameColor;
    std::string AttrValColor;
    std::string TagFontWeight;
    int16_t Sounds = 0;
    int16_t ShowNbsp = 0;
    int16_t CommandLineInfo = 0;
    std::string ValidationMode;
    std::string SchemaPath;
    std::string LastOpenFolder;
    std::string LastSaveFolder;
    std::string LastImageFolder;
    std::string LastFile;
    float WindowLeft = 0, WindowTop = 0, WindowWidth = 0, WindowHeight = 0;  // twips
    bool operator==(const KyrSettings&) const = default;
};

struct KyrState {
    // Folders and files.
    std::string AppPath, AppDrive, SettingsFile;
    std::string DozeviFolder, SchemasFolder, TempFolder, TempImagesFolder, UserCleanUpFolder;
    std::string ExtractedImagesFolder, BookSamplesFolder, FindReplaceHistoryFolder;
    std::string EmptyPageFile, SampleEmptyFile, WelcomeFile, CustomDictionaryFile;
    std::string InLineTagsFile, FbTagsListFile;
    std::string FindHistoryFile, ReplaceHistoryFile, RegExpFindHistoryFile,
        RegExpReplaceHistoryFile;
    // Screen values: twips per pixel; metrics in pixels (VScrollWidth and the
    // form sizes in twips).
    float TwipsPerPixelX = 15, TwipsPerPixelY = 15;
    float CaptionHeight = 0, EdgeWidth = 0, EdgeHeight = 0, CaptionFrameHeight = 0;
    float BorderWidth = 0, VScrollWidth = 0, MinFormWidth = 0, MinFormHeight = 0;
    float OffScreenLeft = 0;
    // Fixed lists and signatures.
    std::vector<std::string> ColorCaptions, OutputStyleList, EncodingList, InLineTags;
    std::string MarkerChar, Utf8NbspBytes, CleanUpFileSignature, PngSignature;
    std::string Fb2NamespaceUri;
    // The settings and the values restored beside them.
    KyrSettings Settings;
    std::string CleanUpRuleFile, CleanUpFontName;
    int16_t CleanUpFontSize = 0;
    bool CleanUpFontBold = false;
    int32_t BookmarkProbeX = 0;
    // Start-up flags.
    bool NoSettingsFile = false, CommandLineValidation = false;
    // The book being edited (set by the loader), its base64 resources kept
    // out of the view, and how its bytes are read.
    std::string CurrentFile;
    // The view file the editor shows (one of two, written in turn), and
    // whether the editor's next navigation is the loader's.
    std::string CurrentViewFile;
    bool LoadPending = false;
    std::string BinaryPart;
    EncodingRecord Encoding;
    std::string HadNumericReferences = "False";
    // Loading and saving set it; every change of the view by a tool clears it.
    bool BookUnchanged = true;
    // The key of the book's text as last loaded or saved (BookTextKey).
    uint64_t SavedBookKey = 0;
    EditorState Editor;
};

KyrState& Kyr();
void ResetKyr();

inline constexpr const char* CrLf = "\r\n";
// The namespaces of a VuviderBook 2.0 book (the FB2 export writes the same).
extern const char* const VuviderBookNamespaceUri;
extern const char* const XLinkNamespaceUri;

}  // namespace kyr
