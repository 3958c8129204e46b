#pragma once
// The size fields of the picture dialog as a model: the picture's own size,
// the new size in pixels and in percent, "keep ratio", the arrows and the
// default width. Writing a field runs that field's change handling, as the
// dialog's text boxes do; the typing flags stop the cycles.
#include <string>

namespace pictures {

// A number typed into a size box: blanks around it, "," or "." as the decimal
// mark. False when the text is not a number.
bool ReadLocaleNumber(const std::string& text, double& value);
// A number with at most two decimals and the decimal mark.
std::string FormatPercent(double value, char decimalMark = '.');

enum class SizeField { NewWidth, NewHeight, WidthPercent, HeightPercent };

class PictureSizeFields {
  public:
    // The boxes' texts.
    std::string OwnWidthText, OwnHeightText;  // WidthB, HeightB
    std::string NewWidth, NewHeight, WidthPercent, HeightPercent;
    bool KeepRatio = true;
    char DecimalMark = '.';

    // The picture's own size; the aspect ratio follows it (screen pixels
    // are square here).
    float OwnWidth = 0, OwnHeight = 0;
    float AspectRatio = 1;

    // The typing flags: which box the last key or arrow went to.
    bool TypingPixels = false, TypingPercent = false;
    bool TypingWidthPixels = false, TypingHeightPixels = false;

    // A picture of this size loaded: own and new size, 100 %.
    void LoadPicture(float width, float height);
    // A key went into a box (sets the typing flags).
    void KeyDown(SizeField field);
    // The box's text set (by the user or a rule) and its change handling run.
    void Set(SizeField field, const std::string& text);
    // An arrow beside a percentage box (WidthPercent or HeightPercent).
    void Arrow(SizeField field, bool up);
    void ApplyWidthPercent(double percent);
    void ApplyHeightPercent(double percent);
    // The default width as set by the default-size insert; false when the
    // typing flags forbid it.
    bool ApplyDefaultWidth(const std::string& defaultWidth);

  private:
    std::string& Text(SizeField field);
    void Changed(SizeField field);
    void PixelsChanged(bool width);
    void PercentChanged(bool width);
    void Write(SizeField field, const std::string& text);
    bool WriteWhole(SizeField field, double value);
    void WritePercentOf(SizeField field, double pixels, const std::string& ownText);
};

// The default width corrected ("200" below 1, "32" below 32) and stored in the
// settings record; the corrected text is returned.
std::string ValidateDefaultWidth(const std::string& text);

}  // namespace pictures
