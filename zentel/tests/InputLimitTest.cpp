/*
 * Feeds a source one byte over the size limit to three LRS compilers and checks that they refuse
 * it. A table wraps their different entry points in one Run signature, and the resulting Outcome
 * lets a single loop judge them alike. The loop also plants an old book at the output path, which
 * has to survive the refusal.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "BookFixture.h"
#include "lrsconv/sourcepress/Converter.h"
#include "lrsconv/typemill/Typemill.h"
#include "platform/winapi/InputLimits.h"

using namespace zentel_test;

namespace {

struct Outcome {
    bool Ok = false;
    std::string Report;  // the console text or the log lines
};

// A book source over the limit is refused before it is read: a sparse file
// (no bytes on the disk) keeps the test quick, and the message names the size.
TEST(InputLimit, CompilersRefuseASourceJustOverTheLimit) {
    struct Compiler {
        const char* Name;
        // Takes the workspace, the source path and the output path. The ZentelParser entry ignores
        // the last one, since CompileFile is given only the source.
        std::function<Outcome(Workspace&, const std::string&, const std::string&)> Run;
    } compilers[] = {
        {"Sourcepress",
         [](Workspace&, const std::string& in, const std::string& out) {
             std::ostringstream console;
             // Success is 0 for the two console compilers but 1 for the parser, so the comparison
             // here turns both into the same Ok.
             bool ok = sourcepress::ConvertLrsToLrf(in, out, console) == 0;
             return Outcome{ok, console.str()};
         }},
        {"Typemill",
         [](Workspace&, const std::string& in, const std::string& out) {
             std::ostringstream console;
             bool ok = typemill::RunTypemill({in, out}, console) == 0;
             return Outcome{ok, console.str()};
         }},
        {"ZentelParser",
         [](Workspace& ws, const std::string& in, const std::string&) {
             bool ok = ws.CompileFile(in) == 1;
             return Outcome{ok, Workspace::AllLines()};
         }},
    };
    const uint64_t size = winapi::MaxBookSourceBytes + 1;
    for (const Compiler& compiler : compilers) {
        Workspace ws;
        std::string in = ws.Path("huge.lrs"), out = ws.Path("huge.lrf");
        // truncate works only on a file that exists, so an empty one is made first and then
        // stretched.
        WriteFile(in, "");
        ASSERT_EQ(::truncate(in.c_str(), static_cast<off_t>(size)), 0);
        WriteFile(out, "old book");
        Outcome outcome = compiler.Run(ws, in, out);
        EXPECT_FALSE(outcome.Ok) << compiler.Name;
        EXPECT_NE(outcome.Report.find("files over 512 MB are refused"), std::string::npos)
            << compiler.Name << ": " << outcome.Report;
        EXPECT_NE(outcome.Report.find(std::to_string(size) + " bytes"), std::string::npos)
            << compiler.Name << ": " << outcome.Report;
        // The refusal must come before the output is opened for writing, or the earlier book would
        // be lost.
        EXPECT_EQ(ReadFile(out), "old book") << compiler.Name;
    }
}

}  // namespace
