/*
 * Turns the settings record into bytes and back, and keeps it on disk between runs. Encoding and
 * decoding walk the same fields in the same order; nothing in the bytes marks a field, so the two
 * must change together. Restoring starts from the defaults and falls back to them when the file
 * cannot be used, while saving replaces the whole file.
 */
#include "leafsprout/SettingsFile.h"

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "leafsprout/LeafsproutMessages.h"

namespace leafsprout {

namespace {

// 1048576 bytes, the limit passed to the read of the settings file.
constexpr uint64_t LargestSettingsFile = 1 << 20;

// Goes through uint16_t so that negative values split into well-defined bytes: -2 is 0xFFFE and is
// written as FE FF.
void PutNumber(std::string& out, int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    out += static_cast<char>(bits & 0xFF);
    out += static_cast<char>(bits >> 8);
}

// "ab" becomes 02 00 61 62.
void PutText(std::string& out, const std::string& text) {
    PutNumber(out, static_cast<int16_t>(static_cast<uint16_t>(text.size())));
    out += text;
}

// Reads fields one after the other; past the end every field is empty.
class RecordReader {
  public:
    // Holds a reference to the bytes, which must outlive the reader.
    explicit RecordReader(const std::string& bytes) : bytes_(bytes) {}
    int16_t Number() {
        // A single leftover byte is no number: it is skipped, the value is 0, and the fields after
        // it are empty too. This does not count as damage.
        if (pos_ + 2 > bytes_.size()) {
            pos_ = bytes_.size();
            return 0;
        }
        const auto low = static_cast<uint8_t>(bytes_[pos_]);
        const auto high = static_cast<uint8_t>(bytes_[pos_ + 1]);
        pos_ += 2;
        return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
    }
    std::string Text() {
        // Read as unsigned, so a length of 40000 does not turn negative.
        const auto length = static_cast<uint16_t>(Number());
        if (pos_ + length > bytes_.size()) {
            damaged_ = true;
            pos_ = bytes_.size();
            return {};
        }
        std::string text = bytes_.substr(pos_, length);
        pos_ += length;
        return text;
    }
    bool Damaged() const { return damaged_; }

  private:
    const std::string& bytes_;
    size_t pos_ = 0;
    bool damaged_ = false;
};

void ReportUnreadableSettings() {
    core::MsgInfo(Msg(MsgId::SettingsUnreadable, SettingsFileName));
}

}  // namespace

// The folder comes from Leaf().Defs, so InitDefinitions has to run first.
SettingsRecord DefaultSettingsRecord() {
    SettingsRecord r;
    r.LastPdfFolder = Leaf().Defs.ProgramDriveRoot;
    r.ReaderName = "REB1200";
    r.ColourMode = "16 colors";
    r.GrayScale = 0;
    r.Equalize = 0;
    r.ShowBookPreview = 1;
    r.BoxOption = "reader page (fit)";
    r.Encoding = "windows-1251";
    r.Brightness = 0;
    r.Contrast = 0;
    return r;
}

std::string EncodeSettingsRecord(const SettingsRecord& r) {
    std::string out;
    PutText(out, r.LastPdfFolder);
    PutText(out, r.ReaderName);
    PutText(out, r.ColourMode);
    PutNumber(out, r.GrayScale);
    PutNumber(out, r.Equalize);
    PutNumber(out, r.ShowBookPreview);
    PutText(out, r.BoxOption);
    PutText(out, r.Encoding);
    PutNumber(out, r.Brightness);
    PutNumber(out, r.Contrast);
    return out;
}

bool DecodeSettingsRecord(const std::string& bytes, SettingsRecord& r) {
    RecordReader in(bytes);
    // Read into a local record, so a damaged file leaves the caller's record untouched. Empty
    // input succeeds and gives empty texts and zeros, not the defaults.
    SettingsRecord read;
    read.LastPdfFolder = in.Text();
    read.ReaderName = in.Text();
    read.ColourMode = in.Text();
    read.GrayScale = in.Number();
    read.Equalize = in.Number();
    read.ShowBookPreview = in.Number();
    read.BoxOption = in.Text();
    read.Encoding = in.Text();
    read.Brightness = in.Number();
    read.Contrast = in.Number();
    if (in.Damaged()) return false;
    r = read;
    return true;
}

void RestoreSettingsRecord(int16_t defaultsOnly) {
    SettingsRecord& settings = Leaf().Settings;
    settings = DefaultSettingsRecord();
    const std::string& path = Leaf().Defs.SettingsFilePath;
    if (defaultsOnly != 0 || !core::FileExists(path)) return;
    std::string bytes;
    // An outcome other than Read is handled like a damaged record.
    const bool read =
        core::ReadWholeFileWithin(path, LargestSettingsFile, bytes) == core::ReadOutcome::Read;
    if (read && DecodeSettingsRecord(bytes, settings)) return;
    ReportUnreadableSettings();
    // With the file gone, the next start takes the defaults without the message.
    core::FileOperation(0, path);
    settings = DefaultSettingsRecord();
}

void SaveSettingsRecord() {
    const std::string& path = Leaf().Defs.SettingsFilePath;
    if (core::FileExists(path)) core::FileOperation(0, path);
    core::WriteWholeFile(path, EncodeSettingsRecord(Leaf().Settings));
}

}  // namespace leafsprout
