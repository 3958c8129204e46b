/*
 * Exports the book by letting the word processor open a work copy of its HTML and save that in the
 * output's format. ExportBookWithWord empties the work folder, copies the page into it, prepares
 * the copy if the advanced setting is on, runs the processor, moves the result over the output and
 * deletes the folder. Pictures take two passes: the first writes PNG files beside the page and
 * points the tags to them, the second puts the bytes of those files into the tags. The page and
 * its pictures therefore have to share the work folder.
 */
#include "convert/WordExport.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bookdoc/BookMakerHost.h"
#include "convert/ConvertMessages.h"
#include "convert/ConvertServices.h"
#include "convert/WordAutomation.h"
#include "core/Base64.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/office/OfficeSuite.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"

namespace convert {
namespace {

// The searches for this text are case-sensitive, so both public picture functions bring the tags
// to this spelling before they use it.
const std::string ImgOpen = "<IMG";
// Entries 0..3000: the scan handles 3001 tags.
constexpr size_t LastPictureEntry = 3000;
constexpr const char* WorkPageName = "HtmlToWord.htm";
constexpr const char* RunOutputFolder = "WordOut";

struct PictureEntry {
    std::string Tag;
    // "im__<n>.png", or "" when the tag names no picture file.
    std::string PngName;
};

// Shows a percentage status only when its figure changes: the texts are many.
class PercentStatus {
  public:
    explicit PercentStatus(std::string prefix) : prefix_(std::move(prefix)) {}
    void Show(size_t done, size_t total) {
        // An empty total counts as 0 percent, which avoids a division by zero. With 1000 texts, 5
        // to 14 done all round to 1, so the status bar is written once for those ten calls.
        const long percent = total == 0 ? 0 : std::lround(100.0 * double(done) / double(total));
        if (percent == last_) return;
        last_ = percent;
        core::ShowStatusBusy(prefix_ + std::to_string(percent) + "%");
    }

