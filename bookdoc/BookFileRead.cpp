/*
 * Turns the outcome of a size-limited whole-file read, or a lack of memory, into a reason a person
 * can read. The reason goes to the one shared OwnBook().LastReadError, where a later failure
 * replaces it. A successful read does not clear it, so it counts only after a false result.
 */
#include "bookdoc/BookFileRead.h"

#include "bookdoc/BookdocMessages.h"
#include "bookdoc/OwnBookHost.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "platform/winapi/InputLimits.h"

namespace bookdoc {

bool ReadBookFile(const std::string& path, std::string& bytes) {
    std::string& why = OwnBook().LastReadError;
    switch (core::ReadWholeFileWithin(path, winapi::MaxBookFileBytes, bytes)) {
        case core::ReadOutcome::Read:
            return true;
        case core::ReadOutcome::Missing:
            why = MessageText(BookdocMsg::FileNotFound) + core::Utf8Text(core::ShownPath(path));
            return false;
        case core::ReadOutcome::TooLarge:
            why = FileTooLargeText(path, winapi::MaxBookFileBytes);
            return false;
        case core::ReadOutcome::Failed:
            why = MessageText(BookdocMsg::CannotReadFile) + core::Utf8Text(core::ShownPath(path));
            return false;
    }
    // Reached only by an outcome outside the four cases; it counts as a failure but sets no
    // reason.
    return false;
}

void LogOutOfMemory(const std::string& what) {
    core::WriteErrorLog("not enough memory: " + what);
}

void NoteOutOfMemory(const std::string& path) {
    LogOutOfMemory(path);
    OwnBook().LastReadError =
        MessageText(BookdocMsg::NotEnoughMemory) + core::Utf8Text(core::ShownPath(path));
}

}  // namespace bookdoc
