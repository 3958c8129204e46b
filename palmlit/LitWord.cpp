/*
 * Answers the word processor's LIT route: one function takes the work page's file name from the
 * shared state, the other shows a message and returns false.
 */
#include "palmlit/LitWord.h"

#include "core/AbsentTools.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "palmlit/LitState.h"

namespace palmlit {

std::string LitWordWorkPageName() {
    const std::string& page = Lit().LitWordDocPath;
    return page.empty() ? "" : core::FileOperation(core::FaFileName, page);
}

bool MakeLitFileWithWord() {
    core::MsgInfo(core::AbsentToolMessage(core::AbsentTool::LitCompiler));
    return false;
}

}  // namespace palmlit
