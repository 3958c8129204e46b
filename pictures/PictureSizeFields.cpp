#include "pictures/PictureSizeFields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/SettingsStore.h"
#include "core/StringHelpers.h"

namespace pictures {

namespace {

constexpr double Max16 = 32767;

// The nearest whole number, a half going to the even neighbour.
double Whole(double value) {
    return std::nearbyint(value);
}

std::string WholeText(double value) {
    return std::to_string(static_cast<long long>(Whole(value)));
}

// A decimal number being typed: its first decimal mark is its last character.
bool StillTyping(const std::string& text) {
    if (text.empty()) return true;
    const size_t mark = text.find_first_of(",.");
    return mark != std::string::npos && mark + 1 == text.size();
}

double RoundPercent(double value) {
    return Whole(value * 100) / 100;
}

}  // namespace

bool ReadLocaleNumber(const std::string& text, double& value) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const size_t last = text.find_last_not_of(" \t");
    std::string number = text.substr(first, last - first + 1);
    size_t pos = number[0] == '-' || number[0] == '+' ? 1 : 0;
    bool digits = false, mark = false;
    for (; pos < number.size(); ++pos) {
        const char c = number[pos];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if ((c == ',' || c == '.') && !mark) {
            mark = true;
            number[pos] = '.';
        } else {
            return false;
        }
    }
    if (!digits) return false;
    value = std::strtod(number.c_str(), nullptr);
    return true;
}

std::string FormatPercent(double value, char decimalMark) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", RoundPercent(value));
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    const size_t dot = text.find('.');
    if (dot != std::string::npos) text[dot] = decimalMark;
    return text;
}

std::string& PictureSizeFields::Text(SizeField field) {
    switch (field) {
        case SizeField::NewWidth:
            return NewWidth;
        case SizeField::NewHeight:
            return NewHeight;
        case SizeField::WidthPercent:
            return WidthPercent;
        default:
            return HeightPercent;
    }
}

void PictureSizeFields::LoadPicture(float width, float height) {
    OwnWidth = width;
    OwnHeight = height;
    AspectRatio = width > 0 && height > 0 ? width / height : 1;
    OwnWidthText = std::abs(width) <= Max16 ? WholeText(width) : "";
    OwnHeightText = std::abs(height) <= Max16 ? WholeText(height) : "";
    Write(SizeField::WidthPercent, "100");
    Write(SizeField::HeightPercent, "100");
    WriteWhole(SizeField::NewWidth, 100 * width / 100);
    WriteWhole(SizeField::NewHeight, 100 * height / 100);
}

void PictureSizeFields::KeyDown(SizeField field) {
    const bool pixels = field == SizeField::NewWidth || field == SizeField::NewHeight;
    TypingPixels = pixels;
    TypingPercent = !pixels;
    TypingWidthPixels = field == SizeField::NewWidth;
    TypingHeightPixels = field == SizeField::NewHeight;
}

void PictureSizeFields::Set(SizeField field, const std::string& text) {
    Write(field, text);
}

void PictureSizeFields::Write(SizeField field, const std::string& text) {
    std::string& box = Text(field);
    // A box whose text does not change raises no change event.
    if (box == text) return;
    box = text;
    Changed(field);
}

// Every pixel box stays within 16 bits, so the markup never receives a size
// beyond 32767; a larger result leaves the box as it was.
bool PictureSizeFields::WriteWhole(SizeField field, double value) {
    const double whole = Whole(value);
    if (!std::isfinite(whole) || std::abs(whole) > Max16) return false;
    Write(field, WholeText(whole));
    return true;
}

void PictureSizeFields::WritePercentOf(SizeField field, double pixels, const std::string& ownText) {
    double own = 0;
    if (!ReadLocaleNumber(ownText, own) || own == 0) return;
    Write(field, FormatPercent(pixels / own * 100, DecimalMark));
}

