/*
 * Checks and lists the element fonts of the book and keeps the user's external fonts on disk.
 * ReadFontChoice settles one element: the reader's own faces pass by name alone, another font must
 * be readable or, when registering, is copied into the work folder and noted in the writer state's
 * RegistFontTags. That text doubles as the record of what was copied, so a font chosen for several
 * elements is written once as long as the text is kept.
 */
#include "reader2/ReaderFonts.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/fonts/TrueTypeFaces.h"
#include "reader2/WriterState.h"

namespace reader2 {
namespace {

const char* const BuiltInFonts[] = {"Dutch801 Rm BT Roman", "Swis721 BT Roman",
                                    "Courier 10 Pitch Win95BT", "Courier10 BT Roman"};

std::string ListFile() {
    return core::JoinPath(core::Core().ProgramFolder, "ReaderExternalFonts.dat");
}

// A name of a list written by another editor with CR LF loses its LF.
std::string ListName(const std::string& piece) {
    std::string name = piece;
    // Splitting "Verdana\r\nTahoma" at CR gives "Verdana" and "\nTahoma"; the LF is taken off here
    // so that the second name matches its font.
    if (!name.empty() && name.front() == '\n') name.erase(0, 1);
    return core::TrimBlanks(name);
}

bool RegisterFont(const std::string& name) {
    std::string& tags = ReaderWriter().RegistFontTags;
    const std::string tag = RegistFontTag(name);
    if (tags.find(tag) != std::string::npos) return true;
    const std::string file = core::JoinPath(core::Globals().TmpOutFolder, name + ".ttf");
    // The tag is added only after the file is written, so a failed save leaves no tag without a
    // file and the next choice of the font tries again.
    if (!fonts::SaveFontFileData(name, core::ToFsPath(file))) return false;
    tags += tag + "\r\n";
    return true;
}

// Whether the family's whole file reads, remembered by file and time.
bool ReadableWhole(const std::string& name) {
    static std::map<std::pair<std::string, std::filesystem::file_time_type>, bool> known;
    const std::string file = fonts::FaceFileFor(core::TrimBlanks(name), false, false);
    std::error_code error;
    // A changed file has a new time and so a new key, which has it read again; a font without a
    // file is refused and not remembered.
    const auto time = std::filesystem::last_write_time(file, error);
    if (file.empty() || error) return false;
    const auto key = std::make_pair(file, time);
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    return known[key] = fonts::IsFontDataAvailable(name, true);
}

}  // namespace

std::vector<std::string> ElementFontEntries(const std::vector<std::string>& external,
                                            bool externalOn) {
    std::vector<std::string> entries(std::begin(BuiltInFonts), std::end(BuiltInFonts));
    if (!externalOn) return entries;
    std::vector<std::string> readable;
    for (const std::string& name : external)
        if (ReadableWhole(name)) readable.push_back(name);
    // Only the external names are sorted, by character code, so capitals come before small
    // letters; the built-in faces stay in front in their own order.
    std::sort(readable.begin(), readable.end());
    entries.insert(entries.end(), readable.begin(), readable.end());
    return entries;
}

bool IsReaderBuiltInFont(const std::string& name) {
    const std::string lower = core::LowerAscii(name);
    for (const char* font : BuiltInFonts)
        if (lower == core::LowerAscii(font)) return true;
    return false;
}

std::string RegistFontTag(const std::string& name) {
    return "<RegistFont fontfilename=\"" + name + ".ttf\" file=\"" + name + ".ttf\" fontname=\"" +
           name + "\" encoding=\"TTF\"/>";
}

void ReadFontChoice(std::string& field, std::string& listText, bool registerFont,
                    const std::string& defaultFont) {
    const std::string name = core::TrimBlanks(listText);
    // A built-in name ends the test at once, so the reader's own faces are neither written nor
    // registered.
    const bool usable =
        IsReaderBuiltInFont(name) ||
        (registerFont ? RegisterFont(name) : fonts::IsFontDataAvailable(name, false));
    if (usable) {
        field = name;
        return;
    }
    // The default is stored as given, without being tested or registered here.
    field = defaultFont;
    listText = defaultFont;
}

void WriteDefaultExternalFontList() {
    core::WriteWholeFile(ListFile(),
                         "Times New Roman\rMicrosoft Sans Serif\rVerdana\rTahoma\rCourier New");
}

std::vector<std::string> LoadExternalFontList(bool create) {
    std::vector<std::string> names;
    if (!core::FileExists(ListFile())) {
        if (!create) return names;
        WriteDefaultExternalFontList();
    }
    const std::string text = core::ReadWholeFile(ListFile());
    for (const std::string& piece : core::SplitAt(text, '\r')) {
        const std::string name = ListName(piece);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

void SaveExternalFontList(const std::vector<std::string>& names, bool test) {
    std::string text;
    for (const std::string& entry : names) {
        const std::string name = core::TrimBlanks(entry);
        if (name.empty() || (test && !fonts::IsFontDataAvailable(name, true))) continue;
        text += (text.empty() ? "" : "\r") + name;
    }
    // With the file gone, a later load with `create` brings the defaults back, and one without it
    // gives an empty list.
    if (!text.empty())
        core::WriteWholeFile(ListFile(), text);
    else
        core::DeleteFiles(ListFile());
}

}  // namespace reader2
