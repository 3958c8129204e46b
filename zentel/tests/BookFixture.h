/*
 * Builds small LRS sources as strings and compiles them in a temporary folder through the
 * library's own calls. Head, Page and Styles give fragments that PlainBook joins into a complete
 * source; Workspace saves a source beside a thumbnail, creates the parser, hooks the log, parses,
 * keeps the output name and releases the parser. The captured log lines sit in one list shared by
 * all Workspace objects and are cleared when a compile starts, so a test must look at them before
 * the next compile. The written book lasts as long as its Workspace, whose destructor removes the
 * folder.
 */
#pragma once
// LRS books for the tests, and a compile through the library's own entry
// points with the log lines captured.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/winapi/FileSystem.h"
#include "platform/winapi/Process.h"
#include "zentel/BookParser.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel_test {

// `extraInfo` lands at the end of DocInfo and `toc` after Info. The values are chosen for the
// exact-text test: the escaped ampersand must survive, and the blanks before the FreeText must go.
// SumPage is 3 whatever number of pages the book has.
inline std::string Head(const std::string& extraInfo = "", const std::string& toc = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<NyraZentel version=\"1.0\">\n<Property/>\n<BookInformation>\n"
           "<Info version=\"1.0\">\n<BookInfo>\n"
           "<Title reading=\"\">Test &amp; Book</Title>\n"
           "<Author reading=\"\">A. Writer</Author>\n"
           "<BookID>FB123</BookID>\n"
           "<Publisher reading=\"\"></Publisher>\n"
           "<Label reading=\"\">Fc Varnel Book</Label>\n"
           "<Category>Genre: Fiction</Category>\n"
           "<Classification></Classification>\n"
           "<FreeText>  A short annotation.\n</FreeText>\n"
           "</BookInfo>\n<DocInfo>\n"
           "<CThumbnail file=\"thumb.gif\"/>\n"
           "<Language>ru</Language>\n"
           "<Creator>Foliocrafter</Creator>\n"
           "<CreationDate>01.01.2026</CreationDate>\n"
           "<Producer>Foliocrafter</Producer>\n"
           "<SumPage>3</SumPage>\n" +
           extraInfo + "</DocInfo>\n</Info>\n" + toc + "</BookInformation>\n";
}

// The labels ps_gen, ts_p and bs_p are the ones that Page refers to, so renaming one here breaks
// the books built from it. `extra` goes in as further elements of the same Style section.
inline std::string Styles(const std::string& extra = "") {
    return "<Style>\n"
           "<PageStyle stylelabel=\"ps_gen\" objid=\"ps1\" setemptyview=\"empty\" "
           "setwaitprop=\"noreplay\""
           " pageposition=\"any\" bgimagemode=\"fix\" evensidemargin=\"0\" oddsidemargin=\"0\""
           " footheight=\"0\" footspace=\"0\" headheight=\"0\" headsep=\"0\" layout=\"LrTb\""
           " textheight=\"780\" textwidth=\"600\" topmargin=\"0\"/>\n"
           "<TextStyle stylelabel=\"ts_p\" objid=\"ts_p1\" fontfacename=\"Vellumin-Mincho\" "
           "fontsize=\"100\""
           " fontwidth=\"-10\" textcolor=\"0x00000000\" baselineskip=\"120\" align=\"head\" "
           "fontweight=\"400\"/>\n"
           "<BlockStyle stylelabel=\"bs_p\" objid=\"bs_p1\" blockwidth=\"580\" blockheight=\"780\""
           " blockrule=\"horz-adjustable\" layout=\"LrTb\" framemode=\"square\" topskip=\"0\""
           " sidemargin=\"10\" footskip=\"0\" bgimagemode=\"fix\"/>\n"
           "<BookStyle stylelabel=\"book\" objid=\"5\">\n"
           "<SetDefault rubyalign=\"center\" rubyoverhang=\"none\" rubyadjust=\"none\" "
           "empdotsposition=\"before\""
           " empdotscode=\"0x30fb\" emplineposition=\"after\" emplinetype=\"solid\""
           " empdotsfontname=\"Vellumin-Mincho\" setwaitprop=\"noreplay\"/>\n"
           "<BookSetting bindingdirection=\"Lr\" dpi=\"1600\" screenwidth=\"600\" "
           "screenheight=\"800\""
           " colordepth=\"24\"/>\n"
           "</BookStyle>\n" +
           extra + "</Style>\n";
}

// Page(2, ...) makes the page pg_2 with the block tb_2. Two pages of one book need different
// numbers, because a repeated objid is refused at registration.
inline std::string Page(int n, const std::string& body) {
    std::string id = std::to_string(n);
    return "<Page pagestyle=\"ps_gen\" objid=\"pg_" + id +
           "\"><BlockSpace xspace=\"10\" yspace=\"20\"/>"
           "<TextBlock textstyle=\"ts_p\" objid=\"tb_" +
           id + "\" blockstyle=\"bs_p\">\n" + body + "</TextBlock></Page>\n";
}

