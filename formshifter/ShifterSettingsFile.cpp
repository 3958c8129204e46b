#include "formshifter/ShifterSettingsFile.h"

#include <cstdint>
#include <cstring>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"

namespace formshifter {
namespace {

template <typename T>
void PutNumber(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // the platform is little-endian
    out.append(bytes, sizeof(T));
}

void PutText(std::string& out, const std::string& text) {
    PutNumber<int16_t>(out, static_cast<int16_t>(text.size()));
    out += text;
}

// Reads fields in turn; once one does not fit, the rest are left alone.
class RecordReader {
  public:
    explicit RecordReader(const std::string& record) : record_(record) {}
    template <typename T>
    void Number(T& value) {
        if (!Fits(sizeof(T))) return;
        std::memcpy(&value, record_.data() + at_, sizeof(T));
        at_ += sizeof(T);
    }
    void Text(std::string& value) {
        uint16_t length = 0;
        if (!Fits(2)) return;
        std::memcpy(&length, record_.data() + at_, 2);
        if (!Fits(2 + size_t{length})) {
            ended_ = true;
            return;
        }
        value = record_.substr(at_ + 2, length);
        at_ += 2 + size_t{length};
    }

  private:
    bool Fits(size_t n) {
        if (ended_ || at_ + n > record_.size()) ended_ = true;
        return !ended_;
    }
    const std::string& record_;
    size_t at_ = 0;
    bool ended_ = false;
};

}  // namespace

std::string EncodeSettings(const ShifterSettings& s) {
    std::string out;
    for (float v : {s.WindowLeft, s.WindowTop, s.WindowWidth, s.WindowHeight}) PutNumber(out, v);
    for (const std::string* t : {&s.LastOpenFolder, &s.LastSaveFolder, &s.ChosenFolder})
        PutText(out, *t);
    PutNumber(out, s.HelpInRussian);
    PutText(out, s.PaneFontName);
    PutNumber(out, s.PaneFontSize);
    PutNumber(out, s.PaneFontCharset);
    return out;
}

ShifterSettings DecodeSettings(const std::string& record) {
    ShifterSettings s;
    RecordReader in(record);
    for (float* v : {&s.WindowLeft, &s.WindowTop, &s.WindowWidth, &s.WindowHeight}) in.Number(*v);
    for (std::string* t : {&s.LastOpenFolder, &s.LastSaveFolder, &s.ChosenFolder}) in.Text(*t);
    in.Number(s.HelpInRussian);
    in.Text(s.PaneFontName);
    in.Number(s.PaneFontSize);
    in.Number(s.PaneFontCharset);
    return s;
}

std::string SettingsFilePath() {
    return core::JoinPath(core::Core().ProgramFolder, "Formshifter.ini");
}

void ReadSettingsRecord() {
    Shifter().Settings = DecodeSettings(core::ReadFileStart(SettingsFilePath(), 1 << 20));
}

bool WriteSettingsRecord() {
    return core::WriteWholeFile(SettingsFilePath(), EncodeSettings(Shifter().Settings));
}

}  // namespace formshifter
