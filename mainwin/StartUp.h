#pragma once
// The start-up's choice of the first book: the file named on the command
// line, the blank page for a further instance, the first-run sample book, the
// last book or the blank page.
#include <string>

namespace mainwin {

// The file named by the command line: a text beginning with a double quote
// loses its first and last character; then a leading "-r " (any case) is cut.
// "" for an empty command line.
std::string FileFromCommandLine(const std::string& commandLine);

enum class FirstBookKind { CommandLine, BlankPage, SampleBook, LastBook };

struct FirstBookChoice {
    FirstBookKind Kind = FirstBookKind::BlankPage;
    std::string Path;     // the file Show_book gets
    std::string Message;  // shown before the opening ("" for none), UTF-8
    std::string Caption;  // the window caption to set first ("" keeps it)
};

// Decides the first book and sets the load-mode flags of core::Form1() for it
// (the command-line branch also prepares the current-book values of a new file).
// `secondInstance` is cleared as the start-up does.
FirstBookChoice ChooseFirstBook(const std::string& commandLine, bool& secondInstance);

}  // namespace mainwin
