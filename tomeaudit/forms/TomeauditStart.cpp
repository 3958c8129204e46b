/*
 * Brings up one instance at a time: a start asks the running instance to close, begins listening
 * itself, prepares the shared state and then shows the search window. The listener is a timer kept
 * in a function-local static; it polls its channel every 50 ms through the event loop until a
 * close request or StopListening ends it. Listen is called before WriteScriptPage, so the page's
 * appearance tells an observer that this step has been passed.
 */
#include "tomeaudit/forms/TomeauditStart.h"

#include <wx/timer.h>

#include <memory>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "navhelp/forms/PairHelpWindow.h"
#include "platform/winapi/InstanceChannel.h"
#include "tomeaudit/StartUp.h"
#include "tomeaudit/TomeauditState.h"
#include "tomeaudit/forms/TomeauditF.h"

namespace tomeaudit {

namespace {

// Answers a newer instance's request to close: the search window closes as
// the user closes it (its settings are written), this instance stops
// listening, and only then the answer goes back.
class InstanceListener : public wxTimer {
  public:
    explicit InstanceListener(const std::string& name) : channel_(name) {}
    bool Start() { return channel_.Listen() && wxTimer::Start(50); }
    void Notify() override {
        std::string request;
        if (!channel_.TakeRequest(request)) return;
        if (request != "close") {
            channel_.Answer("unknown");
            return;
        }
        // Stopped first, so that no further tick can begin a second close while the window shuts
        // down.
        wxTimer::Stop();
        if (TomeauditF* window = TomeauditF::Current()) window->Close(true);
        channel_.Close();
        channel_.Answer("closed");
    }
    void StopAll() {
        wxTimer::Stop();
        channel_.Close();
    }

  private:
    winapi::InstanceChannel channel_;
};

std::unique_ptr<InstanceListener>& Listener() {
    static std::unique_ptr<InstanceListener> listener;
    return listener;
}

void Listen() {
    Listener() = std::make_unique<InstanceListener>(InstanceName());
    Listener()->Start();
}

}  // namespace

void StartTomeaudit(const std::vector<std::string>& arguments) {
    CloseRunningInstance();
    Listen();
    InitGlobals();
    navhelp::UseProgramHelpWindow();
    WriteScriptPage();
    const std::string word = CommandLineWord(arguments);
    TomeauditF* window = TomeauditF::Load();
    window->SetWord(word);
    window->Show();
    if (word.empty() && !core::FileExists(SettingsPath())) core::MsgInfo(UsageText(), "Tomeaudit");
}

void StopListening() {
    // A call before any start, or a repeated one, finds no listener and does nothing.
    if (Listener()) Listener()->StopAll();
    Listener().reset();
}

}  // namespace tomeaudit
