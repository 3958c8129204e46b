/*
 * Turns a dropped link into a job of one program-wide list and supplies the status and progress
 * texts that jobs are shown with. A link passes through a chain in AddDownload: its last path
 * element is decoded, made into a file name, compared with what the download folder and then the
 * partial folder hold, and given a number if the user agrees to a second copy. The job is appended
 * after these steps, so a refusal leaves the list as it was. Nothing is written to the disk here;
 * a job just records the paths.
 */
#include "shelfscope/FetchmoorJobs.h"

#include <cmath>
#include <filesystem>
#include <iterator>

#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/StringKit.h"
#include "shelfscope/DataConnection.h"

namespace shelfscope {
namespace {

// The status is that of the path itself, not of a link's target, so a symbolic link whose target
// is gone still counts as taken.
bool PathTaken(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

struct SplitName {
    std::string base;
    std::string extension;  // without the dot; empty when there is none
    std::string With(const std::string& suffix) const {
        return extension.empty() ? base + suffix : base + suffix + "." + extension;
    }
};

// Splits at the last dot: "a.tar.gz" gives "a.tar" and "gz", while ".profile" stays whole as a
// base. A name that ends in a dot gets an empty extension, so With("") returns it without that
// dot.
SplitName Split(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {name, ""};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

// The first "name(n)" for which nothing exists in the folder.
std::string FreeName(const SplitName& name, const std::string& folder) {
    // Counting starts at 0: a taken "book.pdf" becomes "book(0).pdf", and if that exists too,
    // "book(1).pdf".
    for (int n = 0;; ++n) {
        std::string candidate = name.With("(" + std::to_string(n) + ")");
        if (!PathTaken(folder + "/" + candidate)) return candidate;
    }
}

// Asks the user and returns true when the answer is "no"; any other answer lets the caller go on
// with newName. The answer is not returned by the box call but read afterwards from MsgBoxResult.
bool Refused(const std::string& oldName, const std::string& line2, const std::string& line3,
             const std::string& newName) {
    std::string title;
    std::string yes = core::Msg("yes", "да");
    core::MyMsgBox(oldName + "\r\n" + line2 + "\r\n" + line3 +
                       core::Msg("\r\nif yes, the file will be saved as\r\n",
                                 "\r\nесли да, файл будет записан как\r\n") +
                       newName,
                   title, yes, "", "", 0, 0, core::Msg("no", "нет"), "", false, false, "");
    return core::MsgBoxResult().MsgBoxAnswer == "no";
}

// A link that ends in a slash gives an empty element, which SafeFileName later turns into
// "download". A query is not cut off: "a?x=1" comes out whole, and its "?" becomes "_" later.
std::string LastPathElement(const std::string& link) {
    size_t cut = link.find_last_of("/\\");
    return cut == std::string::npos ? link : link.substr(cut + 1);
}

// The name a link's escapes stand for, as the file system takes it (UTF-8).
// The bytes of "%D0%9F" are UTF-8, as links mostly send them, and are kept
// as they are, whatever their letters; bytes that are no UTF-8 are the
// system code page's.
std::string DecodedName(const std::string& element) {
    // Decoding can bring forth a "/" or a control character that the link spelled as an escape, so
    // SafeFileName has to run after this step, not before it.
    std::string bytes = winapi::DecodePercentEscapes(element);
    return winapi::IsValidUtf8(bytes) ? bytes : core::Utf8Text(bytes);
}

// `name` cut to at most `bytes` bytes at a character boundary, not inside a
// UTF-8 sequence.
std::string CutAtCharacter(std::string name, size_t bytes) {
    if (name.size() <= bytes) return name;
    // name[cut] is the first byte to be dropped. If it continues a sequence, the cut moves back to
    // the lead byte: with a two-byte letter at 199 and 200, a limit of 200 becomes 199 and the
    // whole letter goes.
    size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    return name;
}

}  // namespace

// Clears the jobs alone; the folders, settings, column widths and the loaded mark stay.
void FetchmoorModel::Reset() {
    jobs.assign(2, DownloadJob{});
    currentJobIndex = 1;
    jobCount = 0;
}

// An index outside the jobs, the two empty elements included, is ignored. Neither jobCount nor
// currentJobIndex is adjusted here, and indexes held for later jobs are one too high afterwards.
void FetchmoorModel::RemoveJob(int32_t index) {
    if (index < 2 || index > HighestIndex()) return;
    jobs.erase(jobs.begin() + index);
}

FetchmoorModel& Fetchmoor() {
    static FetchmoorModel model;
    return model;
}

void InitFetchmoor(const std::string& folder) {
    // A copy: the caller may pass the model's own folder.
    std::string programFolder = folder;
    FetchmoorModel& m = Fetchmoor();
    // The whole model is replaced, so the program folder must be set again before
    // DefaultDownloadFolder derives a path from it.
    m = FetchmoorModel{};
    m.programFolder = programFolder;
    m.settings.downloadFolder = m.DefaultDownloadFolder();
}

std::string SafeFileName(const std::string& lastElement) {
    std::string name;
    for (char c : lastElement) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 letters intact.
        bool bad = u < 0x20 || u == 0x7F ||
                   std::string_view(":*?\"<>|/\\").find(c) != std::string_view::npos;
        name += bad ? '_' : c;
    }
    if (name.size() > MaxFileNameBytes) {
        // A long name loses the end of its base and keeps its extension
        // (unless the extension alone is most of the name).
        const SplitName split = Split(name);
        // Counts the dot as well: for "pdf" it is 4, so the base may keep 196 bytes and the name
        // ends at 200 at most. Above 100 the name is cut as a whole and the extension is not
        // spared.
        const size_t kept = split.extension.empty() ? 0 : split.extension.size() + 1;
        name = kept == 0 || kept > MaxFileNameBytes / 2
                   ? CutAtCharacter(name, MaxFileNameBytes)
                   : CutAtCharacter(split.base, MaxFileNameBytes - kept) + "." + split.extension;
    }
    if (name.empty() || name == "." || name == "..") return "download";
    return name;
}

int32_t AddDownload(const std::string& text) {
    // The test is for a leading lower-case "http", so "https" links pass too and "HTTP" ones do
    // not.
    if (text.rfind("http", 0) != 0) return 0;
    FetchmoorModel& m = Fetchmoor();
    // Indexes start at 2, so a highest index of 32767 means that 32766 jobs are held.
    if (m.HighestIndex() >= MaxJobCount + 1) return 0;
    core::PlaySoundFile(m.programFolder + "/sounds/eaten.wav", false);
    int32_t highest = m.HighestIndex();
    SplitName split = Split(SafeFileName(DecodedName(LastPathElement(text))));
    std::string name = split.With("");
    const std::string& folder = m.settings.downloadFolder;
    std::string partial = m.PartialFolder();
    if (PathTaken(folder + "/" + name)) {
        std::string next = FreeName(split, folder);
        if (Refused(name, core::Msg("has already been downloaded ", "уже загружен "),
                    core::Msg("do you want to download it again?", "загрузить его снова?"), next)) {
            return 0;
        }
        name = next;
    } else if (PathTaken(partial + "/" + name)) {
        std::string next = FreeName(split, partial);
        if (Refused(
                name, core::Msg("is already in the download list", "уже есть в списке загрузки"),
                core::Msg("do you want to proccess it again?", "обработать его снова?"), next)) {
            return 0;
        }
        name = next;
    }
    DownloadJob job;
    job.fileName = name;
    job.status = "guerring";
    job.fileLocation = text;
    job.savedAs = folder + "/" + name;
    // The partial folder lies under the program folder even when the user has chosen another
    // download folder, so the two paths need not share a parent.
    job.tmpFile = partial + "/" + name;
    m.jobs.push_back(job);
    // `highest` was taken before the append, so one more is the new job's index: 1 in an empty
    // list gives 2.
    m.currentJobIndex = highest + 1;
    return m.currentJobIndex;
}

std::string ShortFailureText(int32_t code) {
    static const char* const texts[] = {"connection lost",
                                        "user abort",
                                        "cannot create window",
                                        "cannot send data",
                                        "file not found",
                                        "cannot connect to host",
                                        "cannot create output file",
                                        "cannot connect to proxy",
                                        "request rejected by proxy",
                                        "connection rejected by proxy",
                                        "password rejected",
                                        "file not found",
                                        "timed out",
                                        "header too long",
                                        "redirect loop",
                                        "too many redirects",
                                        "longer than announced",
                                        "disk full",
                                        "file too large"};
    // The code is the position in the table, so the order of the texts must not change. Codes
    // outside it, negative ones included, are caught before the lookup.
    if (code < 0 || code >= static_cast<int32_t>(std::size(texts))) return "unknown error";
    return texts[code];
}

std::string StoppedStatus() {
    return "failed: " + ShortFailureText(FailUserAbort);
}

bool IsRunningStatus(const std::string& status) {
    return status == "guerring" || status == "connected" || status == "downloading";
}

std::string ProgressText(const DownloadJob& job) {
    char* end = nullptr;
    double size = job.fileSize.empty() ? 0 : std::strtod(job.fileSize.c_str(), &end);
    // Text that does not start with a number parses as 0 and so also falls back to the byte count,
    // which keeps the division below away from zero.
    if (job.fileSize.empty() || job.fileSize == "unknown" || size <= 0) {
        return std::to_string(job.bytesReceived);
    }
    // Under the default rounding mode 1 of 200 bytes is 0.5 and shows "0%", while 3 of 200 is 1.5
    // and shows "2%".
    double percent = std::nearbyint(static_cast<double>(job.bytesReceived) * 100.0 / size);
    return std::to_string(static_cast<int64_t>(percent)) + "%";
}

}  // namespace shelfscope
