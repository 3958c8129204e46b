/*
 * Turns a list of files into one text in memory, writes it out, checks it and only then may delete
 * the sources. Existing files are read with their guessed or declared code page, brought to one
 * common page, stripped of the markup that would end or restart a document, and appended in list
 * order. Html and text joins share the reading and stripping but choose the page and the
 * separators differently. Conversion comes before stripping, and the whole-text clean-up comes
 * after the last part. ReadSources ties the stages together, since it decides what counts as not
 * read and what may be deleted.
 */
#include "multibook/JoinFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "convert/WordWorkText.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "platform/html/Codec.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CharsetDetection.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace multibook {
namespace {

constexpr int NoCase = 1;

// Position (0-based) of the first occurrence, letter case ignored; npos when absent.
size_t FindNoCase(const std::string& text, const char* sought) {
    // FindText counts from 1 and gives 0 for no match, so both the start argument and the result
    // are shifted here.
    const size_t at = core::FindText(text, sought, 1, NoCase);
    return at == 0 ? std::string::npos : at - 1;
}

// Lets a later part continue the first page: its head goes whole, while its html and body start
// tags go alone and the content stays.
void DropDocumentStart(std::string& text) {
    const size_t headEnd = FindNoCase(text, "</head>");
    if (headEnd != std::string::npos) {
        // 7 is the length of "</head>". The body tag that follows it is still there and is taken
        // out below.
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

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

bool HasHighBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 128; });
}

// A part as read, with the code page its bytes are in.
struct ReadPart {
    // Counts places in the request, not in the vector of parts, so missing files leave gaps: if
    // the second of three is gone, the parts carry 0 and 2.
    size_t Index = 0;  // its place in the list
    std::string Text;
    int CodePage = winapi::AnsiCodePage;
    // Bytes that read alike in every page the books use need no conversion;
    // UTF-16 always does.
    bool PageMatters() const { return CodePage == winapi::Utf16CodePage || HasHighBytes(Text); }
};

void DropUtf8Mark(std::string& text) {
    if (text.starts_with(Utf8Mark)) text.erase(0, Utf8Mark.size());
}

// The part's bytes in the join's code page: UTF-8, or (an html join) a
// single-byte page with the letters it lacks as character references.
void Reencode(ReadPart& part, int codePage) {
    // A part with plain bytes leaves here with its old CodePage, so after this call CodePage need
    // not equal the join's page.
    if (part.CodePage == codePage || !part.PageMatters()) return;
    // Past the check above the target is another page than UTF-8, where the mark would turn up as
    // a stray character in the text.
    if (part.CodePage == winapi::Utf8CodePage) DropUtf8Mark(part.Text);
    std::string utf8 =
        part.CodePage == winapi::Utf8CodePage
            ? std::move(part.Text)
            : winapi::ConvertCodePage(part.Text, part.CodePage, winapi::Utf8CodePage);
    part.Text = codePage == winapi::Utf8CodePage ? std::move(utf8)
                                                 : winapi::UnicodeToSingleByteWithReferences(
                                                       utf8, winapi::Utf8CodePage, codePage);
    part.CodePage = codePage;
}

std::vector<ReadPart> ReadParts(const JoinRequest& request, bool html,
                                std::vector<std::string>& readSources) {
    std::vector<ReadPart> parts;
    for (size_t i = 0; i < request.Files.size(); ++i) {
        const std::string& path = request.Files[i];
        if (!core::FileExists(path)) continue;
        readSources.push_back(path);
        ReadPart part{i, core::ReadWholeFile(path)};
        part.CodePage = PartCodePage(part.Text, html);
        parts.push_back(std::move(part));
    }
    return parts;
}

// Text parts that share one code page are joined as they are; parts in
// different pages (a French, a Russian text) meet in UTF-8, which holds
// the letters of all of them.
int TextJoinCodePage(const std::vector<ReadPart>& parts) {
    // 0 means that no part has settled the page yet. Parts in 1252 and 1251 give UTF-8; a plain
    // part beside one in 1251 gives 1251; plain parts alone give the ANSI page.
    int shared = 0;
    for (const ReadPart& part : parts) {
        if (!part.PageMatters()) continue;
        if (part.CodePage == winapi::Utf16CodePage) return winapi::Utf8CodePage;
        if (shared != 0 && shared != part.CodePage) return winapi::Utf8CodePage;
        shared = part.CodePage;
    }
    return shared == 0 ? winapi::AnsiCodePage : shared;
}

