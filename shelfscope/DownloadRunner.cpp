/*
 * Runs the download jobs of the Fetchmoor model over a table of connection slots and turns each
 * connection's events into job status, row looks and sounds. A job and its connection are tied
 * only by the slot number stored in the job: StartOn writes it, the events look the job up by it,
 * and -1 unties them. Jobs begin at index 2, and the row looks run parallel to them by index. A
 * connection must not be destroyed inside its own event, so an ended one is parked in retired_ and
 * freed by the next Pump or StartOn.
 */
#include "shelfscope/DownloadRunner.h"

#include <ctime>
#include <filesystem>
#include <iterator>

#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "shelfscope/ConnectionRouter.h"
#include "shelfscope/FetchmoorSettings.h"
#include "shelfscope/FolderServices.h"

namespace shelfscope {
namespace {

namespace fs = std::filesystem;

// The shortest gap between two throttled row repaints; Show drops those that come sooner.
constexpr auto RowRefresh = std::chrono::milliseconds(100);

// Local time as a fraction of the day: 18:00:00 is 64800 / 86400 = 0.75.
double TimeOfDayNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

// Skips spaces, then reads digits up to the first other character: " 8080x" gives 8080, while "",
// "abc" and "-5" give 0. Clamping after each digit keeps the 64-bit value from overflowing however
// long the text is.
int32_t LeadingInt(const std::string& text) {
    size_t i = text.find_first_not_of(' ');
    int64_t value = 0;
    for (; i != std::string::npos && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(value);
}

// A missing or unreadable file counts as empty, so a resume offset taken from this falls back to
// 0.
int64_t FileSizeOr0(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

// The first "name(n).ext" that does not exist in the file's folder.
fs::path NextFreePath(const fs::path& taken) {
    fs::path folder = taken.parent_path();
    std::string stem = taken.stem().string();
    std::string ext = taken.extension().string();
    if (stem.empty()) {
        stem = taken.filename().string();
        ext.clear();
    }
    for (int n = 1;; ++n) {
        // "report.pdf" is tried as "report(1).pdf", then "report(2).pdf"; only the last extension
        // is split off, so "a.tar.gz" gives "a.tar(1).gz". symlink_status does not follow links,
        // so a dangling link also counts as a taken name.
        fs::path candidate = folder / (stem + "(" + std::to_string(n) + ")" + ext);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

}  // namespace

// Slot 0 gets a holder here so that a slot number is also its index in slots_; jobs are given
// slots from 1 up.
DownloadRunner::DownloadRunner(JobRows* rows) : rows_(rows) {
    slots_.push_back(
        std::make_unique<ConnectionHolder>(0, static_cast<IndexedConnectionListener*>(this)));
    playSound = [](const std::string& path) { core::PlaySoundFile(path, false); };
}

DownloadRunner::~DownloadRunner() {
    for (auto& holder : slots_) holder->Release();
}

int DownloadRunner::Pump(int timeoutMs) {
    retired_.clear();
    return router::PumpNotifications(timeoutMs);
}

// An index of 0 from AddDownload means that no job was added. AssignConnection picks its job from
// the model's currentJobIndex, not from the index shown here.
int32_t DownloadRunner::AddAndStart(const std::string& text) {
    int32_t job = AddDownload(text);
    if (job == 0) return 0;
    Show(job);
    AssignConnection();
    return job;
}

// The lowest positive number that no job holds: with 1, 2 and 4 held it is 3. Jobs without a
// connection hold -1, which never collides. This keeps slots unique among jobs, which
// FindJobByConnection relies on because it returns the first match.
int16_t DownloadRunner::GetFreeConnectionSlot() const {
    std::set<int> held;
    for (const DownloadJob& job : Fetchmoor().jobs) held.insert(job.connectionSlot);
    int16_t slot = 1;
    while (held.count(slot)) ++slot;
    return slot;
}

int32_t DownloadRunner::FindJobByConnection(int slot) const {
    const auto& jobs = Fetchmoor().jobs;
    for (size_t j = 2; j < jobs.size(); ++j) {
        if (jobs[j].connectionSlot == slot) return static_cast<int32_t>(j);
    }
    return -1;
}

// Null when the index names no job or the job's slot is out of range, such as the -1 of an idle
// job; callers test for it before use.
DataConnection* DownloadRunner::ConnectionOf(int32_t job) {
    auto& jobs = Fetchmoor().jobs;
    if (job < 2 || job >= static_cast<int32_t>(jobs.size())) return nullptr;
    int slot = jobs[static_cast<size_t>(job)].connectionSlot;
    if (slot < 1 || slot >= static_cast<int>(slots_.size())) return nullptr;
    return slots_[static_cast<size_t>(slot)]->Connection();
}

// Grows the looks on demand, so calling it first makes looks_[job] valid. Growth may move the
// elements: take a reference only after this call. The index must not be negative, as the cast
// would make it huge.
const RowLook& DownloadRunner::Look(int32_t job) {
    if (looks_.size() <= static_cast<size_t>(job)) looks_.resize(static_cast<size_t>(job) + 1);
    return looks_[static_cast<size_t>(job)];
}

void DownloadRunner::SetColour(int32_t job, RowColour colour) {
    if (job < 0) return;
    Look(job);
    looks_[static_cast<size_t>(job)].colour = colour;
}

void DownloadRunner::SetConnectionProxy(DataConnection& c) const {
    const DownloaderSettings& s = Fetchmoor().settings;
    c.SetProxyType(s.proxyType);
    c.SetProxyHostname(s.proxyHost);
    c.SetProxyPort(LeadingInt(s.proxyPort));
    c.SetProxyUsername(s.proxyUser);
    c.SetProxyPassword(s.proxyPassword);
    // A stored user name is only of use when the proxy is offered the
    // user/password method.
    c.SetProxyAuthentication(s.proxyUser.empty() ? 0 : 2);
}

// A fresh connection in a free slot, given to the job with its start time.
DataConnection& DownloadRunner::StartOn(int32_t job) {
    retired_.clear();
    int16_t slot = GetFreeConnectionSlot();
    // Each holder is built with its own index, the slot number its events are reported under. With
    // two holders and slot 3, this adds holders 2 and 3.
    while (static_cast<int>(slots_.size()) <= slot) {
        slots_.push_back(std::make_unique<ConnectionHolder>(
            static_cast<int>(slots_.size()), static_cast<IndexedConnectionListener*>(this)));
    }
    DownloadJob& j = Fetchmoor().jobs[static_cast<size_t>(job)];
    j.startTime = TimeOfDayNow();
    j.connectionSlot = slot;
    DataConnection& c = slots_[static_cast<size_t>(slot)]->Replace();
    SetConnectionProxy(c);
    c.SetDownloadType(0);
    c.SetUseTempFile(false);
    // Resuming is off for every new start; RestartJob switches it on afterwards, so its resume
    // settings must follow this call.
    c.SetUseResume(false);
    c.SetFilename(j.tmpFile);
    c.SetAutoRedirect(true);
    c.SetSilenceLimitMs(silenceLimitMs);
    c.SetDiskMargin(diskMargin);
    std::error_code ec;
    fs::create_directories(fs::path(j.tmpFile).parent_path(), ec);
    Show(job);
    if (rows_) rows_->ConnectionStarted();
    return c;
}

void DownloadRunner::AssignConnection() {
    int32_t job = Fetchmoor().currentJobIndex;
    if (job < 2 || job > Fetchmoor().HighestIndex()) return;
    // A copy, so that the fetch holds no reference into the job list while its events may change
    // that list.
    std::string location = Fetchmoor().jobs[static_cast<size_t>(job)].fileLocation;
    StartOn(job).FetchURLString(location);
}

// An empty mode resumes from the partial file when there is one; any other text leaves resuming
// off, as StartOn set it.
void DownloadRunner::RestartJob(int32_t job, const std::string& mode) {
    if (job < 2 || job > Fetchmoor().HighestIndex()) return;
    DataConnection& c = StartOn(job);
    const DownloadJob& j = Fetchmoor().jobs[static_cast<size_t>(job)];
    std::error_code ec;
    if (fs::is_regular_file(j.tmpFile, ec) && mode.empty()) {
        // The partial file may be shorter than the count says (a crash before
        // its last write): ask only for what follows what is really there. A
        // count at the settings file's ceiling stands for the file's size.
        const int64_t size = FileSizeOr0(j.tmpFile);
        const int64_t counted = j.bytesReceived >= StoredCountCeiling ? size : j.bytesReceived;
        // The smaller of the two wins: 5000 counted but 4096 on disk resumes at 4096, and 3000
        // counted with 4096 on disk resumes at 3000.
        c.SetResumeFrom(std::min(counted, size));
        c.SetUseResume(true);
    }
    std::string location = j.fileLocation;
    c.FetchURLString(location);
}

void DownloadRunner::Restart(const std::vector<int32_t>& jobs) {
    for (int32_t job : jobs) {
        if (job < 2 || job > Fetchmoor().HighestIndex()) continue;
        DownloadJob& j = Fetchmoor().jobs[static_cast<size_t>(job)];
        if (j.status != "finished") {
            // BytesReceived fills the size only while it is empty, so clearing it lets the new
            // reply's length be taken.
            j.fileSize.clear();
            suppressMarker_ = "restart";
            // A running job is stopped first: two writers on one partial
            // file would interleave their bytes.
            if (DataConnection* running = ConnectionOf(job); running && running->IsConnected()) {
                running->Disconnect();
            }
            RestartJob(job, "");
            continue;
        }
        std::string title, yes = core::Msg("yes", "да");
        core::MyMsgBox(j.fileName + core::Msg("\r\nhas already been downloaded\r\ndo you want to "
                                              "download it again?",
                                              "\r\nуже загружен\r\nзагрузить его снова?"),
                       title, yes, "", "", 0, 0, core::Msg("no", "нет"), "", false, false, "");
        if (core::MsgBoxResult().MsgBoxAnswer == "yes") {
            j.fileSize.clear();
            RestartJob(job, "as new");
        }
    }
}

void DownloadRunner::Stop(const std::vector<int32_t>& jobs) {
    for (int32_t job : jobs) {
        DataConnection* c = ConnectionOf(job);
        if (!c || !c->IsConnected()) continue;
        // Read before Disconnect, because the failure event may already have set the job's slot to
        // -1.
        int slot = Fetchmoor().jobs[static_cast<size_t>(job)].connectionSlot;
        suppressMarker_ = "stop";
        c->Disconnect();
        Retire(slot);
        Fetchmoor().jobs[static_cast<size_t>(job)].connectionSlot = -1;
    }
}

void DownloadRunner::Delete(const std::vector<int32_t>& jobs) {
    // Descending order without duplicates: removing a job shifts the ones above it down, so for 3
    // and 5 job 5 goes first and index 3 still names the same job.
    std::set<int32_t, std::greater<>> doomed(jobs.begin(), jobs.end());
    bool removed = false;
    for (int32_t job : doomed) {
        if (job < 2 || job > Fetchmoor().HighestIndex()) continue;
        if (DataConnection* c = ConnectionOf(job); c && c->IsConnected()) {
            // Only a Disconnect raises a failure for the marker to swallow.
            int slot = Fetchmoor().jobs[static_cast<size_t>(job)].connectionSlot;
            suppressMarker_ = "delete";
            c->Disconnect();
            Retire(slot);
        }
        Fetchmoor().RemoveJob(job);
        // The looks must lose the same index to stay in step with the jobs; they may be shorter,
        // since they grow only on demand.
        if (static_cast<size_t>(job) < looks_.size()) looks_.erase(looks_.begin() + job);
        removed = true;
    }
    if (!removed) return;
    FetchmoorModel& m = Fetchmoor();
    if (m.HighestIndex() < 2) {
        m.Reset();
    } else {
        // Indexes start at 2, so a highest index of 4 means three jobs.
        m.jobCount = m.HighestIndex() - 1;
    }
}

void DownloadRunner::CloseAll() {
    // Set before the disconnects, so that the failures they raise play no sound.
    closing_ = true;
    slots_[0]->Release();
    FetchmoorModel& m = Fetchmoor();
    for (int32_t job = 2; job <= m.HighestIndex(); ++job) {
        DataConnection* c = ConnectionOf(job);
        if (c && c->IsConnected()) {
            int slot = m.jobs[static_cast<size_t>(job)].connectionSlot;
            c->Disconnect();
            Retire(slot);
        }
    }
    m.jobCount = m.HighestIndex() - 1;
    // Saved last, so that the stored jobs reflect what the disconnects changed.
    SaveDownloaderSettings();
}

void DownloadRunner::Retire(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    // Moves ownership out of the holder without destroying the connection, which may still be
    // delivering the event that led here. A second call for the same slot finds nothing to take
    // and does nothing.
    if (auto c = slots_[static_cast<size_t>(slot)]->Take()) retired_.push_back(std::move(c));
}

void DownloadRunner::Show(int32_t job, bool now) {
    auto clock = std::chrono::steady_clock::now();
    // One timestamp serves all rows, so a repaint of one job can hold back another's progress. A
    // dropped repaint is not queued; the job already holds the new values for the next one.
    if (!now && clock - lastShown_ < RowRefresh) return;
    lastShown_ = clock;
    if (rows_) rows_->RowChanged(job);
}

void DownloadRunner::Sound(const char* leaf) {
    if (!closing_ && playSound) playSound(Fetchmoor().programFolder + "/sounds/" + leaf);
}

// --- the connections' events ---------------------------------------------------

void DownloadRunner::Connected(int slot, int32_t) {
    if (suppressMarker_ == "stop") {
        suppressMarker_.clear();
        return;
    }
    int32_t job = FindJobByConnection(slot);
    if (job < 0) return;
    Fetchmoor().jobs[static_cast<size_t>(job)].status = "connected";
    Look(job);
    looks_[static_cast<size_t>(job)].colour = RowColour::Active;
    Show(job);
}

void DownloadRunner::BytesReceived(int slot, int64_t received, int32_t) {
    int32_t job = FindJobByConnection(slot);
    if (job < 0) return;
    DownloadJob& j = Fetchmoor().jobs[static_cast<size_t>(job)];
    Look(job);
    RowLook& look = looks_[static_cast<size_t>(job)];
    // Runs once per start. A length below 1 is stored as "unknown", which is not empty and so is
    // not looked up again.
    if (j.fileSize.empty()) {
        DataConnection* c = slots_[static_cast<size_t>(slot)]->Connection();
        int64_t length = c ? c->DownloadLength() : -1;
        j.fileSize = length < 1 ? "unknown" : std::to_string(length);
        look.sizeCell = j.fileSize;
    }
    // This count is what RestartJob later compares with the partial file to choose the resume
    // offset.
    j.bytesReceived = received;
    look.progress = ProgressText(j);
    j.status = "downloading";
    Show(job, false);
}

// The event of a completed download. The status is set to finished before FinishFile, which may
// still replace it with a failure when the file cannot be moved.
void DownloadRunner::Disconnected(int slot, int32_t) {
    int32_t job = FindJobByConnection(slot);
    if (job < 0) return;
    Retire(slot);
    DownloadJob& j = Fetchmoor().jobs[static_cast<size_t>(job)];
    j.status = "finished";
    j.connectionSlot = -1;
    Sound("FileDownloaded.wav");
    FinishFile(job);
    Show(job);
}

// Moves the partial file into the download folder: the folder is made when
// it is missing and a name already there gives "name(1)"; a file that still
// cannot be moved fails the job instead of hiding in the partial folder.
void DownloadRunner::FinishFile(int32_t job) {
    DownloadJob& j = Fetchmoor().jobs[static_cast<size_t>(job)];
    RowLook& look = looks_[static_cast<size_t>(job)];
    fs::path target = j.savedAs;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // With "book.pdf" taken the file becomes "book(1).pdf", and savedAs keeps that name;
    // downloading the job again while that file exists then gives "book(1)(1).pdf".
    if (fs::exists(fs::symlink_status(target, ec))) target = NextFreePath(target);
    if (ShelfFileOperation(3, j.tmpFile, target.string()) != "ok") {
        j.status = "failed: " + ShortFailureText(FailCreateFile);
        look.colour = RowColour::Failed;
        return;
    }
    j.savedAs = target.string();
    j.fileName = target.filename().string();
    look.colour = RowColour::Finished;
}

// A body the server cannot be trusted with (longer than it said, past the
// free disk or past what a file may hold) is not kept for a resume, and an
// empty partial file is no use to anyone.
void DownloadRunner::DropPartialFile(int32_t job, int32_t code) {
    DownloadJob& j = Fetchmoor().jobs[static_cast<size_t>(job)];
    const bool untrusted =
        code == FailLongerThanAnnounced || code == FailDiskFull || code == FailFileTooLarge;
    std::error_code ec;
    if (!fs::is_regular_file(j.tmpFile, ec)) return;
    // After any other failure, a partial file with bytes in it stays, along with its count, for a
    // later resume.
    if (!untrusted && fs::file_size(j.tmpFile, ec) != 0) return;
    fs::remove(j.tmpFile, ec);
    // The count must go with the file, or the job would claim bytes that no longer exist.
    j.bytesReceived = 0;
}

void DownloadRunner::DownloadFailed(int slot, int32_t code, int32_t) {
    // Delete retires the connection and removes the job itself, so this failure must not touch the
    // row, the partial file or the sound. Clearing the marker limits it to one event.
    if (suppressMarker_ == "delete") {
        suppressMarker_.clear();
        return;
    }
    int32_t job = FindJobByConnection(slot);
    if (job < 0) return;
    Retire(slot);
    DownloadJob& j = Fetchmoor().jobs[static_cast<size_t>(job)];
    j.status = "failed: " + ShortFailureText(code);
    // Frees the slot for the next start and makes any later event from it find no job.
    j.connectionSlot = -1;
    DropPartialFile(job, code);
    Look(job);
    looks_[static_cast<size_t>(job)].colour = RowColour::Failed;
    Show(job);
    Sound("DownloadError.wav");
}

}  // namespace shelfscope
