/*
 * Turns the document named by CurrentFile, or the HTML in the pane, into text for the pane.
 * DocToText sorts by extension and then by detected kind: plain text is converted directly, rtf
 * goes to RtfToText, and the rest is read straight from its bytes, with the office suite started
 * only when that fails. The document routes meet in the shared ConvertedText: conversion to
 * Windows-1251 fills it, MakeReplacements edits it, and ShowConvertedText copies it to the pane.
 * That order matters, because the replacements look for Windows-1251 codes and a later edit of
 * ConvertedText would not reach the pane.
 */
#include "formshifter/DocToText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "formshifter/CyrillicCharsets.h"
#include "formshifter/FormshifterMessages.h"
#include "formshifter/RenameSubs.h"
#include "formshifter/ShifterState.h"
#include "platform/office/OfficeSuite.h"
#include "textlib/RtfOutsideContent.h"

namespace formshifter {

const char* const DocFailedMessage =
    "cannot perform doc-txt transformation\r\n\r\ncheck if the file is a correct MS Word "
    "file\r\ncheck your MS Word installation";

namespace {

constexpr size_t DocMarkAt = 512, DocLengthAt = 564, DocTextAt = 1280;
constexpr int32_t DocCp1251 = 1251;

void CleanDocBytes(std::string& text) {
    for (const char* breaker : {"\x01", "\x0B", "\x0C"}) core::ReplaceAll(text, breaker, "\r\n ");
    std::erase(text, '\x1F');
    core::ReplaceAll(text, "\r", "\r\n");
    // By now 0x0B, 0x0C and 0x1F are gone, so of the control bytes below 32 just tab, LF and CR
    // survive this loop.
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 8 || (b >= 14 && b <= 30)) c = ' ';
    }
}

// Works on single Windows-1251 bytes, so it must follow the conversion: the no-break space becomes
// a blank, 0x96 and 0xAC become hyphens, soft hyphens vanish, and the letter Yo becomes Ye in both
// cases.
void MakeReplacements(std::string& text) {
    std::replace(text.begin(), text.end(), '\xA0', ' ');
    std::replace(text.begin(), text.end(), '\x96', '-');
    std::replace(text.begin(), text.end(), '\xAC', '-');
    std::erase(text, '\xAD');
    core::ReplaceAll(text, "==", "-");
    std::replace(text.begin(), text.end(), '\xA8', '\xC5');
    std::replace(text.begin(), text.end(), '\xB8', '\xE5');
}

void ShowConverted() {
    Shifter().Title = Shifter().CurrentFile;
    ShowConvertedText();
}

// The text of a document that the office suite saves as Windows-1251 text;
// false when the suite is missing or wrote nothing.
bool OfficeText(const std::string& path, std::string& text) {
    const std::string work = core::JoinPath(core::Core().ProgramFolder, "tmp0.txt");
    // A result left by an earlier run must go first: the existence of this file is what later
    // tells success from failure.
    core::DeleteFiles(work);
    auto app = office::CreateApplication(core::ToFsPath(core::Core().ProgramFolder));
    if (!app) return false;
    ShowStatus(Msg(MsgId::DocOpening));
    // A rich-text document reaches the suite without the fields that would
    // include files of other places into its text, as a copy: the person's
    // file stays as it is.
    const std::string ready = core::JoinPath(core::Core().ProgramFolder, "tmp0.rtf");
    bool copied = false;
    if (core::ReadFileStart(path, 5) == "{\\rtf") {
        std::string rtf = core::ReadWholeFile(path);
        textlib::RemoveOutsideFields(rtf);
        textlib::RemovePageDescriptionPictures(rtf);
        copied = core::WriteWholeFile(ready, rtf);
    }
    const bool opened = app->Open(core::ToFsPath(copied ? ready : path));
    ShowStatus(Msg(MsgId::DocExtracting));
    if (opened) {
        app->SetSaveEncoding(DocCp1251);
        app->SaveAs(core::ToFsPath(work), office::FormatText);
    }
    // Reached after a failed Open too, so the application that was started is also closed and quit
    // in that case.
    app->Close();
    app->Quit();
    text = core::ReadWholeFile(work);
    // Existence is asked before the file is deleted, and apart from its text, so a document that
    // yields an empty file still counts as made.
    const bool made = core::FileExists(work);
    core::DeleteFiles(work);
    if (copied) core::DeleteFiles(ready);
    return made;
}

