/*
 * Builds a message box from its texts, has the registered host show it and keeps the answer in one
 * shared state. MyMsgBox does the work for MsgInfo and MsgAsk: it resets the state, fills in
 * defaults, lays out the box with sizes measured by the host, and then lets the host write the
 * answer into the state. Since each box overwrites that state, a caller must read or copy the
 * answer before another box opens. The layout functions are plain arithmetic and need no window.
 */
#include "core/MsgBox.h"

#include <cstdlib>

namespace core {
namespace {

// The host is not owned here and is not deleted; it must outlive its registration.
IMsgBoxHost*& HostSlot() {
    static IMsgBoxHost* host = nullptr;
    return host;
}

std::string& TitleSlot() {
    static std::string title = "Foliocrafter";
    return title;
}

constexpr int ButtonWidth = 60;
constexpr int ButtonHeight = 25;

}  // namespace

MsgBoxState& MsgBoxResult() {
    static MsgBoxState state;
    return state;
}

void SetMsgBoxHost(IMsgBoxHost* host) {
    HostSlot() = host;
}
IMsgBoxHost* MsgBoxHost() {
    return HostSlot();
}

void SetProgramTitle(const std::string& title) {
    TitleSlot() = title;
}
std::string DefaultMsgBoxTitle() {
    return TitleSlot() + " ";
}

// The button row starts at message height + 8 and the check box at message height + 35, whatever
// the other sizes. Example: a 200 x 40 message with one button gives a 230 x 100 window and a
// button at left 85, top 48. A check box 15 high with a 250 wide caption makes it 280 x 117.
MsgBoxLayout LayoutMsgBox(PixelSize message, bool hasCheckBox, int checkCaptionWidth,
                          int checkBoxHeight, bool hasSecondButton) {
    MsgBoxLayout l;
    const int cw = hasCheckBox ? checkCaptionWidth + 15 : 0;
    const int ch = hasCheckBox ? checkBoxHeight + 2 : 0;
    int tw = message.Width + 15;
    if (cw > tw) tw = cw;
    const int th = message.Height;
    l.WindowWidth = tw + 15;
    l.WindowHeight = th + 25 + 35 + ch;
    l.Label = {5, 5, tw, th};
    const int buttonTop = l.WindowHeight - 25 - 27 - ch;
    l.HasSecondButton = hasSecondButton;
    if (hasSecondButton) {
        // The pair stands 4 pixels to either side of the middle: in a window 230 wide the buttons
        // start at 51 and 119.
        l.FirstButton = {l.WindowWidth / 2 - ButtonWidth - 4, buttonTop, ButtonWidth, ButtonHeight};
        l.SecondButton = {l.WindowWidth / 2 + 4, buttonTop, ButtonWidth, ButtonHeight};
    } else {
        l.FirstButton = {(l.WindowWidth - ButtonWidth) / 2, buttonTop, ButtonWidth, ButtonHeight};
    }
    l.HasCheckBox = hasCheckBox;
    if (hasCheckBox) l.CheckBox = {5, l.WindowHeight - ch - 25, tw, ch};
    return l;
}

// Runs after LayoutMsgBox, whose button top it keeps. The row is 3 * 60 + 2 * 8 = 196 wide, so a
// window under 206 is widened to 206, and the buttons then start at 5, 73 and 141.
void AddThirdButton(MsgBoxLayout& l) {
    constexpr int Gap = 8, Edge = 5;
    const int row = 3 * ButtonWidth + 2 * Gap;
    if (l.WindowWidth < row + 2 * Edge) {
        l.WindowWidth = row + 2 * Edge;
        // The message stays centred over the wider box.
        l.Label.Width = l.WindowWidth - 15;
        if (l.HasCheckBox) l.CheckBox.Width = l.Label.Width;
    }
    const int top = l.FirstButton.Top, left = (l.WindowWidth - row) / 2;
    l.FirstButton = {left, top, ButtonWidth, ButtonHeight};
    l.SecondButton = {left + ButtonWidth + Gap, top, ButtonWidth, ButtonHeight};
    l.ThirdButton = {left + 2 * (ButtonWidth + Gap), top, ButtonWidth, ButtonHeight};
    l.HasThirdButton = true;
}

// The last line is added even when empty: an empty message gives one empty line, and "a" followed
// by a line end gives "a" and "".
std::vector<std::string> MessageLines(const std::string& message) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < message.size(); ++i) {
        char c = message[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

MsgBoxLayout LayoutMsgBoxForTexts(const std::string& message, const std::string& checkCaption,
                                  bool hasSecondButton, int checkBoxHeight,
                                  const LineMeasure& measure) {
    PixelSize text;
    auto lines = MessageLines(message);
    // The widest line sets the width, and the heights add up, empty lines included.
    for (const auto& line : lines) {
        PixelSize s = measure(line);
        if (s.Width > text.Width) text.Width = s.Width;
        text.Height += s.Height;
    }
    int checkWidth = 0;
    if (!checkCaption.empty()) checkWidth = measure(checkCaption).Width;
    MsgBoxLayout l =
        LayoutMsgBox(text, !checkCaption.empty(), checkWidth, checkBoxHeight, hasSecondButton);
    l.LineCount = static_cast<int>(lines.size());
    return l;
}

// "&HFF" and "255" both give 255. Parsing stops at the first character that is not a digit of the
// base, and "&HFFFFFFFF" becomes -1 through the cast.
int32_t ParseColorNumber(const std::string& text) {
    if (text.size() > 2 && (text[0] == '&') && (text[1] == 'H' || text[1] == 'h'))
        return static_cast<int32_t>(std::strtoul(text.c_str() + 2, nullptr, 16));
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

void MyMsgBox(const std::string& message, std::string& title, std::string& firstButton,
              const std::string& thirdButton, const std::string& alignment, float left, float top,
              const std::string& secondButton, const std::string& checkBox, bool, bool silent,
              const std::string& textColor) {
    MsgBoxState& result = MsgBoxResult();
    MsgBoxRequest request;
    request.TextColor = ParseColorNumber(textColor);
    // Cleared before the host is looked up, so that without a host no earlier answer remains. The
    // two defaults below are also written back in that case.
    result.MsgBoxAnswer.clear();
    result.MsgBoxCheckState = 0;
    if (title.empty()) title = DefaultMsgBoxTitle();
    if (firstButton.empty()) firstButton = "ok";
    IMsgBoxHost* host = MsgBoxHost();
    if (!host) return;
    request.Message = message;
    request.Title = title;
    request.FirstButton = firstButton;
    request.Alignment = alignment == "left"    ? MsgAlign::Left
                        : alignment == "right" ? MsgAlign::Right
                                               : MsgAlign::Center;
    request.Left = left;
    request.Top = top;
    request.SecondButton = secondButton;
    // Without a second button the third caption is dropped, as AddThirdButton places a full row of
    // three.
    request.ThirdButton = secondButton.empty() ? "" : thirdButton;
    request.CheckBox = checkBox;
    request.Silent = silent;
    MsgBoxLayout layout =
        LayoutMsgBoxForTexts(message, checkBox, !secondButton.empty(), host->CheckBoxHeight(),
                             [host](const std::string& line) { return host->MeasureLine(line); });
    if (!request.ThirdButton.empty()) AddThirdButton(layout);
    if (!silent) host->Beep();
    host->ShowModalBox(request, layout, result.MsgBoxAnswer, result.MsgBoxCheckState);
}

void MsgInfo(const std::string& message, const std::string& title, const std::string& alignment) {
    // Local copies, because MyMsgBox writes its defaults into the title and the first caption; the
    // empty caption becomes "ok".
    std::string t = title, first;
    MyMsgBox(message, t, first, "", alignment, 0, 0, "", "", false, false, "0");
}

void MsgAsk(const std::string& message, const std::string& title, const std::string& firstButton,
            const std::string& secondButton, const std::string& checkBox) {
    std::string t = title, first = firstButton;
    MyMsgBox(message, t, first, "", "", 0, 0, secondButton, checkBox, false, false, "0");
}

// Leaves MsgBoxResult() alone, so a text window does not disturb an answer still to be read.
void MyMsgText(const std::string& text, const std::string& title, float left, float top, bool owned,
               bool beep) {
    IMsgBoxHost* host = MsgBoxHost();
    if (!host) return;
    host->ShowTextWindow(text, title.empty() ? DefaultMsgBoxTitle() : title, left, top, owned,
                         beep);
}

}  // namespace core
