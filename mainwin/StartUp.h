#pragma once
// The start-up's choice of the first book: the file named on the command
// line, the blank page for a further instance, the first-run sample book, the
// last book or the blank page.
#include <string>

#include "core/BookOpening.h"

namespace mainwin {

// The file named by the command line: a text beginning with a double quote
// loses its first and last character; then a leading "-r " (any case) is cut.
// "" for an empty command line.
std::string FileFromCommandLine(const std::string& commandLine);

enum class FirstBookKind { CommandLine, BlankPage, SampleBook, LastBook };

struct FirstBookChoice {
    FirstBookKind Kind = FirstBookKind::BlankPage;
    // The opening Show_book gets: the file and its road.
    core::BookOpening Opening;
    std::string Message;  // shown before the opening ("" for none), UTF-8
    std::string Caption;  // the window caption to set first ("" keeps it)
};

// Decides the first book and the road of its opening (the command-line
// branch also prepares the current-book values of a new file).
// `secondInstance` is cleared as the start-up does.
FirstBookChoice ChooseFirstBook(const std::string& commandLine, bool& secondInstance);

}  // namespace mainwin