  private:
    std::string prefix_;
    // No real percentage is -1, so the first Show always writes, even for 0%.
    long last_ = -1;
};

float TagNumber(const std::string& tag, const char* name) {
    std::string value = textlib::GetAttributeValue(tag, name, false);
    return core::ParseLooseSingle(value);
}

// Picture sources resolved once per scan: a book names the same picture
// many times, and each resolution asks the file system.
using ResolvedSources = std::unordered_map<std::string, std::string>;

// An empty answer is remembered too, so a missing picture is looked up once per scan. The returned
// reference stays valid while the map grows, as unordered_map does not move its elements.
const std::string& ResolvedFile(const std::string& source, ResolvedSources& resolved) {
    auto found = resolved.find(source);
    if (found == resolved.end())
        found = resolved
                    .emplace(source, textlib::ResolvePicturePath(core::Session(), source, true, "",
                                                                 false, ""))
                    .first;
    return found->second;
}

PictureEntry MakeEntry(const std::string& tag, size_t number, const std::string& workFolder,
                       ResolvedSources& resolved) {
    PictureEntry entry{tag, ""};
    const std::string source = textlib::GetAttributeValue(tag, "src", false);
    const std::string& file = ResolvedFile(source, resolved);
    if (file.empty()) return entry;
    // The number is the tag's place in the scan, not a count of pictures found: if the second of
    // three tags has no file, the names are im__1.png and im__3.png. Whether the conversion worked
    // is not asked here; NewTagTexts looks for the file.
    entry.PngName = "im__" + std::to_string(number) + ".png";
    ConversionSteps()->ConvertPictureToSizedPng(file, core::JoinPath(workFolder, entry.PngName),
                                                TagNumber(tag, "width"), TagNumber(tag, "height"));
    return entry;
}

std::vector<PictureEntry> ScanPictureTags(const std::string& html, const std::string& workFolder,
                                          const std::string& format) {
    // Counts all tags, also those past the scan's limit, so a page with 6002 of them stops at
    // about 50%.
    const auto total = static_cast<size_t>(core::CountSubstring(html, ImgOpen, true));
    PercentStatus status("...converting to " + format + " :preparing images ");
    std::vector<PictureEntry> entries;
    ResolvedSources resolved;
    size_t from = 0;
    // The size runs from 0 to 3000 at this test, which lets 3001 entries in.
    while (entries.size() <= LastPictureEntry) {
        status.Show(entries.size(), total);
        const size_t start = html.find(ImgOpen, from);
        if (start == std::string::npos) break;
        const size_t end = html.find('>', start);
        // A tag that never closes ends the scan; the entries gathered so far are still used.
        if (end == std::string::npos) break;
        entries.push_back(MakeEntry(html.substr(start, end - start + 1), entries.size() + 1,
                                    workFolder, resolved));
        from = end;
    }
    return entries;
}

// Tag text -> its new text ("" removes it); the first entry of a text decides,
// as a replace-all of that text would.
std::unordered_map<std::string, std::string> NewTagTexts(const std::vector<PictureEntry>& entries,
                                                         const std::string& workFolder,
                                                         const std::string& format) {
    PercentStatus status("...converting to " + format + " :inserting image tags ");
    std::unordered_map<std::string, std::string> texts;
    for (size_t i = 0; i < entries.size(); ++i) {
        status.Show(i + 1, entries.size());
        const PictureEntry& e = entries[i];
        // Checked first, so a later entry of the same text neither changes the replacement nor
        // asks the file system.
        if (texts.count(e.Tag)) continue;
        const bool made =
            !e.PngName.empty() && core::FileExists(core::JoinPath(workFolder, e.PngName));
        // The new tag has no width or height, as the PNG was already converted with the sizes the
        // old tag asked for.
        texts.emplace(e.Tag, made ? "<IMG src=\"" + e.PngName + "\">" : "");
    }
    return texts;
}

// Every "<IMG...>" of the text through `rewrite`, in one pass.
template <class Rewrite>
std::string RewriteImgTags(const std::string& html, Rewrite rewrite) {
    // Building a second string keeps the inserted text out of the search, which matters when a
    // replacement holds a whole picture. `from` is the first character not yet copied; an unclosed
    // tag stops the loop and is copied with the rest.
    std::string out;
    out.reserve(html.size());
    size_t from = 0;
    for (size_t start = html.find(ImgOpen); start != std::string::npos;
         start = html.find(ImgOpen, from)) {
        const size_t end = html.find('>', start);
        if (end == std::string::npos) break;
        out.append(html, from, start - from);
        out += rewrite(html.substr(start, end - start + 1));
        from = end + 1;
    }
    out.append(html, from, std::string::npos);
    return out;
}

// --- pictures stored inside the document ---

struct SourceSpan {
    size_t Start = 0;  // of the value with its quotes
    size_t Length = 0;
    std::string Value;
};

// The src value of a tag as written; Length 0 when the tag has none.
SourceSpan FindSource(const std::string& tag) {
    SourceSpan span;
    size_t at = core::FindNoCaseAscii(tag, "src=");
    if (at == std::string::npos) return span;
    // Skips the four characters of "src=". For a tag <IMG src="a.png"> the match is at 5, Start is
    // 9 and Length is 7, both quotes counted.
    span.Start = at + 4;
    const char quote = span.Start < tag.size() ? tag[span.Start] : '\0';
    size_t end = 0;
    if (quote == '"' || quote == '\'') {
        end = tag.find(quote, span.Start + 1);
        // An opening quote without its partner counts as no source, so the caller leaves the tag
        // alone.
        if (end == std::string::npos) return {};
        span.Value = tag.substr(span.Start + 1, end - span.Start - 1);
        // Moves past the closing quote, so that Length covers it and a replacement does not leave
        // it behind.
        ++end;
    } else {
        end = tag.find_first_of(" \t\r\n>", span.Start);
        if (end == std::string::npos) end = tag.size();
        span.Value = tag.substr(span.Start, end - span.Start);
    }
    span.Length = end - span.Start;
    return span;
}

// The type is told by the first bytes, not by the file name; "GIF8" covers both GIF87a and GIF89a.
// An empty result keeps the tag pointing to its file.
std::string MediaType(const std::string& bytes) {
    if (bytes.rfind("\x89PNG", 0) == 0) return "image/png";
    if (bytes.rfind("GIF8", 0) == 0) return "image/gif";
    if (bytes.rfind("\xFF\xD8", 0) == 0) return "image/jpeg";
    if (bytes.rfind("BM", 0) == 0) return "image/bmp";
    return "";
}

// The picture a source names: beside the page, or by its full path.
std::string PictureFileOf(const std::string& source, const std::string& workFolder) {
    // A data source already holds its picture and is not a path.
    if (source.empty() || source.rfind("data:", 0) == 0) return "";
    // The work folder is asked first, so a PNG made for this run wins over a file that the same
    // name reaches from elsewhere.
    const std::string beside = core::JoinPath(workFolder, source);
    if (core::FileExists(beside)) return beside;
    return core::FileExists(source) ? source : "";
}

// Each case that cannot be stored returns the tag unchanged; StorePicturesInHtml compares the
// texts to see whether a picture went in.
std::string WithStoredPicture(const std::string& tag, const std::string& workFolder) {
    const SourceSpan span = FindSource(tag);
    const std::string file = span.Length ? PictureFileOf(span.Value, workFolder) : "";
    if (file.empty()) return tag;
    const std::string bytes = core::ReadWholeFile(file);
    const std::string type = MediaType(bytes);
    if (type.empty()) return tag;
    std::string stored = tag;
    // The old value goes together with its quotes and the new one brings its own, so an unquoted
    // source ends up quoted.
    stored.replace(span.Start, span.Length,
                   "\"data:" + type + ";base64," + core::Base64Encode(bytes) + "\"");
    return stored;
}

// --- justified paragraphs ---

bool IsParagraphTag(const std::string& html, size_t lt) {
    // `lt` is the position of the opening bracket. A closing tag yields an empty name, since the
    // slash is not alphanumeric, and PRE is read as a whole name, so neither passes for P.
    size_t nameEnd = lt + 1;
    while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd])))
        ++nameEnd;
    const std::string name = core::UpperAscii(html.substr(lt + 1, nameEnd - lt - 1));
    const bool heading = name.size() == 2 && name[0] == 'H' && name[1] >= '1' && name[1] <= '6';
    const char after = nameEnd < html.size() ? html[nameEnd] : '\0';
    return (name == "P" || name == "DIV" || heading) &&
           (after == '>' || after == ' ' || after == '\t' || after == '\r' || after == '\n');
}