// A plain book of `pages` pages with a table of contents.
inline std::string PlainBook(int pages, const std::string& objects = "<Objects></Objects>\n") {
    // The entry points at tb_1 on pg_1, so `pages` must be at least 1; a contents entry that names
    // no object fails the compile.
    std::string toc =
        "<TOC>\n<TocLabel refobj=\"tb_1\" refpage=\"pg_1\">First Page</TocLabel>\n</TOC>\n";
    std::string body = Head("", toc) + "<Main>\n";
    for (int i = 1; i <= pages; ++i)
        body +=
            Page(i, "<P>Page " + std::to_string(i) + " line one.</P><CR/><P>Second line.</P>\n");
    // The styles follow the pages that name them, so these books also rely on references to later
    // elements being resolved.
    body += "</Main>\n" + Styles() + objects + "</NyraZentel>\n";
    return body;
}

inline void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a program from its argument list with its standard output going to
// `outputPath`, and waits for it: its exit code, or -1 when it could not be
// started or ran for more than a minute.
inline int RunProgram(const std::vector<std::string>& args, const std::string& outputPath) {
    // Close-on-exec keeps this descriptor out of the child. The copy that dup2 puts on standard
    // output does not inherit that flag, so it alone passes on.
    int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return -1;
    // The child takes this process's standard output at its start.
    std::fflush(stdout);
    // Holds the real standard output while the child starts, itself closed on exec so that the
    // child does not keep it open.
    int saved = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    ::dup2(out, STDOUT_FILENO);
    int32_t pid = winapi::StartProcess(args);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(out);
    // Tested only after standard output is back in place and the descriptors are closed, so a
    // failed start leaves this process as it was.
    if (pid == 0) return -1;
    // 6000 waits of 10 ms make the 60 seconds.
    for (int waited = 0; waited < 6000; ++waited) {
        uint32_t code = winapi::GetProcessExitCode(pid);
        if (code != winapi::StillActive) return static_cast<int>(code);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A program that overran is ended here, so that it does not go on beside the tests that
    // follow.
    winapi::TerminateProcess(pid);
    return -1;
}

// A static inside an inline function is one object for the whole program, so test files that
// include this header share the list.
inline std::vector<std::string>& CapturedLines() {
    static std::vector<std::string> lines;
    return lines;
}

// Only the text is kept, turned into UTF-8 so that it can be compared with the string literals in
// the tests.
inline void CaptureLine(int32_t, intptr_t, const char16_t* text) {
    CapturedLines().push_back(zentel::ToUtf8(text));
}

// A temporary folder with the book's files; compiles through the library.
class Workspace {
  public:
    Workspace() {
        folder_ = winapi::MakeTempFolder("zentel-");
        // A GIF thumbnail beside the book, as the main program's writer puts it.
        WriteFile(Path("thumb.gif"), std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13));
    }
    ~Workspace() { winapi::RemoveTree(folder_); }

    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    // Compiles `lrs` saved as `name`; the result of ParseDocument.
    int Compile(const std::string& lrs, const std::string& name = "book.lrs",
                const std::string& producer = "Fc & Co") {
        WriteFile(Path(name), lrs);
        return CompileFile(Path(name), producer);
    }

    // Takes a path that need not exist, which lets a test compile a missing source; Compile writes
    // the file first.
    int CompileFile(const std::string& path, const std::string& producer = "Fc & Co") {
        // Cleared at the start and not at the end, so the lines stay readable after the parser is
        // released.
        CapturedLines().clear();
        zentel::CreateParser();
        zentel::Log().messageProc = &CaptureLine;
        zentel::Log().messageId = 0x400;
        zentel::BookParser& p = *zentel::Zentel().parser;
        p.producerName = producer;
        zentel::SetXmlFileName(p, path);
        int rc = zentel::ParseDocument(p, path);
        // Copied while the parser still exists, since `p` must not be used after the release.
        output_ = p.outputName;
        zentel::ReleaseParser();
        // Unhooked so that lines logged outside a compile do not reach the list.
        zentel::Log().messageProc = nullptr;
        return rc;
    }

    const std::string& Output() const { return output_; }
    static const std::vector<std::string>& Lines() { return CapturedLines(); }
    // Matches a part of a single line; text that runs over two captured lines is not found.
    static bool Logged(const std::string& text) {
        for (const std::string& l : CapturedLines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    static std::string AllLines() {
        std::string all;
        for (const std::string& l : CapturedLines()) all += l + "\n";
        return all;
    }

  private:
    std::string folder_;
    std::string output_;
};

}  // namespace zentel_test
