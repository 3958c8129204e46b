#pragma once
// A message box for tests and tools without a window: it records every box it
// is asked to show and answers from a script (then with a default answer).
#include <string>
#include <utility>
#include <vector>

#include "core/MsgBox.h"

namespace core {

class ScriptedMsgBox : public IMsgBoxHost {
  public:
    // Every request in order, and their messages alone.
    std::vector<MsgBoxRequest> Shown;
    std::vector<std::string> Messages;
    // Answers ("yes", "no" or "") with the check-box state, used in turn;
    // after them every box gets the default.
    std::vector<std::pair<std::string, int16_t>> Answers;
    std::string DefaultAnswer;
    int16_t DefaultCheck = 0;
    int Beeps = 0;
    // A fixed-width font for the layout.
    int CharWidth = 7, LineHeight = 13;

    PixelSize MeasureLine(const std::string& line) override {
        return {static_cast<int>(line.size()) * CharWidth, LineHeight};
    }
    int CheckBoxHeight() override { return 17; }
    void Beep() override { ++Beeps; }
    void ShowModalBox(const MsgBoxRequest& request, const MsgBoxLayout&, std::string& answer,
                      int16_t& checkState) override {
        const size_t turn = Shown.size();
        Shown.push_back(request);
        Messages.push_back(request.Message);
        answer = turn < Answers.size() ? Answers[turn].first : DefaultAnswer;
        checkState = turn < Answers.size() ? Answers[turn].second : DefaultCheck;
    }
    void ShowTextWindow(const std::string&, const std::string&, float, float, bool, bool) override {
    }
};

}  // namespace core