std::string Justified(const std::string& tag) {
    // Finds the align attribute as well as text-align inside a style, so an alignment set either
    // way is kept.
    if (core::FindNoCaseAscii(tag, "align") != std::string::npos) return tag;
    const size_t style = core::FindNoCaseAscii(tag, "style=");
    if (style == std::string::npos)
        return tag.substr(0, tag.size() - 1) + " style=\"text-align:justify\">";
    const size_t value = style + 6;
    if (value >= tag.size() || (tag[value] != '"' && tag[value] != '\'')) return tag;
    std::string out = tag;
    // Goes in right behind the opening quote, with a semicolon to part it from what follows:
    // "color:red" becomes "text-align:justify;color:red". An unquoted style has no such place and
    // was returned unchanged above.
    out.insert(value + 1, "text-align:justify;");
    return out;
}

// --- the export ---

struct ExportRun {
    std::string Format;
    std::string WorkFolder;
    // The copy that the preparation rewrites; the source file itself is only read.
    std::string WorkPage;
    // Where the word processor writes: a fresh place, so that only a file of
    // this run can count as the output.
    std::string RunOutput;
};

void SetPageBox(bool visible) {
    if (core::IMainWindow* window = core::MainWindow()) window->SetPageNumBoxVisible(visible);
}

bool Advanced() {
    return core::Settings().DocRtfAdvanced != 0;
}

