/*
 * Writes a job as lines of text and reads it back. SaveJobFile collects the table into the job,
 * builds the text and writes it under a time-stamped name; ReadJobFile parses into a LoadedJob,
 * which ApplyLoadedJob then copies into the job. Fields are found by line position alone, so
 * BuildJobFileText with AddRow and ParseJobFileText with ParseRow must keep the same order, and no
 * field may bring its own line end.
 */
#include "multibook/JobFile.h"

#include <cstdio>

#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"

namespace multibook {

namespace {

// A job file is a short list of paths and names; anything near this size is
// no job file.
constexpr uint64_t MaxJobFileBytes = 64ull * 1024 * 1024;
const std::string CrLf = "\r\n";
const std::string EndMark = "<end>";

std::string SqueezeAndTrim(std::string s) {
    textlib::CollapseRepeatedSymbol(s, " ", "", true);
    return core::TrimBlanks(s);
}

// No line end may stay inside a field: a lone CR would end the line on
// reading and shift every field after it.
std::string WithoutLineEnds(const std::string& s) {
    // CR LF goes first so that the pair becomes one blank; a lone LF may stay, since SplitJobLines
    // does not end a line at it.
    std::string t = core::ReplaceText(s, CrLf, " ");
    for (char& c : t)
        if (c == '\r') c = ' ';
    return t;
}

std::string EncodeA(const std::string& s) {
    return SqueezeAndTrim(WithoutLineEnds(s));
}
std::string EncodeT(const std::string& s) {
    return core::TrimBlanks(WithoutLineEnds(s));
}
// Character 0 ends each candidate line in BookStart, but ParseJobFileText refuses a text holding
// it, so it travels as the mark: "A\0B\0" is written as "A<end>B<end>".
std::string EncodeE(const std::string& s) {
    return SqueezeAndTrim(core::ReplaceText(WithoutLineEnds(s), std::string(1, '\0'), EndMark));
}
std::string DecodeD(const std::string& s) {
    return SqueezeAndTrim(core::ReplaceText(s, EndMark, std::string(1, '\0')));
}

void AddLine(std::string& out, const std::string& line) {
    out += line + CrLf;
}

void AddRow(std::string& out, const JobRow& r) {
    for (const std::string* f :
         {&r.InputFile, &r.Author, &r.Title, &r.Genre, &r.Serie, &r.Cover, &r.Shelf, &r.OutputFile})
        AddLine(out, EncodeA(*f));
    AddLine(out, EncodeT(r.InputType));
    AddLine(out, EncodeT(r.InputKind));
    AddLine(out, EncodeE(r.BookStart));
}

// Lines end at CR LF or a lone CR; a lone LF belongs to the line.
std::vector<std::string> SplitJobLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

int CheckValue(const std::string& line) {
    const double v = core::LeadingNumber(line);
    return v == 0 || v == 1 || v == 2 ? static_cast<int>(v) : -1;
}

// The range is tested before the cast to int16_t, where a larger number would not fit; 40000 gives
// the minimum width, not the largest.
int16_t WidthValue(const std::string& line) {
    const double v = core::LeadingNumber(line);
    return v < MinColumnWidth || v > 32767 ? MinColumnWidth : static_cast<int16_t>(v);
}

JobRow ParseRow(const std::vector<std::string>& lines, size_t at) {
    // Lines past the end read as empty, so a row cut short keeps the fields it has and the rest
    // are blank.
    auto line = [&](size_t k) { return at + k < lines.size() ? lines[at + k] : std::string(); };
    JobRow r;
    std::string* text[] = {&r.InputFile, &r.Author, &r.Title, &r.Genre,
                           &r.Serie,     &r.Cover,  &r.Shelf, &r.OutputFile};
    for (size_t k = 0; k < 8; ++k) *text[k] = SqueezeAndTrim(line(k));
    r.InputType = core::TrimBlanks(line(8));
    r.InputKind = core::TrimBlanks(line(9));
    r.BookStart = DecodeD(line(10));
    return r;
}

std::string NotAJobFile() {
    return core::Msg("This is not a MultiBook job file; the job shown stays as it is:",
                     "Это не файл задания MultiBook; текущее задание не изменено:");
}

// The size test lets ParseJobFileText index the 19 header lines unchecked. At most 9 digits keeps
// std::stol from overflowing and throwing; an empty line, a sign or a letter is refused before it.
bool HeaderCount(const std::vector<std::string>& lines, long& count) {
    if (lines.size() < static_cast<size_t>(JobHeaderLines)) return false;
    const std::string first = core::TrimBlanks(lines[0]);
    if (first.empty() || first.find_first_not_of("0123456789") != std::string::npos ||
        first.size() > 9)
        return false;
    count = std::stol(first);
    return true;
}

}  // namespace

// Lines from 0: the count, texts at 1 to 4, checks at 5 to 10, widths at 11 to 18, then the rows,
// which count from 1 in JobRows.
std::string BuildJobFileText(const MultiBookJobState& job, const JobSettings& s) {
    std::string out;
    AddLine(out, std::to_string(job.JobRowCount));
    for (const std::string* t : {&s.PathOut, &s.OutFileType, &s.ShelfStyle, &s.Language})
        AddLine(out, WithoutLineEnds(*t));
    for (int c : s.Checks) AddLine(out, std::to_string(c));
    for (int16_t w : job.ColumnWidths) AddLine(out, std::to_string(w));
    for (int32_t n = 1; n <= job.JobRowCount; ++n) AddRow(out, job.JobRows[n]);
    return out;
}

bool ParseJobFileText(const std::string& text, LoadedJob& job, std::string& error) {
    const std::vector<std::string> lines = SplitJobLines(text);
    long count = 0;
    if (text.find('\0') != std::string::npos || !HeaderCount(lines, count)) {
        error = NotAJobFile();
        return false;
    }
    LoadedJob read;
    read.Settings.PathOut = lines[1];
    read.Settings.OutFileType = lines[2];
    read.Settings.ShelfStyle = lines[3];
    read.Settings.Language = lines[4];
    for (int k = 0; k < JobCheckCount; ++k) read.Settings.Checks[k] = CheckValue(lines[5 + k]);
    for (int k = 0; k < JobColumnCount; ++k) read.Widths[k] = WidthValue(lines[11 + k]);
    // Only rows the file holds: a count larger than the file is not trusted.
    for (long r = 0; r < count; ++r) {
        const size_t at = JobHeaderLines + static_cast<size_t>(r) * JobRowLines;
        if (at >= lines.size()) break;
        read.Rows.push_back(ParseRow(lines, at));
    }
    job = std::move(read);
    return true;
}

std::string JobFileName(const core::DateTime& now) {
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.Hour, now.Minute, now.Second);
    std::string name = core::ReplaceText(core::ShortDateText(), ".", "_") + "__" +
                       core::ReplaceText(time, ":", "_");
    // Runs before the folder is put in front, as it would turn the path's own backslashes and
    // colon into "_" too.
    for (char& c : name)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos ||
            static_cast<unsigned char>(c) < 32)
            c = '_';
    return core::Globals().MultiBookJobsFolder + "\\" + name + ".mbj";
}

