/*
 * Settles which path a new book is written to when a file may already stand there. PathToWriteBook
 * passes a free path straight through; otherwise it asks the person and turns the answer into the
 * same path, a numbered one beside it, or "" for no book. The answer comes back through the shared
 * message box result.
 */
#include "core/BookReplace.h"

#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/winapi/FileSystem.h"

namespace core {
namespace {

enum class ReplaceAnswer { Replace, NewName, None };

ReplaceAnswer AskAboutExistingBook(const std::string& path) {
    const std::string shown = Utf8Text(ShownPath(path));
    // The result is shared by all boxes, so an earlier "yes" left in it could pass for an answer
    // to this question.
    MsgBoxResult().MsgBoxAnswer.clear();
    MsgAsk(Msg("the file\r\n" + shown +
                   "\r\nis there already: replace it, or save the new book under a name of "
                   "its own?",
               "файл\r\n" + shown +
                   "\r\nуже есть: заменить его или сохранить новую книгу под своим именем?"),
           "", Msg("replace", "заменить"), Msg("new name", "новое имя"));
    const std::string& answer = MsgBoxResult().MsgBoxAnswer;
    if (answer == "yes") return ReplaceAnswer::Replace;
    if (answer == "no") return ReplaceAnswer::NewName;
    return ReplaceAnswer::None;
}

}  // namespace

std::string FreeBookPath(const std::string& path) {
    const std::string base = FileOperation(FaPathNoExtension, path);
    const std::string extension = path.substr(base.size());
    std::string free = path;
    for (int n = 1; FileExists(free); ++n) {
        // Reached only when the candidate before n is taken: "_100" is still tried, and "" follows
        // at n = 101.
        if (n > MostNameTries) return "";
        free = base + "_" + std::to_string(n) + extension;
    }
    return free;
}

std::string PathToWriteBook(const std::string& path) {
    // A folder of the name is no book: the make reports it as it will.
    if (path.empty() || !FileExists(path) || winapi::IsDirectory(ToFsPath(path))) return path;
    switch (AskAboutExistingBook(path)) {
        case ReplaceAnswer::Replace:
            return path;
        case ReplaceAnswer::NewName:
            return FreeBookPath(path);
        case ReplaceAnswer::None:
            break;
    }
    return "";
}

}  // namespace core
