/*
 * Routes each message to one outlet and counts errors and warnings in a single shared LogState.
 * LogError and LogWarning format the text, pass it to LogLine and then raise their counter, so a
 * dropped message still counts.
 */
#include "zentel/Log.h"

#include <unistd.h>

#include "zentel/Text.h"

namespace zentel {

LogState& Log() {
    static LogState state;
    return state;
}

void ResetLogForParser() {
    LogState& s = Log();
    s.messageId = 0;
    s.outputFd = 0;
    s.errorCount = 0;
    s.warningCount = 0;
    s.currentLine = 0;
}

void LogLine(std::string_view text) {
    LogState& s = Log();
    if (s.messageProc) {
        // An installed callback shuts out the descriptor: with message number 0 the line is
        // dropped, not written elsewhere.
        if (s.messageId != 0) {
            std::u16string wide = ToUtf16(text);
            s.messageProc(s.messageId, 0, wide.c_str());
        }
        return;
    }
    if (s.outputFd > 0) {
        std::string line(text);
        line += "\r\n";
        size_t done = 0;
        // write may take just part of a line, so the loop resumes at done.
        while (done < line.size()) {
            ssize_t n = ::write(s.outputFd, line.data() + done, line.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
    }
}

namespace {
std::string WithLine(std::string text, int line) {
    if (line != 0) text += " [line: " + std::to_string(line) + "]";
    return text;
}
}  // namespace

int32_t LogError(int line, std::string_view message) {
    LogLine(WithLine("[Error ] " + std::string(message), line));
    return ++Log().errorCount;
}

int32_t LogWarning(int line, std::string_view message) {
    LogLine(WithLine("[Warning ] " + std::string(message), line));
    return ++Log().warningCount;
}

}  // namespace zentel