std::string SaveJobFile(MultiBookJobState& job, const html::Document* doc,
                        const JobSettings& settings) {
    core::MakeDir(core::Globals().MultiBookFolder);
    core::MakeDir(core::Globals().MultiBookJobsFolder);
    const std::string path = JobFileName(core::Today());
    // Has to come before BuildJobFileText, which writes the rows as the job holds them; without a
    // document they go out as they are.
    if (doc) CollectJobTable(job, *doc);
    return core::WriteWholeFile(path, BuildJobFileText(job, settings)) ? path : "";
}

bool ReadJobFile(const std::string& path, LoadedJob& loaded, std::string& error) {
    std::string text;
    if (core::ReadWholeFileWithin(path, MaxJobFileBytes, text) != core::ReadOutcome::Read) {
        error = core::Msg("The MultiBook job file cannot be read:",
                          "Файл задания MultiBook не читается:") +
                "\r\n" + path;
        return false;
    }
    if (ParseJobFileText(text, loaded, error)) return true;
    error += "\r\n" + path;
    return false;
}

void ApplyLoadedJob(MultiBookJobState& job, const LoadedJob& loaded) {
    job.ColumnWidths = loaded.Widths;
    // The rows are reset and ResizeJob has to make room before the copy, which takes Rows[0] to
    // JobRows[1] and so on. The loaded Settings are not used here.
    job.JobRows.assign(2, JobRow{});
    job.LeftOut.clear();
    job.JobRowCount = static_cast<int32_t>(loaded.Rows.size());
    ResizeJob(job, job.JobRowCount);
    for (int32_t n = 1; n <= job.JobRowCount; ++n) job.JobRows[n] = loaded.Rows[n - 1];
}

void DeleteJobFiles(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) core::FileOperation(core::FaDeleteFiles, p);
}

// Takes the job files saved in that folder with it; SaveJobFile makes the folder again.
void DeleteWorkFolder() {
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().MultiBookJobsFolder);
}

}  // namespace multibook
