#pragma once
// The window toolkit for the window tests of one test program: started once
// before the first test (with UTF-8 narrow texts and logs to stderr, not into
// message boxes), ended after the last. `afterInit` installs what the program
// under test needs on top (for example the core's window services).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>

#include <clocale>
#include <functional>
#include <utility>

class WxTestEnvironment : public ::testing::Environment {
  public:
    explicit WxTestEnvironment(std::function<void()> afterInit = {})
        : afterInit_(std::move(afterInit)) {}
    void SetUp() override {
        setlocale(LC_CTYPE, "C.UTF-8");
        static int argc = 1;
        static char name[] = "window_tests";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        wxTheApp->CallOnInit();
        delete wxLog::SetActiveTarget(new wxLogStderr);
        // A failed toolkit assertion would open a modal box that nobody
        // answers: it fails the running test instead.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                              const wxString& cond, const wxString& msg) {
            ADD_FAILURE_AT(file.utf8_str(), line)
                << "toolkit assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " "
                << msg.utf8_str();
        });
        if (afterInit_) afterInit_();
    }
    void TearDown() override { wxEntryCleanup(); }

  private:
    std::function<void()> afterInit_;
};