// An html join is written in the code page of the page whose head it keeps
// (the first one): the others' letters that page lacks become references. A
// UTF-16 page's markup becomes UTF-8, which a page declared UTF-16 is read in.
int HtmlJoinCodePage(const std::vector<ReadPart>& parts) {
    // When the first listed file is missing, the front part has an Index above 0 and loses its
    // head like any later part. No head is kept then, so no page's charset has to be followed.
    if (parts.empty() || parts.front().Index != 0) return winapi::AnsiCodePage;
    const int first = parts.front().CodePage;
    return first == winapi::Utf16CodePage ? winapi::Utf8CodePage : first;
}

// A joined page whose head names no charset names the one it is written in.
void DeclareCharset(std::string& text, int codePage) {
    // Without high bytes the text reads the same undeclared, so it is left alone.
    if (!html::DeclaredCharset(text).empty() || !HasHighBytes(text)) return;
    const std::string meta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
                             html::CharsetFromCodePage(codePage) + "\">";
    const size_t head = FindNoCase(text, "<head");
    const size_t headEnd = head == std::string::npos ? head : text.find('>', head);
    // The meta goes right behind the head's start tag, or to the very front when no such tag is
    // found.
    text.insert(headEnd == std::string::npos ? 0 : headEnd + 1, meta);
}

std::string JoinHtmlParts(std::vector<ReadPart>& parts, bool marks) {
    const int codePage = HtmlJoinCodePage(parts);
    std::string joined;
    for (ReadPart& part : parts) {
        // Must come before JoinPartText, whose tag searches compare single bytes and would miss
        // tags in UTF-16 text.
        Reencode(part, codePage);
        // The mark carries the list position, so it does not shift when files are missing: with
        // the second file gone, the third still gets mark 3.
        if (marks && part.Index > 0) joined += JoinPartMark(static_cast<int>(part.Index) + 1);
        joined += JoinPartText(std::move(part.Text), part.Index > 0) + JoinedPartSeparator;
    }
    joined = FinishJoinedText(std::move(joined), true);
    DeclareCharset(joined, codePage);
    return joined;
}

std::string JoinTextParts(std::vector<ReadPart>& parts) {
    const int codePage = TextJoinCodePage(parts);
    // Worked out before the loop because Reencode overwrites the CodePage this test reads. It
    // stays false when the parts that matter are UTF-8 already; then the first part simply keeps
    // whatever mark it has.
    const bool toUtf8 = codePage == winapi::Utf8CodePage &&
                        std::any_of(parts.begin(), parts.end(), [](const ReadPart& p) {
                            return p.CodePage != winapi::Utf8CodePage && p.PageMatters();
                        });
    std::string joined;
    for (ReadPart& part : parts) {
        Reencode(part, codePage);
        // A byte-order mark belongs to the start of a file only.
        if (toUtf8 || !joined.empty()) DropUtf8Mark(part.Text);
        JoinTextPart(joined, JoinPartText(std::move(part.Text), part.Index > 0));
    }
    joined = FinishJoinedText(std::move(joined), false);
    // Added last, as the loop has taken the mark off every part in this case, the first included.
    if (toUtf8) joined.insert(0, Utf8Mark);
    return joined;
}

}  // namespace

bool IsHtmlJoin(const std::string& fileType) {
    return fileType == "html";
}

std::string JoinPartText(std::string text, bool laterPart) {
    if (laterPart) DropDocumentStart(text);
    const size_t htmlEnd = FindNoCase(text, "</html>");
    // Cuts the end tag along with everything after it.
    if (htmlEnd != std::string::npos) text.resize(htmlEnd);
    // Catches end tags the exact search misses, such as "</html >". Here only the tag goes and the
    // text behind it stays.
    core::RegExpReplaceInPlace(text, "</html[^>]*>", "", false);
    return core::ReplaceText(text, "</body>", "", NoCase);
}