void PictureSizeFields::Changed(SizeField field) {
    switch (field) {
        case SizeField::NewWidth:
            if (!TypingPercent && !TypingHeightPixels) PixelsChanged(true);
            break;
        case SizeField::NewHeight:
            if (!TypingPercent && !TypingWidthPixels) PixelsChanged(false);
            break;
        case SizeField::WidthPercent:
        case SizeField::HeightPercent:
            if (!TypingPixels) PercentChanged(field == SizeField::WidthPercent);
            break;
    }
}

void PictureSizeFields::PixelsChanged(bool width) {
    const std::string& text = width ? NewWidth : NewHeight;
    double pixels = 0, own = 0;
    if (StillTyping(text) || !ReadLocaleNumber(text, pixels)) return;
    if (!ReadLocaleNumber(width ? OwnWidthText : OwnHeightText, own) || own == 0) return;
    WritePercentOf(width ? SizeField::WidthPercent : SizeField::HeightPercent, pixels,
                   width ? OwnWidthText : OwnHeightText);
    if (!KeepRatio) return;
    const SizeField other = width ? SizeField::NewHeight : SizeField::NewWidth;
    const double otherPixels = width ? pixels / AspectRatio : pixels * AspectRatio;
    if (!WriteWhole(other, otherPixels)) return;
    WritePercentOf(width ? SizeField::HeightPercent : SizeField::WidthPercent, Whole(otherPixels),
                   width ? OwnHeightText : OwnWidthText);
}

void PictureSizeFields::PercentChanged(bool width) {
    const std::string& text = width ? WidthPercent : HeightPercent;
    double percent = 0;
    if (StillTyping(text) || !ReadLocaleNumber(text, percent)) return;
    if (width)
        ApplyWidthPercent(RoundPercent(percent));
    else
        ApplyHeightPercent(RoundPercent(percent));
}

void PictureSizeFields::ApplyWidthPercent(double percent) {
    double ownWidth = 0, ownHeight = 0;
    Write(SizeField::WidthPercent, FormatPercent(percent, DecimalMark));
    if (ReadLocaleNumber(OwnWidthText, ownWidth))
        WriteWhole(SizeField::NewWidth, ownWidth * percent / 100);
    if (!KeepRatio) return;
    Write(SizeField::HeightPercent, WidthPercent);
    if (ReadLocaleNumber(OwnHeightText, ownHeight))
        WriteWhole(SizeField::NewHeight, ownHeight * percent / 100);
}

void PictureSizeFields::ApplyHeightPercent(double percent) {
    double ownWidth = 0, ownHeight = 0;
    Write(SizeField::HeightPercent, FormatPercent(percent, DecimalMark));
    if (ReadLocaleNumber(OwnHeightText, ownHeight))
        WriteWhole(SizeField::NewHeight, ownHeight * percent / 100);
    if (!KeepRatio) return;
    Write(SizeField::WidthPercent, HeightPercent);
    if (ReadLocaleNumber(OwnWidthText, ownWidth))
        WriteWhole(SizeField::NewWidth, ownWidth * percent / 100);
}

void PictureSizeFields::Arrow(SizeField field, bool up) {
    KeyDown(field);
    const std::string& text = Text(field);
    double percent = 0;
    if (text.empty() || !ReadLocaleNumber(text, percent)) return;
    percent = RoundPercent(percent) + (up ? 0.5 : -0.5);
    if (up ? percent >= 1000 : percent <= 1) return;
    if (field == SizeField::WidthPercent)
        ApplyWidthPercent(percent);
    else
        ApplyHeightPercent(percent);
}

bool PictureSizeFields::ApplyDefaultWidth(const std::string& defaultWidth) {
    if (TypingPercent || TypingHeightPixels) return false;
    Write(SizeField::NewWidth, ValidateDefaultWidth(defaultWidth));
    return true;
}

std::string ValidateDefaultWidth(const std::string& text) {
    const double value = Whole(core::LeadingNumber(text));
    // 32, not 0 or 1, is the smallest default width.
    std::string corrected = value < 1 || value > Max16 ? "200"
                            : value < 32               ? "32"
                                                       : WholeText(value);
    core::Settings().PictureDefaultWidth =
        static_cast<core::SettingsInt>(Whole(core::LeadingNumber(corrected)));
    return corrected;
}

}  // namespace pictures
