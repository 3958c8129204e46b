#pragma once
// The program's own message box. It holds no texts of its own: callers pass
// them (UTF-8) in the interface language. The answer is left in MsgBoxAnswer
// ("yes" for the first button, "no" for the second, "cancel" for the third,
// empty when the box was closed otherwise) and MsgBoxCheckState (1 when the check box was ticked).
//
// The window itself is supplied by the GUI through IMsgBoxHost; without a host
// (a console tool, a test without one) nothing is shown and the answer stays
// empty.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core {

struct MsgBoxState {
    std::string MsgBoxAnswer;
    int16_t MsgBoxCheckState = 0;
};
MsgBoxState& MsgBoxResult();

struct PixelRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PixelSize {
    int Width = 0, Height = 0;
};

enum class MsgAlign { Center, Left, Right };

// Where everything of the box goes, in pixels; the window size is its outer
// size.
struct MsgBoxLayout {
    int WindowWidth = 0, WindowHeight = 0;
    PixelRect Label, FirstButton, SecondButton, ThirdButton, CheckBox;
    bool HasSecondButton = false, HasThirdButton = false, HasCheckBox = false;
    int LineCount = 0;
};

// The layout from the measured sizes: the message's width and height, the check
// box caption's width (measured in the message's font) and the check box's own
// height.
MsgBoxLayout LayoutMsgBox(PixelSize message, bool hasCheckBox, int checkCaptionWidth,
                          int checkBoxHeight, bool hasSecondButton);

// The layout from the texts, measuring each line with the given function
// (width and height of one line in the message's bold font). Lines break only
// at the line ends of the text.
using LineMeasure = std::function<PixelSize(const std::string& line)>;
MsgBoxLayout LayoutMsgBoxForTexts(const std::string& message, const std::string& checkCaption,
                                  bool hasSecondButton, int checkBoxHeight,
                                  const LineMeasure& measure);

// A third button (a cancel) beside the first two: the row of three stays
// centred, and the box widens to hold it.
void AddThirdButton(MsgBoxLayout& layout);

// Splits a message at CR LF, lone CR or lone LF.
std::vector<std::string> MessageLines(const std::string& message);

// A colour given as decimal text or "&H" hexadecimal, as the callers pass it;
// 0 for text that is not a number.
int32_t ParseColorNumber(const std::string& text);

// Everything the window needs to show one box.
struct MsgBoxRequest {
    std::string Message;
    std::string Title;
    std::string FirstButton;
    MsgAlign Alignment = MsgAlign::Center;
    float Left = 0, Top = 0;  // twips; Left <= 0 centres the box
    std::string SecondButton;
    std::string ThirdButton;  // answered "cancel"; Esc presses it
    std::string CheckBox;
    bool Silent = false;
    int32_t TextColor = 0;
};

class IMsgBoxHost {
  public:
    virtual ~IMsgBoxHost() = default;
    // The size of one line of the message in its bold font.
    virtual PixelSize MeasureLine(const std::string& line) = 0;
    // The height of the check box control.
    virtual int CheckBoxHeight() = 0;
    virtual void Beep() = 0;
    // Shows the box modally and returns when it is closed; sets answer ("yes",
    // "no" or empty) and the check box state.
    virtual void ShowModalBox(const MsgBoxRequest& request, const MsgBoxLayout& layout,
                              std::string& answer, int16_t& checkState) = 0;
    // Shows a long text in its own window without waiting.
    virtual void ShowTextWindow(const std::string& text, const std::string& title, float left,
                                float top, bool owned, bool beep) = 0;
};

void SetMsgBoxHost(IMsgBoxHost* host);
IMsgBoxHost* MsgBoxHost();

// The program's file name without extension followed by one space: the title
// of a box without one.
std::string DefaultMsgBoxTitle();
void SetProgramTitle(const std::string& title);

// The twelve-argument box of the program. The title and the first caption get
// their defaults written back. A third button (callers that offer a way back,
// as the close) needs a second one.
void MyMsgBox(const std::string& message, std::string& title, std::string& firstButton,
              const std::string& thirdButton, const std::string& alignment, float left, float top,
              const std::string& secondButton, const std::string& checkBox, bool reserved2,
              bool silent, const std::string& textColor);

// The common short forms: information (one "ok" button) and a question with two
// buttons and an optional check box; both centred, with a beep, black text.
void MsgInfo(const std::string& message, const std::string& title = "",
             const std::string& alignment = "");
void MsgAsk(const std::string& message, const std::string& title, const std::string& firstButton,
            const std::string& secondButton, const std::string& checkBox = "");

void MyMsgText(const std::string& text, const std::string& title, float left, float top, bool owned,
               bool beep);

}  // namespace core
