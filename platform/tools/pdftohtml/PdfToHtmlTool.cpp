#include "platform/tools/pdftohtml/PdfToHtmlTool.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/winapi/StringKit.h"

extern char** environ;

namespace pdftohtmltool {
namespace {

size_t FindNoCase(const std::string& text, const std::string& sought, size_t from = 0) {
    return winapi::FindNoCaseAscii(text, sought, from);
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// Through a temporary file beside the target and a rename, so that a failed
// write never leaves half a file under the output's name.
bool WriteFileSafely(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string SelfPath() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace

ToolRequest ParseArguments(const std::vector<std::string>& args) {
    ToolRequest r;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-enc") {
            if (i + 1 >= args.size()) {
                r.Error = "-enc needs an encoding";
                return r;
            }
            r.Utf8 = args[++i] == "UTF-8";
        } else if (a == "-c" || a == "-i" || a == "-p" || a == "-noframes" || a == "-q") {
            // The importer's fixed options: poppler is always run with them.
        } else if (!a.empty() && a[0] == '-') {
            r.Error = "unknown option " + a;
            return r;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        r.Error = "usage: pdftohtml -c -i -p -noframes [-enc UTF-8] input.pdf output.html";
        return r;
    }
    r.Input = files[0];
    r.Output = files[1];
    return r;
}

std::vector<std::string> PopplerArguments(const ToolRequest& request,
                                          const std::string& popplerProgram,
                                          const std::string& popplerOutput) {
    std::vector<std::string> a = {popplerProgram, "-q", "-c", "-i", "-p", "-noframes"};
    // Without UTF-8 the importer reads the page in the book's Western code page.
    a.insert(a.end(), {"-enc", request.Utf8 ? "UTF-8" : "Latin1"});
    a.insert(a.end(), {request.Input, popplerOutput});
    return a;
}

std::string AdaptPopplerHtml(const std::string& html) {
    // The outline runs from its anchor (or heading) to the end of the body.
    size_t end = html.size(), rest = html.size();
    size_t outline = FindNoCase(html, "<a name=\"outline\"></a>");
    if (outline == std::string::npos) outline = FindNoCase(html, "<h1>Document Outline</h1>");
    if (outline != std::string::npos) {
        end = outline;
        rest = std::min(FindNoCase(html, "</body>", outline), html.size());
    }
    std::string out;
    out.reserve(html.size() + html.size() / 16);
    for (size_t at = 0; at < end;) {
        const size_t close = FindNoCase(html, "</p>", at);
        const size_t stop = close == std::string::npos || close + 4 > end ? end : close + 4;
        out.append(html, at, stop - at);
        if (stop != end || (close != std::string::npos && close + 4 == end)) out += "<br>";
        at = stop;
    }
    out.append(html, rest, std::string::npos);
    return out;
}

std::string FindPopplerProgram(const std::string& pathVariable, const std::string& self) {
    std::error_code ec;
    const auto selfCanonical = std::filesystem::weakly_canonical(self, ec);
    std::stringstream folders(pathVariable);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // Relative entries could name the program folder itself.
        if (folder.empty() || folder[0] != '/') continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / "pdftohtml";
        if (access(candidate.c_str(), X_OK) != 0) continue;
        const auto canonical = std::filesystem::weakly_canonical(candidate, ec);
        if (!self.empty() && !ec && canonical == selfCanonical) continue;
        return candidate.string();
    }
    return "";
}

int RunTool(const std::vector<std::string>& args) {
    const ToolRequest request = ParseArguments(args);
    if (!request.Error.empty()) {
        std::fprintf(stderr, "pdftohtml: %s\n", request.Error.c_str());
        return 2;
    }
    const char* path = std::getenv("PATH");
    const std::string poppler = FindPopplerProgram(path ? path : "", SelfPath());
    if (poppler.empty()) {
        std::fprintf(stderr, "pdftohtml: poppler's pdftohtml is not installed\n");
        return 3;
    }
    const std::string popplerOutput = request.Output + ".poppler.html";
    const int code = Run(PopplerArguments(request, poppler, popplerOutput));
    std::string html;
    const bool read = ReadFile(popplerOutput, html);
    std::error_code ec;
    std::filesystem::remove(popplerOutput, ec);
    if (code != 0 || !read) {
        std::fprintf(stderr, "pdftohtml: cannot convert %s\n", request.Input.c_str());
        return 1;
    }
    return WriteFileSafely(request.Output, AdaptPopplerHtml(html)) ? 0 : 1;
}

}  // namespace pdftohtmltool
