// Arbitrary bytes as a book's citation file (.cit), as the citations window
// takes it: loaded, a part of its text selected (the second and third bytes
// say where) and run through one of the window's text commands (the first
// byte), saved in its cleaned form, and the saved file loaded and saved
// again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "notes/CitationEditing.h"
#include "notes/Citations.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace {

const char* const Commands[] = {
    "upper case",   "lower case",   "sup",         "sub",          "justify full",
    "clear format", "justify left", "bold",        "italic",       "undo",
    "redo",         "nbsp",         "left margin", "right margin", "justify center",
};
constexpr size_t CommandCount = sizeof Commands / sizeof Commands[0];

struct Program {
    core::TempProgramFolder folder;
    core::ScriptedMsgBox box;
    Program() {
        core::InitGlobalDefinitions();
        core::SetMsgBoxHost(&box);
    }
};

Program& TheProgram() {
    static Program program;
    return program;
}

// The text between the two fractions (in 256ths) of the body's text.
void SelectPart(html::Document& doc, uint8_t from, uint8_t to) {
    if (!doc.Body()) return;
    const html::TextRange whole = html::CreateTextRange(&doc);
    const int length = whole.End() - whole.Start();
    const int a = whole.Start() + length * std::min(from, to) / 256;
    const int b = whole.Start() + length * std::max(from, to) / 256;
    html::TextRange(&doc, a, b).Select();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    Program& p = TheProgram();
    p.box.Messages.clear();
    html::Document doc;
    doc.Load(std::string(reinterpret_cast<const char*>(data) + 3, size - 3), 0);
    SelectPart(doc, data[1], data[2]);
    notes::CitationCommands commands(doc);
    const std::string key = Commands[data[0] % CommandCount];
    if (key == "clear format")
        commands.ClearFormatAtCaret();
    else
        commands.Run(key);
    commands.DocumentEmpty();
    // A new file: one that replaces another is flushed to the disk.
    const std::string path = p.folder / "book.cit";
    core::FileOperation(core::FaDeleteFiles, path);
    if (!notes::SaveCitationDocument(doc, path)) return 0;
    html::Document again;
    again.Load(core::ReadWholeFile(path), 0);
    const std::string second = p.folder / "again.cit";
    core::FileOperation(core::FaDeleteFiles, second);
    notes::SaveCitationDocument(again, second);
    return 0;
}
