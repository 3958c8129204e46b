#pragma once
// The rules of the width-table maker window: the number boxes and their
// spin buttons, the measured preview of one character, the "save" that makes
// the first reader model's table, and a TrueType file dropped on the window,
// registered while the window is open.
#include <string>

#include "hyphen/WidthTableMaker.h"

namespace hyphen {

// The box's number plus the step, as the nearest whole number; the box shows
// it and the answer is true only when lower < number <= upper.
bool StepNumberBox(int step, std::string& box, int lower, int upper);
// Enter in a number box redraws only when lower < number <= upper.
bool FieldEnterAccepted(const std::string& box, int lower, int upper);

struct CharPreviewRequest {
    std::string Family = {};
    std::string CodePage = {};  // "1250", "1251" or "1252"
    std::string Size = {};      // points
    std::string Code = {};      // the character code
    bool Bold = false;
    bool Italic = false;
};

struct CharPreview {
    std::string Error = {};  // "not valid font" or "not valid charset"
    int Code = 0;
    float PointSize = 0;
    int Width = 0, Height = 0;  // the character's extent, pixels
    int A = 0, B = 0, C = 0;    // its ABC widths
};
CharPreview MeasureCharPreview(const CharPreviewRequest& request);

// "save": the table of every whole size from 8 to 36 in three code pages,
// written into the folder of `fileNameBox` (a program path) and named after
// the family ("Vellumin-Th" when the box is empty).
WidthTableResult MakeDefaultVarnelWidthTable(const std::string& fileNameBox,
                                             const std::string& familyBox);

// A TrueType file dropped on the window: registered for this run while the
// window is open; the previous drop is removed.
class DroppedTtfFont {
  public:
    ~DroppedTtfFont() { Unregister(); }
    // The family name of a dropped ".ttf" file; "" (and nothing changed) for
    // any other file or when its name cannot be read.
    std::string Load(const std::string& path);
    void Unregister();
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace hyphen
