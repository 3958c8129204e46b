/*
 * Fills the shared Kyr() state at start-up and carries the settings between it and a binary record
 * on disk. InitKyrDefinitions has to run first, because the defaults use the folders and screen
 * measures it sets. RestoreKyrSettings then starts from the defaults and puts a readable record in
 * their place, and SaveKyrSettings writes the record back. Reading and writing share WalkRecord,
 * so both keep to one field order.
 */
#include "kyr/KyrSettings.h"

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScreenMeasures.h"
#include "core/SettingsRecord.h"
#include "core/StringHelpers.h"
#include "kyr/KyrMessages.h"

namespace kyr {
namespace {

// core's record reader, which remembers a field that did not fit.
struct CheckedReader {
    core::RecordReader Reader;
    // Once false it stays false, and the short circuit in the methods below stops further reads,
    // so no later field is taken from a wrong position.
    bool Ok = true;
    void Text(std::string& v) { Ok = Ok && Reader.Text(v); }
    void Short(int16_t& v) { Ok = Ok && Reader.Int16(v); }
    void Single(float& v) { Ok = Ok && Reader.Single(v); }
};

// Has the same three method names as CheckedReader, which is what lets WalkRecord take either. Its
// parameters accept the const settings that EncodeSettingsRecord passes.
struct Writer {
    core::RecordWriter Out;
    void Text(const std::string& v) { Out.Text(v); }
    void Short(int16_t v) { Out.Int16(v); }
    void Single(float v) { Out.Single(v); }
};

// One walk over the fields serves both directions.
template <class Io, class Settings>
void WalkRecord(Io& io, Settings& s) {
    // The order and kind of these lines are the file format, as no field names are passed along.
    // Moving, adding or removing one changes how existing settings files are read.
    io.Text(s.InputEncoding);
    io.Short(s.NamespaceErrorWarning);
    io.Text(s.OutputEncoding);
    io.Text(s.OutputStyle);
    io.Short(s.TagHighlighting);
    io.Short(s.PreviewOnChange);
    io.Text(s.ViewFontName);
    io.Text(s.ViewFontSize);
    io.Text(s.ViewFontWeight);
    io.Text(s.ViewTextAlign);
    io.Text(s.ViewLeftMargin);
    io.Text(s.ViewRightMargin);
    io.Text(s.ForeColor);
    io.Text(s.BackColor);
    io.Short(s.NodeShift);
    io.Text(s.TagColor);
    io.Text(s.AttrNameColor);
    io.Text(s.AttrValColor);
    io.Text(s.TagFontWeight);
    io.Short(s.Sounds);
    io.Short(s.ShowNbsp);
    io.Short(s.CommandLineInfo);
    io.Text(s.ValidationMode);
    io.Text(s.SchemaPath);
    io.Text(s.LastOpenFolder);
    io.Text(s.LastSaveFolder);
    io.Text(s.LastImageFolder);
    io.Text(s.LastFile);
    io.Single(s.WindowLeft);
    io.Single(s.WindowTop);
    io.Single(s.WindowWidth);
    io.Single(s.WindowHeight);
}

std::string DefaultSchemaPath() {
    return core::JoinPath(Kyr().SchemasFolder, "VuviderBook.xsd");
}

void SetScreenValues(KyrState& k) {
    core::ScreenMetricsSource& screen = core::ScreenMetrics();
    // Comes first because measures below are multiplied by these factors.
    screen.TwipsPerPixel(k.TwipsPerPixelX, k.TwipsPerPixelY);
    float screenWidth = 0;
    if (screen.ScreenWidthTwips(screenWidth)) k.OffScreenLeft = -2 * screenWidth * k.TwipsPerPixelX;
    auto metric = [&](int index) {
        // A measure the source leaves unset comes out as 0.
        int32_t value = 0;
        screen.Metric(index, value);
        return static_cast<float>(value);
    };
    k.CaptionHeight = metric(core::SmCyCaption);
    k.BorderWidth = metric(core::SmCxBorder);
    k.EdgeWidth = metric(core::SmCxEdge);
    k.EdgeHeight = metric(core::SmCyEdge);
    // Converted to twips, unlike the caption, border and edge sizes around it: 17 pixels at 15
    // twips each give 255.
    k.VScrollWidth = metric(core::SmCxVScroll) * k.TwipsPerPixelX;
    k.CaptionFrameHeight = metric(core::SmCyCaption) + metric(core::SmCyFrame);
}

void SetFolders(KyrState& k) {
    auto in = [](const std::string& folder, const char* name) {
        return core::JoinPath(folder, name);
    };
    // Everything below hangs on AppPath, so that must be set before this runs.
    k.DozeviFolder = in(k.AppPath, "Kyr Dozevi");
    k.SchemasFolder = in(k.DozeviFolder, "Schemas");
    k.TempFolder = in(k.DozeviFolder, "Temp");
    k.TempImagesFolder = in(k.TempFolder, "images");
    k.UserCleanUpFolder = in(k.DozeviFolder, "UserCleanUp");
    k.ExtractedImagesFolder = in(k.DozeviFolder, "Extracted Images");
    k.BookSamplesFolder = in(k.DozeviFolder, "Book Samples");
    k.FindReplaceHistoryFolder = in(k.DozeviFolder, "FindReplaceHistory");
    k.EmptyPageFile = in(k.DozeviFolder, "KyrEmpty.htm");
    k.SampleEmptyFile = in(k.DozeviFolder, "SampleEmpty.htm");
    k.WelcomeFile = in(k.DozeviFolder, "Welcome.htm");
    k.CustomDictionaryFile = in(k.DozeviFolder, "CustomDictionary.dat");
    k.InLineTagsFile = in(k.DozeviFolder, "InLineTags.dat");
    k.FbTagsListFile = in(k.DozeviFolder, "FbTagsList.dat");
    // Each parent is made before its child, so one level at a time suffices.
    for (const std::string* folder : {&k.DozeviFolder, &k.SchemasFolder, &k.TempFolder,
                                      &k.TempImagesFolder, &k.UserCleanUpFolder})
        if (!core::FolderExists(*folder)) core::MakeDir(*folder);
    if (!core::FolderExists(k.FindReplaceHistoryFolder)) core::MakeDir(k.FindReplaceHistoryFolder);
    k.FindHistoryFile = in(k.FindReplaceHistoryFolder, "FindHistory.dat");
    k.ReplaceHistoryFile = in(k.FindReplaceHistoryFolder, "ReplaceHistory.dat");
    k.RegExpFindHistoryFile = in(k.FindReplaceHistoryFolder, "RegExpFindHistory.dat");
    k.RegExpReplaceHistoryFile = in(k.FindReplaceHistoryFolder, "RegExpReplaceHistory.dat");
}

void SetListsAndSignatures(KyrState& k) {
    // Twips again: at 15 to the pixel the least width is 620 * 15 = 9300.
    k.MinFormWidth = 620 * k.TwipsPerPixelX;
    k.MinFormHeight = 300 * k.TwipsPerPixelY;
    k.ColorCaptions = {"fore color", "back color", "tag color", "attr. color", "value color"};
    k.MarkerChar = std::string(1, '\x7F');
    k.Utf8NbspBytes = "\xC2\xA0";
    // "KyrCleanUpFile" and two Cyrillic letters, as bytes of the ANSI code page.
    k.CleanUpFileSignature = "KyrCleanUpFile" + core::AnsiText("\u0439\u044E");
    k.PngSignature = "\x89PNG";
    // DefaultKyrSettings names "tags tree" and "original" from these two lists, so a renamed entry
    // has to be changed there as well.
    k.OutputStyleList = {"compact", "line ends", "tags tree"};
    k.EncodingList = {"original", "windows-1251", "windows-1252", "windows-1250", "utf-8"};
}

void ReportUnreadableSettings() {
    core::MsgInfo(Say(KyrText::SettingsUnreadable), "Kyr");
}

}  // namespace

std::string EncodeSettingsRecord(const KyrSettings& settings) {
    Writer writer;
    WalkRecord(writer, settings);
    return writer.Out.Data();
}

// All or nothing: if one field cannot be read, the caller gets nullopt and never a half-filled
// record.
std::optional<KyrSettings> DecodeSettingsRecord(const std::string& bytes) {
    KyrSettings settings;
    CheckedReader reader{core::RecordReader(bytes)};
    WalkRecord(reader, settings);
    if (!reader.Ok) return std::nullopt;
    return settings;
}

// The order is fixed by what each step uses: SetFolders needs AppPath, LoadInLineTags needs the
// file path from SetFolders, and SetListsAndSignatures needs the twips from SetScreenValues.
void InitKyrDefinitions(const std::string& programFolder) {
    KyrState& k = Kyr();
    SetScreenValues(k);
    k.AppPath = programFolder;
    k.AppDrive = core::FileOperation(core::FaDrivePart, programFolder);
    k.SettingsFile = core::JoinPath(programFolder, SettingsFileName);
    SetFolders(k);
    LoadInLineTags();
    SetListsAndSignatures(k);
}

void LoadInLineTags() {
    KyrState& k = Kyr();
    // Cleared before the file is looked at, so a second call adds no duplicates and a missing file
    // leaves an empty list.
    k.InLineTags.clear();
    if (!core::FileExists(k.InLineTagsFile)) return;
    const std::string text = core::ReadWholeFile(k.InLineTagsFile);
    if (text.size() <= 4) return;
    // Line breaks count as spaces, and the empty pieces between neighbouring spaces are dropped
    // below: "p", a line break, then "strong  em" with two spaces gives three words.
    for (const std::string& piece : core::SplitAt(core::ReplaceText(text, CrLf, " "), ' ')) {
        std::string word = core::TrimBlanks(piece);
        if (!word.empty()) k.InLineTags.push_back(std::move(word));
    }
}

// Needs InitKyrDefinitions to have run; before it the window sizes and default paths would be
// built from unset state.
KyrSettings DefaultKyrSettings() {
    const KyrState& k = Kyr();
    KyrSettings s;
    s.InputEncoding = "original";
    s.NamespaceErrorWarning = 1;
    s.OutputEncoding = "original";
    s.OutputStyle = "tags tree";
    s.TagHighlighting = 1;
    s.PreviewOnChange = 1;
    s.ViewFontName = "Verdana";
    s.ViewFontSize = "10pt";
    s.ViewFontWeight = "normal";
    s.ViewTextAlign = "left";
    s.ViewLeftMargin = "2px";
    s.ViewRightMargin = "2px";
    s.ForeColor = "#000000";
    s.BackColor = "#F5F5F5";
    s.NodeShift = 5;
    s.TagColor = "#0000FF";
    s.AttrNameColor = "#A52A2A";
    s.AttrValColor = "#008000";
    s.TagFontWeight = "bold";
    s.Sounds = 1;
    s.ShowNbsp = 1;
    s.CommandLineInfo = 1;
    s.ValidationMode = "schema";
    s.SchemaPath = DefaultSchemaPath();
    s.LastOpenFolder = k.BookSamplesFolder;
    s.LastSaveFolder = "c:\\";
    s.LastImageFolder = "c:\\";
    s.LastFile = "";
    s.WindowLeft = 10 * k.TwipsPerPixelX;
    s.WindowTop = 10 * k.TwipsPerPixelY;
    s.WindowWidth = 700 * k.TwipsPerPixelX;
    s.WindowHeight = 500 * k.TwipsPerPixelY;
    return s;
}

void RestoreKyrSettings(bool skipRead) {
    KyrState& k = Kyr();
    // Set first, so a skipped, missing or unreadable file still leaves complete settings.
    k.Settings = DefaultKyrSettings();
    k.CleanUpRuleFile = "";
    k.CleanUpFontName = "Ms Sans Serif";
    k.CleanUpFontSize = 9;
    k.CleanUpFontBold = true;
    if (!skipRead && core::FileExists(k.SettingsFile)) {
        const std::optional<KyrSettings> read =
            DecodeSettingsRecord(core::ReadWholeFile(k.SettingsFile));
        if (read) {
            k.Settings = *read;
            // The book may have been moved or deleted since the last session.
            if (!core::FileExists(k.Settings.LastFile)) k.Settings.LastFile = "";
        } else {
            ReportUnreadableSettings();
            // Removed so that the next start uses the defaults without reporting the same file
            // again.
            core::DeleteFiles(k.SettingsFile);
        }
    }
    k.BookmarkProbeX = 0;
    // Done after reading, so a stored path whose schema is gone falls back to the program's own.
    if (!core::FileExists(k.Settings.SchemaPath)) k.Settings.SchemaPath = DefaultSchemaPath();
}

// The window's place goes only into the copy that is written, while LastFile is changed in the
// live settings too.
bool SaveKyrSettings(const KyrWindowPlace& window) {
    KyrState& k = Kyr();
    k.Settings.LastFile = core::FileExists(k.CurrentFile) ? k.CurrentFile : "";
    KyrSettings record = k.Settings;
    record.WindowLeft = window.Left;
    record.WindowTop = window.Top;
    record.WindowWidth = window.Width;
    record.WindowHeight = window.Height;
    if (window.Maximised) {
        // A maximised window reaches past the screen's edges by its border.
        record.WindowLeft += k.TwipsPerPixelX;
        // At 15 twips to the pixel the top moves down by 15 and the height shrinks by 30, so the
        // bottom edge moves up by 15.
        record.WindowTop += k.TwipsPerPixelY;
        record.WindowWidth -= 2 * k.TwipsPerPixelX;
        record.WindowHeight -= 2 * k.TwipsPerPixelY;
    }
    return core::WriteWholeFile(k.SettingsFile, EncodeSettingsRecord(record));
}

// The comparison is exact, case included: "UTF-8" is not found in a list holding "utf-8" and is
// replaced. The default itself is not looked up, and an empty list always yields it.
void EnsureValueInList(const std::vector<std::string>& list, std::string& value,
                       const std::string& defaultValue) {
    for (const std::string& item : list)
        if (item == value) return;
    value = defaultValue;
}

}  // namespace kyr
