#pragma once
// Tomeaudit's start: a running instance is closed first (it saves its
// settings), then this instance listens in its place, writes the browser's
// script page when it is missing and shows the search window with the word
// of its command line.
#include <string>
#include <vector>

namespace tomeaudit {

// The command line's arguments after the program's own path.
void StartTomeaudit(const std::vector<std::string>& arguments);
// Stops answering other instances (the tests' end of a run).
void StopListening();

}  // namespace tomeaudit
