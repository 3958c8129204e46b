#pragma once
// The interface language of messages and captions.
#include <string>

namespace core {

// True when messages are shown in Russian.
bool UseRussian();

// The Russian or the English text, by the interface language; both UTF-8.
inline const std::string& Msg(const std::string& english, const std::string& russian) {
    return UseRussian() ? russian : english;
}

}  // namespace core
