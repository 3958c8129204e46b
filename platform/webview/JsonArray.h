#pragma once
// The messages of the view's script are JSON arrays of strings and numbers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace webview {

// Items as UTF-8 texts (numbers as their text); nullopt for anything else.
std::optional<std::vector<std::string>> ParseJsonArray(std::string_view json);
// A JSON string literal of a UTF-8 text.
void AppendJsonString(std::string& out, std::string_view utf8);

}  // namespace webview
