/*
 * Puts a recording publisher in place of the real one and prepares the global state that the IMP
 * code reads. ImpTest::SetUp registers a factory that makes a new project and builder on request,
 * and both append to the one Calls list in FakeImpRun, so the order of calls across the two
 * objects can be compared. The test sets the other fields of FakeImpRun beforehand to steer what
 * Build reports and writes. TearDown takes back the global registrations before the members they
 * point to are destroyed.
 */
#pragma once
// A program folder with a book file, a fixed date, recorded status texts and
// message boxes, and a fake IMP publisher that records its calls and writes
// what the test asks for, for the IMP export tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/StatusLogWindow.h"
#include "core/TempProgramFolder.h"
#include "devwriters/ImpBook.h"
#include "platform/tools/imppublisher/ImpPublisher.h"
#include "textlib/TextLibState.h"

namespace imptest {

// What the fake publisher saw and does.
struct FakeImpRun {
    // One entry per call, as the object's name, the call and its value, such as "project.Title
    // Title". Booleans appear as 0 or 1.
    std::vector<std::string> Calls;
    // The build call: the parser positions to report, the last message, and
    // the book's bytes ("<none>": no book is written, "": an empty one).
    std::vector<int32_t> Positions;
    std::vector<std::string> Messages = {"Processing Successful"};
    std::string BookBytes = "IMP book";
    // Whether the source file existed when the build ran.
    bool SourceSeen = false;
    // Runs inside Build, after the positions are reported and before the book is written; when
    // unset it is skipped.
    std::function<void()> DuringBuild;
};

class FakeProject : public imppub::IImpProject {
  public:
    explicit FakeProject(FakeImpRun& run) : run_(run) {}
    void Reset() override { Call("project.Reset"); }
    // The path is kept as well as recorded, because Build later checks whether that file exists.
    void SetSourceFile(const std::string& v) override {
        Source = v;
        Call("project.SourceFile " + v);
    }
    void SetLanguage(const std::string& v) override { Call("project.Language " + v); }
    void SetFirstSwitch(bool v) override { Call("project.FirstSwitch " + std::to_string(v)); }
    void SetSecondSwitch(bool v) override { Call("project.SecondSwitch " + std::to_string(v)); }
    void SetDevice(int32_t v) override { Call("project.Device " + std::to_string(v)); }
    void SetTitle(const std::string& v) override { Call("project.Title " + v); }
    void SetAuthor(const std::string& v) override { Call("project.Author " + v); }
    void SetGenre(const std::string& v) override { Call("project.Genre " + v); }
    void SetIdentifier(const std::string& v) override { Call("project.Identifier " + v); }
    void SetOutputFile(const std::string& v) override {
        Output = v;
        Call("project.OutputFile " + v);
    }
    void SetOutputFolder(const std::string& v) override { Call("project.OutputFolder " + v); }
    // Recording the release lets a test check that the object was freed, and at which point in the
    // sequence.
    ~FakeProject() override { Call("release project"); }

    std::string Source, Output;

  private:
    void Call(const std::string& c) { run_.Calls.push_back(c); }
    FakeImpRun& run_;
};

class FakeBuilder : public imppub::IImpBuilder {
  public:
    explicit FakeBuilder(FakeImpRun& run) : run_(run) {}
    // Leaves no entry in Calls, so the expected lists can't show when the events were set.
    void SetEvents(imppub::ImpBuilderEvents events) override { events_ = std::move(events); }
    void SetDevice(int32_t v) override {
        run_.Calls.push_back("builder.Device " + std::to_string(v));
    }
    // Only the mode is recorded. The project itself is not kept, since Build is given it again.
    void AttachProject(imppub::IImpProject&, int32_t mode) override {
        run_.Calls.push_back("builder.Attach " + std::to_string(mode));
    }
    void SetBuilderSwitch(int32_t v) override {
        run_.Calls.push_back("builder.Switch " + std::to_string(v));
    }
    // The order within is fixed: source check, positions, hook, book, messages. The book is
    // therefore already on disk when the last message arrives.
    void Build(imppub::IImpProject& project) override {
        run_.Calls.push_back("builder.Build");
        // The cast holds because RegisterFakePublisher hands out the two fakes as a pair; any
        // other project type here would be undefined behaviour.
        auto& p = static_cast<FakeProject&>(project);
        run_.SourceSeen = core::FileExists(p.Source);
        for (int32_t position : run_.Positions)
            if (events_.OnParserFeedback) events_.OnParserFeedback(position);
        if (run_.DuringBuild) run_.DuringBuild();
        WriteBook(p.Output);
        for (const std::string& m : run_.Messages)
            if (events_.OnError) events_.OnError("state", m);
    }
    ~FakeBuilder() override { run_.Calls.push_back("release builder"); }

  private:
    void WriteBook(const std::string& path) {
        if (run_.BookBytes == "<none>") return;
        core::WriteWholeFile(path, run_.BookBytes);
    }
    FakeImpRun& run_;
    imppub::ImpBuilderEvents events_;
};

inline void RegisterFakePublisher(FakeImpRun& run) {
    // The factory keeps a reference to run, so run must outlive the registration. The two objects
    // are made when the factory is called, not here.
    imppub::RegisterImpPublisher([&run] {
        return imppub::ImpPublisher{std::make_unique<FakeProject>(run),
                                    std::make_unique<FakeBuilder>(run)};
    });
}

class ImpTest : public ::testing::Test {
  protected:
    // The resets come first, since they would otherwise undo the values set after them.
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::Settings().ImpOutputFolder = folder_ / "Books";
        core::Settings().WinPlaySounds = 0;
        // The fixed date ends up in the book's closing credit as 04.05.2026, so the tests can
        // compare whole documents.
        core::Clock().FixedNow = core::DateTime{2026, 5, 4};
        core::SetMsgBoxHost(&box_);
        core::Session().BookFolder = folder_.Path();
        devwriters::ResetImp();
        textlib::RegisterCoreTextServices();
        RegisterFakePublisher(run_);
    }
    void TearDown() override {
        // Ends a viewer that a test left open, which would otherwise run on until its sleep is
        // over.
        devwriters::CloseQuireview();
        // The factory refers to run_, and the message box host below points to box_; both must be
        // detached before these members go.
        imppub::RegisterImpPublisher(nullptr);
        core::SetMsgBoxHost(nullptr);
        core::CurrentBookFile().clear();
        core::ResetSession();
        core::ResetSettings();
        core::ResetGlobals();
        core::ResetClock();
    }
    // The book the editor holds: the body inside the html0 frame.
    void WriteBook(const std::string& body) {
        const std::string path = folder_ / "book.htm";
        core::WriteWholeFile(path, "<HTML><BODY>\r\n" + body + "\r\n</BODY></HTML>");
        // Makes the file the current book as well, so a test that calls this again replaces the
        // book.
        core::CurrentBookFile() = path;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the others.
    core::TempProgramFolder folder_;
    core::StatusLogWindow status_;
    core::ScriptedMsgBox box_;
    FakeImpRun run_;
};

}  // namespace imptest
