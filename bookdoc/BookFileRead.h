#pragma once
// Whole-file reads of the book files that come from outside (own book files,
// Rocket containers), bounded by the book-file limit, and the guard that keeps
// running out of memory inside a reader from escaping it.
#include <new>
#include <string>

namespace bookdoc {

// Reads the book file at path whole; its size is looked at before a byte is
// read. False, with `bytes` empty and the reason in OwnBook().LastReadError
// (missing, larger than the book-file limit, unreadable, not enough memory),
// when it cannot.
bool ReadBookFile(const std::string& path, std::string& bytes);

// Puts the reason in OwnBook().LastReadError and a line in the error log
// when a reader of the file at path runs out of memory.
void NoteOutOfMemory(const std::string& path);

void LogOutOfMemory(const std::string& what);

// The result of body, or `failure` when it runs out of memory, after a line
// in the error log naming `what`: a routine that promises a result returns
// one.
template <typename Result, typename Body>
Result LoggedOnOutOfMemory(const std::string& what, Result failure, Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        LogOutOfMemory(what);
        return failure;
    }
}

// The same for the readers of a book file: the reason also goes to
// OwnBook().LastReadError.
template <typename Result, typename Body>
Result OrOnOutOfMemory(const std::string& path, Result failure, Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        NoteOutOfMemory(path);
        return failure;
    }
}

}  // namespace bookdoc
