#pragma once
// The library's log: every message is one line handed to the caller's
// message callback (with the message number it set) or written to its file
// descriptor, or dropped when neither is set.
#include <cstdint>
#include <string>
#include <string_view>

namespace zentel {

// Receives one log line (zero-terminated UTF-16, valid during the call).
using MessageProc = void (*)(int32_t message, intptr_t wParam, const char16_t* text);

struct LogState {
    MessageProc messageProc = nullptr;  // stays across parser creations
    int32_t messageId = 0;
    int outputFd = 0;  // 0: none
    int32_t errorCount = 0;
    int32_t warningCount = 0;
    int currentLine = 0;  // line of the element being handled
};

LogState& Log();
// Reset of everything but the message callback, as creating a parser does.
void ResetLogForParser();

void LogLine(std::string_view text);
int32_t LogError(int line, std::string_view message);
int32_t LogWarning(int line, std::string_view message);

// The line of the element being handled, for the element classes' messages.
inline int CurrentLine() {
    return Log().currentLine;
}

}  // namespace zentel