void JoinTextPart(std::string& joined, const std::string& part) {
    // An empty part must not leave a second blank line behind.
    if (part.empty()) return;
    // The blank line ends as the part before it did.
    if (!joined.empty()) joined += joined.ends_with("\r\n") ? "\r\n" : "\n";
    joined += part;
    // Parts "a" and "b\nc" give "a\r\n\r\nb\nc\n": the first has no line end of its own and gets
    // CR LF, the second uses bare line feeds and is ended with one.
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
    // A text join gets the entity replacements only; blanks and line ends stay as the parts had
    // them.
    if (!html) return text;
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    textlib::RemoveBlanksBetweenTags(text, false, true);
    // JoinPartText took the end tags off every part, so one pair closes the whole page. The start
    // tags normally come from the first part and are added only when no html tag is left.
    text += "</body></html>";
    if (FindNoCase(text, "<html") == std::string::npos) text.insert(0, "<html><body>");
    return text;
}

int PartCodePage(const std::string& text, bool html) {
    if (html) {
        const int declared = html::CodePageFromCharset(html::DeclaredCharset(text));
        // 0 stands for no usable declaration, and the text itself is examined instead.
        if (declared != 0) return declared;
    }
    return textlib::DetectTextCodePage(text);
}

JoinedText JoinFileTexts(const JoinRequest& request) {
    JoinedText joined;
    const bool html = IsHtmlJoin(request.FileType);
    std::vector<ReadPart> parts = ReadParts(request, html, joined.ReadSources);
    joined.Text = html ? JoinHtmlParts(parts, request.MarkParts) : JoinTextParts(parts);
    return joined;
}

std::string ProposedJoinedName(const std::string& firstPath) {
    if (firstPath.empty()) return "";
    const std::string ext = core::FileOperation(core::FaExtension, firstPath);
    return core::FileOperation(core::FaPathNoExtension, firstPath) + "_Joined." +
           core::LowerAnsi(ext);
}

// Unlike the proposed name, this one takes its extension from the file type: with marks and type
// "txt" a first path ending in "A.htm" gives "A_JoinedWithMarks.txt".
std::string DefaultJoinedName(const std::string& firstPath, bool markParts,
                              const std::string& fileType) {
    return core::FileOperation(core::FaPathNoExtension, firstPath) +
           (markParts ? "_JoinedWithMarks." : "_Joined.") + fileType;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    // The normalizing works on the text alone, so paths of files that do not exist yet can be
    // compared as well.
    const fs::path pa = fs::path(core::ToFsPath(a)).lexically_normal();
    const fs::path pb = fs::path(core::ToFsPath(b)).lexically_normal();
    if (core::EqualsNoCase(core::FromFsPath(pa.string()), core::FromFsPath(pb.string())))
        return true;
    std::error_code ec;
    // An error, as when a file is missing, counts as not the same.
    return fs::equivalent(pa, pb, ec) && !ec;
}

JoinOutcome JoinFiles(const JoinRequest& request, const std::string& outputPath,
                      bool deleteSources) {
    JoinOutcome outcome;
    outcome.Joined = static_cast<int>(request.Files.size());
    const std::string folder = core::FileOperation(core::FaFolderPart, outputPath);
    if (!folder.empty() && !core::FolderExists(folder)) core::MakeDir(folder);
    convert::WordPipeline().LitCssText.clear();
    // Every source is in memory before the output is opened, so the output may overwrite one of
    // the listed files.
    const JoinedText joined = JoinFileTexts(request);
    for (const std::string& part : request.Files)
        if (std::find(joined.ReadSources.begin(), joined.ReadSources.end(), part) ==
            joined.ReadSources.end())
            outcome.NotRead.push_back(part);
    // The read-back guards the deletion below: a short or failed write ends the function with all
    // sources still on disk.
    outcome.Written = core::WriteWholeFile(outputPath, joined.Text) &&
                      core::ReadWholeFile(outputPath) == joined.Text;
    if (!outcome.Written || !deleteSources) return outcome;
    for (const std::string& source : joined.ReadSources) {
        if (IsSameFile(source, outputPath)) continue;
        core::FileOperation(core::FaDeleteFiles, source);
        // Success is judged by the file being gone, so a source that could not be removed is not
        // reported as deleted.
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
    // An empty type is found in every extension, so it accepts any file that has one; the second
    // test turns away files without.
    return ext.find(type) != std::string::npos && !(type.empty() && ext.empty());
}

}  // namespace multibook
