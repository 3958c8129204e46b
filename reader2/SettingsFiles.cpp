/*
 * Saves the live options and styles behind a text signature and loads them back, or resets them to
 * the defaults. Writing and reading go through the same record routines, so options have to come
 * before styles on both sides.
 */
#include "reader2/SettingsFiles.h"

#include <cstring>

#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/ReaderRecords.h"
#include "core/SettingsRecord.h"

namespace reader2 {

std::string SettingsFilePath(const std::string& chosen) {
    return core::FileOperation(core::FaPathNoExtension, chosen) + ".rst";
}

bool WriteSettingsFile(const std::string& path) {
    core::RecordWriter w;
    w.Bytes(SettingsSignature);
    core::WriteReaderOptions(w, core::ReaderRecords().ReaderOptions);
    core::WriteReaderStyles(w, core::ReaderRecords().ReaderStyles);
    return core::WriteWholeFile(path, w.Data());
}

bool LoadSettingsFile(const std::string& path, std::string& message) {
    message.clear();
    if (!core::FileExists(path)) return false;
    const std::string bytes = core::ReadWholeFile(path);
    const size_t length = std::strlen(SettingsSignature);
    // A file shorter than the signature, even an empty one, also ends here, because compare takes
    // just the bytes there are and finds a difference in length.
    if (bytes.compare(0, length, SettingsSignature) != 0) {
        message = "cannot load file: bad file signature";
        return false;
    }
    const std::string records = bytes.substr(length);
    core::RecordReader rd(records);
    // Both records are read into local copies first, so a file that breaks off in the styles does
    // not leave its options in the live record.
    core::ReaderOptionRecord options;
    core::ReaderStyleRecord styles;
    if (!core::ReadReaderOptions(rd, options) || !core::ReadReaderStyles(rd, styles)) {
        message = core::Msg("cannot load file: the file ends inside the settings",
                            "невозможно загрузить файл: файл обрывается внутри настроек");
        return false;
    }
    core::ReaderRecords().ReaderOptions = options;
    core::ReaderRecords().ReaderStyles = styles;
    return true;
}

void UseDefaultSettings() {
    core::ReaderRecordState& r = core::ReaderRecords();
    r.ReaderStyles = r.ReaderStylesDefault;
    r.ReaderOptions = r.ReaderOptionsDefault;
}

std::string SettingsCaption(const std::string& name) {
    return " Make Kavo Reader file (Settings: " + name + ")";
}

}  // namespace reader2