ExportRun StartRun(const std::string& source, const std::string& output) {
    ExportRun run;
    run.Format = core::LowerExtension(output);
    run.WorkFolder = core::Globals().TmpOutFolder;
    run.WorkPage = core::JoinPath(run.WorkFolder, WorkPageName);
    // Keeps the file name of the output, because MovePictureFolder expects the processor's picture
    // folder to be named after it.
    run.RunOutput = core::JoinPath(core::JoinPath(run.WorkFolder, RunOutputFolder),
                                   core::FileOperation(core::FaFileName, output));
    // The old folder goes before the new one is made, so a file left from an earlier run cannot
    // pass for this run's output.
    core::FileOperation(core::FaDeleteFolderTree, run.WorkFolder);
    std::error_code ec;
    std::filesystem::create_directories(
        core::ToFsPath(core::JoinPath(run.WorkFolder, RunOutputFolder)), ec);
    core::FileOperation(core::FaCopyFiles, source, run.WorkPage);
    return run;
}

void InsertSoftHyphens(std::string& text) {
    if (!bookdoc::MakerServices().IsPassedIn()) {
        // Missing hyphenation is logged and does not stop the export.
        core::WriteErrorLog("word export: no soft hyphens, the hyphenation is not bound");
        return;
    }
    SetPageBox(false);
    bookdoc::MakerServices()->InsertSoftHyphens(text);
    SetPageBox(false);
}

void PrepareWorkPage(const ExportRun& run) {
    std::string text = core::ReadWholeFile(run.WorkPage);
    ConversionSteps()->InsertFb2Description(text, false);
    // Hyphens are inserted while the pictures are still short references; their long data sources
    // are written further down.
    InsertSoftHyphens(text);
    if (core::FindNoCaseAscii(text, ImgOpen) != std::string::npos)
        PreparePicturesForWord(text, run.WorkFolder, run.Format);
    // Has to follow PreparePicturesForWord, whose PNG files it reads from the work folder. It also
    // runs when no tag was found, and then changes no picture.
    StorePicturesInHtml(text, run.WorkFolder, run.Format);
    if (run.Format == "doc" || run.Format == "rtf") JustifyParagraphs(text);
    if (!core::WriteWholeFile(run.WorkPage, text))
        core::WriteErrorLog("word export: cannot write " + run.WorkPage);
}

// The save format of an extension, or -1 for one the processor is not asked to write.
int32_t SaveFormatOf(const std::string& format) {
    if (format == "doc") return office::FormatDocument;
    if (format == "rtf") return office::FormatRtf;
    if (format == "htm") return office::FormatHtml;
    return -1;
}

void SaveWithWord(const ExportRun& run) {
    std::unique_ptr<office::Application> app = CreateWordApplication();
    // Returning without a file is enough to signal failure, as Deliver judges the run by the file
    // alone.
    if (!app) return;
    app->Open(core::ToFsPath(run.WorkPage));
    // The encoding is set between opening and saving. "auto" is treated like Russian and gets
    // 1251; any other language gets 1252.
    if (core::Settings().MultiLangSup != 0) {
        const std::string& language = core::Settings().BookLanguage;
        app->SetSaveEncoding(language == "auto" || language == "Russian" ? 1251 : 1252);
    }
    const int32_t format = SaveFormatOf(run.Format);
    // An extension without a save format leaves no file, which Deliver then reports.
    if (format >= 0) app->SaveAs(core::ToFsPath(run.RunOutput), format);
    app->Close();
    app->Quit();
}

// The run's file over the output: renamed, or copied through a temporary file
// across file systems. False leaves the old output as it was.
bool ReplaceOutput(const std::string& runFile, const std::string& output) {
    std::error_code ec;
    std::filesystem::rename(core::ToFsPath(runFile), core::ToFsPath(output), ec);
    if (!ec) return true;
    // The run's file stays where it is after a copy; it goes when the work folder is deleted.
    return core::WriteWholeFile(output, core::ReadWholeFile(runFile));
}

