// The C interface as an outside converter uses it: loaded with dlopen.
#include <gtest/gtest.h>

#include <filesystem>

#include "BookFixture.h"
#include "LrfTestReader.h"
#include "c/DlopenClient.h"

using namespace zentel_test;

namespace {

TEST(Exports, OutsideConverterCompilesThroughTheCInterface) {
    Workspace ws;
    WriteFile(ws.Path("book.lrs"), PlainBook(2));
    std::u16string source = zentel::ToUtf16(ws.Path("book.lrs"));
    std::u16string missing = zentel::ToUtf16(ws.Path("missing.lrs"));
    // Kept to show at the end that compiling through the library leaves the process's working
    // directory as it was.
    std::string before = std::filesystem::current_path().string();
    ClientReport r;
    ASSERT_EQ(RunClient(ZENTEL_LIBRARY, source.c_str(), missing.c_str(), &r), 1);
    ASSERT_EQ(r.loaded, 1);
    EXPECT_EQ(r.versionBefore, 1000);
    EXPECT_EQ(r.versionAfter, 1000);
    // A source that does not exist gives -1, which differs from the 1 of a successful parse.
    EXPECT_EQ(r.missingResult, -1);
    EXPECT_EQ(r.linesBeforeId, 0);  // a window without a message number gets nothing
    EXPECT_EQ(r.nameBeforeParse, 1);
    EXPECT_EQ(r.flagFirst, 0);
    EXPECT_EQ(r.flagSecond, 5);
    // The result is the length of the name in UTF-16 units, without a terminator.
    EXPECT_EQ(r.setResult, static_cast<int>(source.size()));
    EXPECT_EQ(r.parseResult, 1) << r.log;
    EXPECT_EQ(r.lastMessage, 0x402);
    // No output name is given to the client: it follows from the source, with book.lrs turned into
    // book.lrf in the same folder.
    EXPECT_EQ(std::string(r.outputName), ws.Path("book.lrf"));
    EXPECT_NE(std::string(r.log).find("Output File Name : " + ws.Path("book.lrf")),
              std::string::npos);
    EXPECT_EQ(std::filesystem::current_path().string(), before);
    LrfBook book = ReadLrf(ReadFile(ws.Path("book.lrf")));
    EXPECT_EQ(book.error, "");
    // Count comes from the file header, the vector from walking the object table; they agree only
    // if the walk did not stop early.
    EXPECT_EQ(book.Count(), book.objects.size());
}

TEST(Exports, Lrs2lrfStandInMakesTheBook) {
    Workspace ws;
    WriteFile(ws.Path("in.lrs"), PlainBook(1));
    std::string tool = std::filesystem::path(ZENTEL_LIBRARY).parent_path() / "lrs2lrf";
    EXPECT_EQ(RunProgram({tool, ws.Path("in.lrs"), ws.Path("out.lrf")}, ws.Path("log.txt")), 0)
        << ReadFile(ws.Path("log.txt"));
    EXPECT_EQ(ReadLrf(ReadFile(ws.Path("out.lrf"))).error, "");
    // The tool's output ends its lines with CR LF on this platform too.
    EXPECT_NE(ReadFile(ws.Path("log.txt")).find("\r\n"), std::string::npos);
}

}  // namespace
