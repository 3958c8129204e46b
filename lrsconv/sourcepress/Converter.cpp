#include "lrsconv/sourcepress/Converter.h"

#include <string.h>

#include <filesystem>

#include "lrsconv/lrfcommon/LrsSource.h"
#include "lrsconv/sourcepress/Builders.h"
#include "lrsconv/sourcepress/Common.h"
#include "lrsconv/sourcepress/LrfOutput.h"
#include "lrsconv/sourcepress/Numbering.h"
#include "lrsconv/sourcepress/Patterns.h"
#include "lrsconv/sourcepress/Sections.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/MappedInput.h"

namespace sourcepress {

std::string ReadLrsSource(const std::string& path, bool* byteText) {
    // Read in place: only the converted text takes fresh memory.
    winapi::MappedInput file;
    std::string message;
    if (!file.Open(path, winapi::MaxBookSourceBytes, message)) return {};
    if (lrfcommon::IsByteTextSource(file.Bytes())) {
        if (byteText) *byteText = true;
        return {};
    }
    return winapi::Utf16LeToUtf8(file.Bytes());
}

namespace {

// The last occurrence of an end tag (ASCII letters in any case), or npos.
size_t LastEndTag(std::string_view source, size_t from, const std::string& endTag) {
    size_t end = source.size();
    while (end >= from + endTag.size()) {
        const void* found = memrchr(source.data() + from, '<', end - from);
        if (!found) break;
        size_t at = static_cast<size_t>(static_cast<const char*>(found) - source.data());
        if (at + endTag.size() <= source.size() &&
            winapi::EqualsNoCaseAscii(source.substr(at, endTag.size()), endTag))
            return at;
        end = at;
    }
    return std::string_view::npos;
}

// The first start tag "<Name>" (letters in any case), or with attributes
// "<Name[^>]*>": its offset and length, or npos.
std::pair<size_t, size_t> FirstStartTag(std::string_view source, std::string_view name,
                                        bool attributes) {
    for (size_t at = source.find('<'); at != std::string_view::npos;
         at = source.find('<', at + 1)) {
        size_t after = at + 1 + name.size();
        if (after > source.size() ||
            !winapi::EqualsNoCaseAscii(source.substr(at + 1, name.size()), name))
            continue;
        size_t close = attributes ? source.find('>', after) : after;
        if (close < source.size() && source[close] == '>') return {at, close + 1 - at};
        if (attributes) break;  // no ">" further on: no start tag at all
    }
    return {std::string_view::npos, 0};
}

// A section from its first start tag to its last end tag, as the greedy
// pattern "<Name>(.*)</Name>" takes it, found by two plain searches so that a
// large section costs one pass. With `whole` the tags are part of the text
// (and the start tag may carry attributes).
bool SectionText(const std::string& source, const char* name, bool whole, std::string_view& text) {
    auto [start, length] = FirstStartTag(source, name, whole);
    if (start == std::string_view::npos) return false;
    std::string endTag = std::string("</") + winapi::LowerAscii(name) + ">";
    size_t from = start + length;
    size_t at = LastEndTag(source, from, endTag);
    if (at == std::string_view::npos) return false;
    if (whole)
        text = std::string_view(source).substr(start, at + endTag.size() - start);
    else
        text = std::string_view(source).substr(from, at - from);
    return true;
}

bool SectionText(const std::string& source, const char* name, std::string_view& text) {
    return SectionText(source, name, false, text);
}

// The section runs from the first Info start tag to the last end tag: it is
// one element only when the first one stays open until that last end tag.
bool SingleInfoRoot(std::string_view info) {
    std::string lower = winapi::LowerAscii(info);
    auto nameEnds = [&](size_t at) {
        return at >= lower.size() ||
               std::string_view(" \t\r\n/>").find(lower[at]) != std::string_view::npos;
    };
    // A start tag such as <Information> also opens the section: no check then.
    if (lower.compare(0, 5, "<info") != 0 || !nameEnds(5)) return true;
    int depth = 0;
    for (size_t at = lower.find('<'); at != std::string::npos; at = lower.find('<', at + 1)) {
        bool end = lower.compare(at, 6, "</info") == 0 && nameEnds(at + 6);
        bool start = lower.compare(at, 5, "<info") == 0 && nameEnds(at + 5);
        if (start) {
            size_t close = lower.find('>', at);
            if (close != std::string::npos && lower[close - 1] == '/') {
                if (depth == 0) return false;  // a whole Info element of its own
                continue;
            }
            ++depth;
        } else if (end) {
            if (--depth == 0) return lower.find('<', at + 1) == std::string::npos;
        }
    }
    return depth == 0;
}

// The sections and objects of the source, steps 1 to 5: the header made.
LrfHeader BuildSections(const std::string& source, uint32_t& pageTreeId) {
    std::string_view style;
    if (!SectionText(source, "Style", style)) FatalError(Text(Msg::NoStyleSection));
    State().StyleText = std::string(style);

    Print(Text(Msg::CalculatingObjects));
    uint32_t next = NumberObjects(source);
    uint32_t tocId = next + 1;
    pageTreeId = next + 2;
    State().NextId = pageTreeId;
    Print(Format(Msg::TocObjectId, {std::to_string(tocId)}));
    Print(Format(Msg::PageTreeObjectId, {std::to_string(pageTreeId)}));

    std::string_view info;
    if (!SectionText(source, "Info", true, info)) FatalError(Text(Msg::NoInfoSection));
    if (!SingleInfoRoot(info)) FatalError(Text(Msg::InfoTwoRoots));

    Print(Text(Msg::Step2));
    std::string_view objects;
    if (!SectionText(source, "Objects", objects)) FatalError(Text(Msg::NoObjectsSection));
    ParseObjects(objects);

    Print(Text(Msg::Step3));
    MakeBookAttributes(State().StyleText, pageTreeId);
    ParseStyles(State().StyleText);

    Print(Text(Msg::Step4));
    std::string_view toc;
    if (!SectionText(source, "TOC", toc)) FatalError(Text(Msg::NoTocSection));
    MakeToc(tocId, toc);

    Print(Text(Msg::Step5));
    LrfHeader header = PrepareHeader();
    MakeDocInfo(info, header, State().StyleText);
    return header;
}

// The book's bytes from the source text (UTF-8); every failure ends the run.
std::string BuildBook(const std::string& source) {
    State().Source = source;
    uint32_t pageTreeId = 0;
    LrfHeader header = BuildSections(source, pageTreeId);
    std::string_view main;
    if (!SectionText(source, "Main", main)) FatalError(Text(Msg::NoMainSection));

    Print(Text(Msg::Step6));
    MakePages(main, pageTreeId);

    CheckReferences();
    Print(Text(Msg::Step7));
    Print(Text(Msg::FinalStep));
    return AssembleLrfFile(header);
}

void StartRun(const std::filesystem::path& sourceFolder) {
    ResetState();
    State().SourceFolder = std::filesystem::absolute(sourceFolder);
    Print(Text(Msg::Step1));
}

void Convert(const std::string& inputPath, const std::string& outputPath) {
    StartRun(std::filesystem::absolute(std::filesystem::path(inputPath)).parent_path());
    // Refused before a byte is read, so that a huge file costs nothing.
    winapi::InputSizeCheck size = winapi::CheckInputSize(inputPath, winapi::MaxBookSourceBytes);
    if (size.TooLarge) FatalError(Format(Msg::SourceTooLarge, {size.Message}));
    bool byteText = false;
    std::string source = ReadLrsSource(inputPath, &byteText);
    if (source.empty()) FatalError(Text(byteText ? Msg::SourceNotUtf16 : Msg::SourceUnreadable));
    WriteLrfBytes(BuildBook(source), outputPath);
    Print(Text(Msg::Completed));
}

// Runs a conversion step and turns its failure into the exit code.
template <typename Step>
int RunGuarded(std::ostream& out, Step step) {
    State().Out = &out;
    int code = 0;
    try {
        step();
    } catch (const FatalErrorSignal& e) {
        out << "\n" << e.Message;
        code = 1;
    } catch (const std::exception& e) {
        // A pattern that the engine gives up on, or memory running out.
        out << "\nERROR: " << e.what();
        code = 1;
    }
    out.flush();
    ResetState();
    State().Out = nullptr;
    return code;
}

}  // namespace

int ConvertLrsBytes(std::string_view lrsBytes, const std::filesystem::path& sourceFolder,
                    std::string& lrf, std::ostream& out) {
    lrf.clear();
    int code = RunGuarded(out, [&] {
        StartRun(sourceFolder);
        if (lrsBytes.size() > winapi::MaxBookSourceBytes)
            FatalError(Format(Msg::SourceTooLarge, {std::to_string(lrsBytes.size())}));
        if (lrfcommon::IsByteTextSource(lrsBytes)) FatalError(Text(Msg::SourceNotUtf16));
        std::string source = winapi::Utf16LeToUtf8(lrsBytes);
        if (source.empty()) FatalError(Text(Msg::SourceUnreadable));
        lrf = BuildBook(source);
        Print(Text(Msg::Completed));
    });
    if (code != 0) lrf.clear();
    return code;
}

int ConvertLrsToLrf(const std::string& inputPath, const std::string& outputPath,
                    std::ostream& out) {
    return RunGuarded(out, [&] { Convert(inputPath, outputPath); });
}

int RunSourcepress(const std::vector<std::string>& args, std::ostream& out) {
    out << Text(Msg::Banner);
    if (args.size() != 2) {
        out << Text(Msg::Usage);
        out.flush();
        return 1;
    }
    return ConvertLrsToLrf(args[0], args[1], out);
}

}  // namespace sourcepress