// The pictures folder that the processor's HTML links to, moved beside the output.
void MovePictureFolder(const ExportRun& run, const std::string& output) {
    // The run's file has the output's name, so one folder name serves both places: book.htm gives
    // book_files.
    const std::string name = core::FileOperation(core::FaFileNameNoExtension, output) + "_files";
    const std::string made =
        core::JoinPath(core::FileOperation(core::FaFolderPart, run.RunOutput), name);
    if (!core::FolderExists(made)) return;
    core::FileOperation(core::FaCopyFolderTree, made,
                        core::JoinPath(core::FileOperation(core::FaFolderPart, output), name));
}

bool Deliver(const ExportRun& run, const std::string& output) {
    if (!core::FileExists(run.RunOutput)) {
        core::MsgInfo(core::Msg("cannot convert to ", "невозможно преобразовать в ") +
                      core::Utf8Text(run.Format) + core::Msg(" format", " формат") + "\r\n" +
                      core::Msg("check your MS Word installation", "проверьте установку MS Word"));
        return false;
    }
    if (!ReplaceOutput(run.RunOutput, output)) {
        core::WriteErrorLog("word export: cannot replace " + output);
        core::MsgInfo(core::Msg("cannot delete the old file", "невозможно удалить старый файл") +
                      "\r\n" + core::Utf8Text(core::ShownPath(output)));
        return false;
    }
    // The pictures follow only after the page has replaced the old output, so a failed replacement
    // leaves the old picture folder alone too.
    if (run.Format == "htm") MovePictureFolder(run, output);
    return true;
}

}  // namespace

void PreparePicturesForWord(std::string& html, const std::string& workFolder,
                            const std::string& format) {
    // Replacing the text by itself turns other spellings, such as lower case, into the one that
    // the later searches expect.
    html = core::ReplaceText(html, ImgOpen, ImgOpen, 1);
    const std::vector<PictureEntry> entries = ScanPictureTags(html, workFolder, format);
    if (entries.empty()) return;
    const auto texts = NewTagTexts(entries, workFolder, format);
    html = RewriteImgTags(html, [&texts](const std::string& tag) {
        const auto found = texts.find(tag);
        // A tag past the scan's limit is normally not in the map and stays as written, unless an
        // earlier tag had exactly the same text.
        return found == texts.end() ? tag : found->second;
    });
}

void StorePicturesInHtml(std::string& html, const std::string& workFolder,
                         const std::string& format) {
    int32_t stored = 0;
    html =
        RewriteImgTags(core::ReplaceText(html, ImgOpen, ImgOpen, 1), [&](const std::string& tag) {
            // The counter in the status text goes up only for tags that received a picture, not
            // for each tag visited.
            std::string kept = WithStoredPicture(tag, workFolder);
            if (kept != tag)
                core::ShowStatusBusy(Msg(MsgId::InsertingImages, format, std::to_string(++stored)));
            return kept;
        });
}

void JustifyParagraphs(std::string& html) {
    std::string out;
    // The extra sixteenth leaves room for the inserted styles, to spare the string some growing.
    out.reserve(html.size() + html.size() / 16);
    size_t from = 0;
    for (size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', from)) {
        const size_t gt = html.find('>', lt);
        if (gt == std::string::npos) break;
        out.append(html, from, lt - from);
        const std::string tag = html.substr(lt, gt - lt + 1);
        out += IsParagraphTag(html, lt) ? Justified(tag) : tag;
        from = gt + 1;
    }
    out.append(html, from, std::string::npos);
    html = std::move(out);
}

bool ExportBookWithWord(const std::string& source, const std::string& output) {
    core::IMainWindow* window = core::MainWindow();
    // The status text is saved before the export writes its own, and put back at the end; without
    // a main window it is empty.
    const std::string status = window ? window->StatusPanelText("msg") : "";
    SetPageBox(false);
    const ExportRun run = StartRun(source, output);
    if (Advanced()) PrepareWorkPage(run);
    core::ShowStatusBusy(Msg(MsgId::ConvertingToFormat, run.Format));
    SaveWithWord(run);
    const bool done = Deliver(run, output);
    // Only after Deliver, since the finished file lies in this folder until then.
    core::FileOperation(core::FaDeleteFolderTree, run.WorkFolder);
    core::ShowStatusBusy(status);
    SetPageBox(true);
    return done;
}

}  // namespace convert