// Text of a document converted and shown, with the notes of its kind.
void ShowDocumentText(std::string text, bool dropSlashes, const std::string& finalNote) {
    DetectAndConvertText(text);
    ShowStatus(Msg(MsgId::DocReplacements));
    // Edits ConvertedText before ShowConverted copies it to the pane; the final note comes last
    // because ShowConverted sets the code-page note itself.
    MakeReplacements(Shifter().ConvertedText);
    if (dropSlashes) std::erase(Shifter().ConvertedText, '/');
    ShowConverted();
    ShowStatus(finalNote);
}

}  // namespace

std::string CharsetNote(const std::string& found) {
    return found == "Win1251" ? "Win1251" : "converted from " + found + " to Win1251";
}

void ShowConvertedText() {
    ShifterState& state = Shifter();
    state.Outcome = "Done";
    state.PaneText = state.ConvertedText;
    ShowStatus(CharsetNote(state.SourceCharset));
}

bool QuickDocToText(const std::string& path, std::string& text) {
    const std::string head = core::ReadFileStart(path, static_cast<int32_t>(DocTextAt));
    // The length field takes bytes 564 to 567, so at least 568 bytes are needed before it can be
    // copied. The cast matters where char is signed: 0xDC would otherwise compare as a negative
    // number.
    if (head.size() < DocLengthAt + 4 || static_cast<unsigned char>(head[DocMarkAt]) != 0xDC)
        return false;
    int32_t length = 0;
    std::memcpy(&length, head.data() + DocLengthAt, 4);
    ShowStatus(Msg(MsgId::DocConverting));
    const std::string whole = core::ReadWholeFile(path);
    // The size is compared with 1280 before the subtraction, which is unsigned and would wrap for
    // a shorter file. A file of 2000 bytes, for example, may state a length of at most 720.
    if (length < 0 || whole.size() < DocTextAt || size_t(length) > whole.size() - DocTextAt)
        return false;
    text = whole.substr(DocTextAt, static_cast<size_t>(length));
    ShowStatus(Msg(MsgId::ReplacingBadSymbols));
    CleanDocBytes(text);
    return true;
}

void DocToText() {
    const std::string& file = Shifter().CurrentFile;
    const std::string ext = core::LowerAscii(core::FileOperation(core::FaExtension, file));
    if (ext != "doc" && ext != "rtf") return;
    const std::string kind = DetectFileKind(file);
    // The detected kind outranks the extension, so a file named .doc that holds rtf takes the rtf
    // route.
    if (kind == "rtf") return RtfToText();
    if (kind == "txt") {
        DetectAndConvertFile(file);
        ShowStatus(Msg(MsgId::DocReplacements));
        MakeReplacements(Shifter().ConvertedText);
        ShowConverted();
        return ShowStatus(Msg(MsgId::TextFile));
    }
    std::string text;
    if (!QuickDocToText(file, text)) {
        ShowStatus(Msg(MsgId::DocWait));
        if (!OfficeText(file, text)) {
            core::MsgInfo(DocFailedMessage);
            return ShowStatus(Msg(MsgId::WordText));
        }
    }
    ShowDocumentText(text, false, Msg(MsgId::WordText));
}

void RtfToText() {
    ShowStatus(Msg(MsgId::RtfConverting));
    const std::string& file = Shifter().CurrentFile;
    std::string text;
    // The suite is started only for detected rtf. If the kind differs or the suite fails, the
    // file's own bytes are shown through the same conversion, without the failure message
    // DocToText gives.
    if (DetectFileKind(file) != "rtf" || !OfficeText(file, text)) text = core::ReadWholeFile(file);
    ShowDocumentText(text, true, "text of rtf document");
}

void PaneHtmlToText() {
    ShifterState& state = Shifter();
    // ConvertedText is the working copy and ends up equal to the pane; SourceCharset is not
    // touched here.
    state.ConvertedText = state.PaneText;
    HtmlToText(state.ConvertedText);
    state.PaneText = state.ConvertedText;
    ShowStatus(Msg(MsgId::HtmlText));
}

}  // namespace formshifter
