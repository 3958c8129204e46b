#include "multibook/JoinFiles.h"

#include <filesystem>
#include <system_error>

#include "convert/WordWorkText.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace multibook {
namespace {

constexpr int NoCase = 1;

// Position (0-based) of the first occurrence, letter case ignored; npos when absent.
size_t FindNoCase(const std::string& text, const char* sought) {
    const size_t at = core::FindText(text, sought, 1, NoCase);
    return at == 0 ? std::string::npos : at - 1;
}

void DropDocumentStart(std::string& text) {
    const size_t headEnd = FindNoCase(text, "</head>");
    if (headEnd != std::string::npos) {
        text.erase(0, headEnd + 7);
    } else {
        const size_t body = FindNoCase(text, "<body");
        if (body != std::string::npos) text.erase(0, body);
    }
    core::RegExpReplaceInPlace(text, "<html[^>]*>", "", false);
    core::RegExpReplaceInPlace(text, "<body[^>]*>", "", false);
}

std::string ReplaceAllExact(const std::string& text, const char* find, const char* with) {
    return core::ReplaceText(text, find, with);
}

}  // namespace

bool IsHtmlJoin(const std::string& fileType) {
    return fileType == "html";
}

std::string JoinPartText(std::string text, bool laterPart) {
    if (laterPart) DropDocumentStart(text);
    const size_t htmlEnd = FindNoCase(text, "</html>");
    if (htmlEnd != std::string::npos) text.resize(htmlEnd);
    core::RegExpReplaceInPlace(text, "</html[^>]*>", "", false);
    return core::ReplaceText(text, "</body>", "", NoCase);
}

void JoinTextPart(std::string& joined, const std::string& part) {
    if (part.empty()) return;
    // The blank line ends as the part before it did.
    if (!joined.empty()) joined += joined.ends_with("\r\n") ? "\r\n" : "\n";
    joined += part;
    const bool lineFeeds =
        part.find('\n') != std::string::npos && part.find("\r\n") == std::string::npos;
    if (part.back() != '\n') joined += lineFeeds ? "\n" : "\r\n";
}

std::string JoinPartMark(int n) {
    return "<br>\r\n<p><a name=_Fc_Joined_" + std::to_string(n) + "></a></p>\r\n<br>\r\n";
}

std::string FinishJoinedText(std::string text, bool html) {
    text = ReplaceAllExact(text, "&#160;", " ");
    text = ReplaceAllExact(text, "&nbsp;", " ");
    text = ReplaceAllExact(text, "&#173;", "");
    if (!html) return text;
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    textlib::RemoveBlanksBetweenTags(text, false, true);
    text += "</body></html>";
    if (FindNoCase(text, "<html") == std::string::npos) text.insert(0, "<html><body>");
    return text;
}

JoinedText JoinFileTexts(const JoinRequest& request) {
    JoinedText joined;
    const bool html = IsHtmlJoin(request.FileType);
    const bool marks = html && request.MarkParts;
    for (size_t i = 0; i < request.Files.size(); ++i) {
        const std::string& path = request.Files[i];
        if (!core::FileExists(path)) continue;
        joined.ReadSources.push_back(path);
        const std::string part = JoinPartText(core::ReadWholeFile(path), i > 0);
        if (!html) {
            JoinTextPart(joined.Text, part);
            continue;
        }
        if (marks && i > 0) joined.Text += JoinPartMark(static_cast<int>(i) + 1);
        joined.Text += part + JoinedPartSeparator;
    }
    joined.Text = FinishJoinedText(std::move(joined.Text), IsHtmlJoin(request.FileType));
    return joined;
}

std::string ProposedJoinedName(const std::string& firstPath) {
    if (firstPath.empty()) return "";
    const std::string ext = core::FileOperation(core::FaExtension, firstPath);
    return core::FileOperation(core::FaPathNoExtension, firstPath) + "_Joined." +
           core::LowerAnsi(ext);
}

std::string DefaultJoinedName(const std::string& firstPath, bool markParts,
                              const std::string& fileType) {
    return core::FileOperation(core::FaPathNoExtension, firstPath) +
           (markParts ? "_JoinedWithMarks." : "_Joined.") + fileType;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    const fs::path pa = fs::path(core::ToFsPath(a)).lexically_normal();
    const fs::path pb = fs::path(core::ToFsPath(b)).lexically_normal();
    if (core::EqualsNoCase(core::FromFsPath(pa.string()), core::FromFsPath(pb.string())))
        return true;
    std::error_code ec;
    return fs::equivalent(pa, pb, ec) && !ec;
}

JoinOutcome JoinFiles(const JoinRequest& request, const std::string& outputPath,
                      bool deleteSources) {
    JoinOutcome outcome;
    outcome.Joined = static_cast<int>(request.Files.size());
    const std::string folder = core::FileOperation(core::FaFolderPart, outputPath);
    if (!folder.empty() && !core::FolderExists(folder)) core::MakeDir(folder);
    convert::WordPipeline().LitCssText.clear();
    const JoinedText joined = JoinFileTexts(request);
    outcome.Written = core::WriteWholeFile(outputPath, joined.Text) &&
                      core::ReadWholeFile(outputPath) == joined.Text;
    if (!outcome.Written || !deleteSources) return outcome;
    for (const std::string& source : joined.ReadSources) {
        if (IsSameFile(source, outputPath)) continue;
        core::FileOperation(core::FaDeleteFiles, source);
        if (!core::FileExists(source)) outcome.Deleted.push_back(source);
    }
    return outcome;
}

std::string JoinSearchMask(const std::string& fileType) {
    if (fileType == "txt") return "*.txt";
    if (fileType == "html") return "*.*htm*";
    return "";
}

bool DroppedFileFitsType(const std::string& path, const std::string& fileType) {
    const std::string type = fileType == "html" ? "htm" : fileType;
    const std::string ext = core::LowerAnsi(core::FileOperation(core::FaExtension, path));
    return ext.find(type) != std::string::npos && !(type.empty() && ext.empty());
}

}  // namespace multibook
