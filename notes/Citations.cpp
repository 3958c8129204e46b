/*
 * Finds or creates the open book's citation file, builds the HTML texts that go into it and turns
 * the edited document back into a file. OpenBookCitationFile settles the path and records it in
 * the one CitationState, and WriteCitationHeaderFile then works on that record and gives up when
 * it is empty. On saving, the serialised document passes through CleanCitationText and then
 * SavedCitationText, so the old frame is gone before a new one is put round the text.
 */
#include "notes/Citations.h"

#include <filesystem>

#include "bookdoc/BookPages.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "textlib/BookLanguage.h"

namespace notes {
namespace {

constexpr const char* CitCrLf = "\r\n";
constexpr const char* CitExtension = ".cit";
// The empty reading-position anchor that text copied from the book carries.
constexpr const char* TempPositionAnchor = "<A id=()*^^^%^*></A>";

// Frame tags taken out of the serialised document, in this order.
const char* const FramePatterns[] = {"<!DOCTYPE[^>]*>", "<head>[^*]*</head>", "<PAGEWALKER[^>]*>",
                                     "<HTML[^>]*>",     "</HTML[^>]*>",       "<BODY[^>]*>"};

std::string MetaTagFor(const std::string& charset) {
    return "<meta content=\"text/html; charset=" + charset + "\" http-equiv=\"Content-Type\">";
}

void RemoveNoCase(std::string& text, const char* plain) {
    text = core::ReplaceText(text, plain, "", 1);
}

void RemoveMatches(std::string& text, const char* pattern) {
    text = core::RegExpReplace(text, pattern, "", false);
}

std::string CitationFileIn(const std::string& folder, const std::string& name) {
    return core::JoinPath(folder, name + CitExtension);
}

}  // namespace

// The function-local static is built on the first call and shared by the whole program. Callers
// get a reference and change it in place.
CitationState& Citations() {
    static CitationState state;
    return state;
}

void ResetCitations() {
    Citations() = {};
}

std::string CitationFolder() {
    return core::JoinPath(core::Core().ProgramFolder, "Citations");
}

std::string BlankCitationTemplatePath() {
    return core::JoinPath(core::Core().ProgramFolder, "FoliocrafterCitationsBlank.cit");
}

std::string BookCitationPath() {
    const core::BookSession& s = core::Session();
    if (s.BookName.empty()) return "";
    return CitationFileIn(s.LoadedFolder, s.BookName);
}

// Only closing tags are added here, so the header made by MakeHtmlBodyHeader has to open HTML and
// BODY.
std::string BlankCitationTemplate() {
    const std::string head =
        bookdoc::MakeHtmlBodyHeader("#FFFFFF", "#000000", "small", "Times New Roman", false,
                                    "normal", "245px", "normal", false, "");
    return head + "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>" + CitCrLf + "</BODY></HTML>";
}

bool WriteBlankCitationTemplate(const std::string& path) {
    return core::WriteWholeFile(path, BlankCitationTemplate());
}

CitedBook CurrentCitedBook() {
    const core::BookSession& s = core::Session();
    return {s.BookName, s.InputPath, s.InputCreated, s.InputLength};
}

// One non-zero field is enough to bring the time in: 00:00:07 is written with its time, 00:00:00
// gives the date alone.
std::string CitationDateTimeText(const core::DateTime& t) {
    const bool withTime = t.Hour != 0 || t.Minute != 0 || t.Second != 0;
    return core::FormatDateTime(t, core::Clock().ShortDatePattern + (withTime ? " %H:%M:%S" : ""));
}

std::string CitationHeadLine(const CitedBook& book) {
    return std::string("<DIV align=center><B><FONT color=#FF0000>CITATIONS</FONT></B></DIV>") +
           "<DIV><B>Book Name: " + book.Name + "</B><DIV>" +
           "<DIV><B>Book File: <FONT color=#0000FF>" + core::ShownPath(book.SourcePath) +
           "</FONT></B><DIV>" + "<DIV>&nbsp;&nbsp;<B>created: </B>" +
           CitationDateTimeText(book.Created) + "<DIV>" + "<DIV>&nbsp;&nbsp;<B>length: </B>" +
           std::to_string(book.Size) + "<DIV>";
}

std::string CitationHeadFileText(const std::string& headLine) {
    return std::string("<HTML><BODY>") + CitCrLf + textlib::MakeCharsetMetaTag(false) + CitCrLf +
           headLine + CitCrLf + "</BODY></HTML>";
}

// SavedCitationText adds a fresh frame on each save, so any frame tag left here would pile up from
// one save to the next.
std::string CleanCitationText(std::string text) {
    // The anchor contains parentheses, asterisks and carets, so it is removed as plain text; in a
    // pattern those characters would act as operators.
    RemoveNoCase(text, TempPositionAnchor);
    for (const char* pattern : FramePatterns) RemoveMatches(text, pattern);
    RemoveNoCase(text, "</BODY>");
    RemoveMatches(text, "<meta[^>]*>");
    RemoveMatches(text, "<BASEFONT[^>]*>");
    RemoveNoCase(text, "</BASEFONT>");
    return text;
}

std::string SavedCitationText(const std::string& charset, const std::string& backColor,
                              const std::string& textColor, const std::string& cleaned) {
    // The charset has to be named because the text is written as bytes, and a reader needs the tag
    // to decode them.
    const std::string name = charset.empty() ? std::string("windows-1251") : charset;
    return std::string("<HTML>") + CitCrLf + MetaTagFor(name) + CitCrLf +
           "<BODY bgColor=" + backColor + ">" + CitCrLf + "<BODY TEXT=" + textColor + ">" +
           CitCrLf + cleaned + CitCrLf + "</BODY></HTML>";
}

// File and name are set together, so the caption name always belongs to the current path.
void SetCurrentCitationFile(const std::string& path) {
    Citations().CurrentFile = path;
    Citations().CurrentName = core::FileOperation(core::FaFileNameNoExtension, path);
}

namespace {

// A copy of the book's citation file kept in one of the citation folders.
std::string FoundCitationCopy(const std::string& name) {
    const core::SettingsState& s = core::Settings();
    // The order is the precedence: the program's own folder, then the save folder, then the open
    // folder. The first existing file wins and the others are not looked at.
    for (const std::string& folder : {CitationFolder(), s.CitesSaveFolder, s.CitesOpenFolder}) {
        const std::string path = CitationFileIn(folder, name);
        if (core::FileExists(path)) return path;
    }
    return "";
}

}  // namespace

OpenedCitation OpenBookCitationFile() {
    // Cleared before the book is checked, so that with no book loaded the file of an earlier book
    // does not stay current.
    Citations().CurrentFile.clear();
    OpenedCitation r;
    const std::string own = BookCitationPath();
    if (own.empty()) return r;
    r.Path = own;
    // A file already beside the book is taken as it is. Copying happens only in the branches where
    // none exists, so a person's citations are not overwritten by a copy or the template.
    if (core::FileExists(own)) {
        r.Source = CitationSource::Own;
    } else if (const std::string found = FoundCitationCopy(core::Session().BookName);
               !found.empty()) {
        r.Source = CitationSource::Copied;
        core::CopyFileReported(found, own);
    } else {
        r.Source = CitationSource::Template;
        const std::string blank = BlankCitationTemplatePath();
        // The blank file is written only when it is missing, so one that already exists keeps its
        // content. HeadPending then tells the caller that the new copy still lacks the book data.
        if (!core::FileExists(blank)) WriteBlankCitationTemplate(blank);
        core::CopyFileReported(blank, own);
        r.HeadPending = true;
    }
    SetCurrentCitationFile(own);
    return r;
}

bool WriteCitationHeaderFile() {
    // This refers to CurrentFile itself, so the SetCurrentCitationFile call below assigns the
    // string to itself, which std::string allows, and works the name out again.
    const std::string& path = Citations().CurrentFile;
    if (path.empty()) return false;
    const std::string text = CitationHeadFileText(CitationHeadLine(CurrentCitedBook()));
    if (!core::WriteWholeFile(path, text)) return false;
    SetCurrentCitationFile(path);
    return true;
}

bool SaveCitationDocument(const html::Document& doc, const std::string& path) {
    const html::Element* root = doc.DocumentElement();
    const std::string serialised = root && doc.Body() ? root->OuterHtml() : "";
    // A document that gives nothing would leave the frame alone: the old
    // file stays.
    if (serialised.empty()) return false;
    // Charset and colours are read from the document because the cleaning strips the META and BODY
    // tags that carried them.
    const std::string text = SavedCitationText(doc.Charset(), doc.BgColor(), doc.FgColor(),
                                               CleanCitationText(serialised));
    return core::WriteWholeFile(path, text);
}

bool CitationNavigationRefused(const std::string& url) {
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test. It is case-sensitive, while the two find tests below match anywhere in the address.
    auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    return url.empty() || startsWith("http:///") || startsWith("ftp:///") ||
           url.find("::{") != std::string::npos || startsWith("res://") ||
           url.find("about:blank") != std::string::npos || startsWith("\\\\");
}

std::string CitationSaveAsTarget(const std::string& chosen) {
    const std::string folder = core::FileOperation(core::FaFolderPart, chosen);
    const std::string name = core::FileOperation(core::FaFileNameNoExtension, chosen);
    // The parts are joined without a separator, so the folder part must end with its own. A chosen
    // "list.htm" becomes "list.cit", and a name without an extension gets ".cit" too.
    return folder + name + CitExtension;
}

}  // namespace notes
