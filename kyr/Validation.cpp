#include "kyr/Validation.h"

#include <algorithm>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditorPages.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "platform/html/TextRange.h"
#include "platform/xml/XmlDom.h"
#include "textlib/CodePageConversions.h"

namespace kyr {

namespace {

std::string EscapeForPattern(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (std::string_view("\\^$.|?*+()[]{}/").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

struct Outcome {
    std::string Message;
    int64_t Position = -1;
    std::string Note;
    // The place whose element the error's line names.
    int64_t TagAt = -1;
    bool NotWellFormed = false;
};

// Where the start tag at or after a place of the view's text stands in the
// book's file: the same element there, found as the same occurrence of its
// name (the view lays the book out anew, so that its lines are not the
// file's); 0 when the file has no such tag.
int FileLineOf(const std::string& viewText, size_t position, const std::string& fileText) {
    const size_t tag = viewText.find('<', std::min(position, viewText.size()));
    if (tag == std::string::npos) return 0;
    const size_t nameEnd = viewText.find_first_of(" \t\r\n/>", tag + 1);
    if (nameEnd == std::string::npos || nameEnd == tag + 1) return 0;
    const std::string start = viewText.substr(tag, nameEnd - tag);
    auto isStart = [&start](const std::string& text, size_t at) {
        const size_t after = at + start.size();
        return after < text.size() &&
               std::string_view(" \t\r\n/>").find(text[after]) != std::string::npos;
    };
    size_t ordinal = 0;
    for (size_t at = viewText.find(start); at < tag; at = viewText.find(start, at + 1))
        if (isStart(viewText, at)) ++ordinal;
    for (size_t at = fileText.find(start); at != std::string::npos;
         at = fileText.find(start, at + 1)) {
        if (!isStart(fileText, at)) continue;
        if (ordinal-- == 0)
            return 1 + static_cast<int>(std::count(fileText.begin(), fileText.begin() + at, '\n'));
    }
    return 0;
}

// The binary part in the view's code page, so that a picture's name
// compares with the view's text.
std::string BinaryPartInSystemCodePage() {
    std::string part = Kyr().BinaryPart;
    if (Kyr().Encoding.DocCodePage == 65001) textlib::Utf8ToCodePage(part, 1251);
    return part;
}

// A fault of the book beside the parser's: its encoding's, or a picture
// without its binary element.
BookFault FaultOfText(const std::string& text, const std::string& binaryPart) {
    return BookFaultBesideTheParser(Kyr().Encoding, text, binaryPart);
}

Outcome ParseBook(const std::string& ansiText, bool schemaMode) {
    xml::SchemaCache schemas;
    xml::XmlDomDocument document;
    document.SetAnyRootNamespace(true);
    if (schemaMode) {
        Kyr().Fb2NamespaceUri = VuviderBookNamespaceUri;
        // A schema that cannot be compiled leaves the namespace check.
        if (schemas.Add(Kyr().Fb2NamespaceUri, core::ToFsPath(Kyr().Settings.SchemaPath)))
            document.SetSchemas(&schemas);
    }
    std::string utf8 = ansiText;
    textlib::CodePageToUtf8(utf8, 1251);
    if (document.LoadXml(utf8)) {
        const BookFault fault = FaultOfText(ansiText, BinaryPartInSystemCodePage());
        const int64_t at = fault.Reason.empty() ? -1 : static_cast<int64_t>(fault.Position);
        return {fault.Reason, at, RootDifferenceNote(document.Root()), at};
    }
    Outcome outcome{CleanValidationReason(document.GetParseError().Reason),
                    document.GetParseError().FilePos, RootDifferenceNote(document.Root()),
                    document.GetParseError().FilePos, document.GetParseError().NotWellFormed};
    // The parser names the line of an invalid element; the place of a genre
    // error is inside its end tag, just after "</", so that the value
    // before it can be selected.
    if (outcome.Message.find("'genre'") != std::string::npos && outcome.Position >= 0) {
        const size_t end = ansiText.find("</genre>", static_cast<size_t>(outcome.Position));
        if (end != std::string::npos) outcome.Position = static_cast<int64_t>(end) + 2;
    }
    return outcome;
}

// How many characters the view's line end between two nodes takes.
int64_t ViewLineEndWidth(html::Document& doc, html::Element* firstDiv) {
    if (!firstDiv) return 1;
    html::Element* next = nullptr;
    for (int i = firstDiv->SourceIndex() + 1; i < doc.AllLength() && !next; ++i)
        if (doc.All(i)->NodeName() == "DIV") next = doc.All(i);
    if (!next) return 1;
    html::TextRange a = html::CreateTextRange(&doc), b = a;
    a.MoveToElementText(firstDiv);
    b.MoveToElementText(next);
    return std::max<int64_t>(1, b.Start() - a.End());
}

// The caret on the error: the text has CR and LF where the view has its own
// line end between nodes.
void PutCaretOnError(html::Document& doc, const std::string& text, int64_t position) {
    html::Selection sel = html::GetSelection(&doc);
    sel.Empty();
    html::TextRange r = sel.CreateRange();
    html::Element* firstDiv = doc.GetElementById("FirstDiv");
    r.MoveToElementText(firstDiv);
    r.Collapse(true);
    const size_t upto = static_cast<size_t>(std::clamp<int64_t>(position, 0, text.size()));
    const int64_t crs = std::count(text.begin(), text.begin() + static_cast<long>(upto), '\r');
    const int64_t width = ViewLineEndWidth(doc, firstDiv);
    r.Move("character", static_cast<int>(position - crs * (2 - width)));
    r.Select();
    r.ScrollIntoView(false);
}

// The line of the error in the book's file.
std::string LineNote(const std::string& viewText, const Outcome& outcome) {
    const std::string file = core::ReadWholeFile(Kyr().CurrentFile);
    const int line =
        FileLineOf(viewText, static_cast<size_t>(std::max<int64_t>(0, outcome.TagAt)), file);
    return line > 0 ? Msg(KyrMsg::ErrorLine, std::to_string(line)) : "";
}

// A genre error: the genre value before the error becomes the selection.
void SelectGenreValue(html::Document& doc) {
    html::TextRange error = html::GetSelection(&doc).CreateRange();
    html::TextRange r = error;
    r.MoveStart("textedit", -1);
    if (r.FindText(">", -1000000000)) {
        r.Collapse(false);
        r.SetEndPoint("EndToEnd", error);
        r.MoveEnd("character", -2);
        r.Select();
    } else {
        error.Move("character", -2);
        error.MoveStart("word", -1);
        error.Select();
    }
}

}  // namespace

namespace {

std::vector<std::string> BinaryIds(const std::string& binaryPart) {
    std::vector<std::string> ids;
    for (size_t at = binaryPart.find("<binary"); at != std::string::npos;
         at = binaryPart.find("<binary", at + 1)) {
        const size_t close = binaryPart.find('>', at);
        if (close == std::string::npos) break;
        const std::string tag = binaryPart.substr(at, close + 1 - at);
        const size_t id = tag.find(" id=\"");
        if (id != std::string::npos)
            ids.push_back(tag.substr(id + 5, tag.find('"', id + 5) - id - 5));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The local target ("#id" without its "#") of a picture's start tag, "" when
// it links elsewhere or not at all.
std::string PictureTarget(std::string_view tag) {
    const size_t href = tag.find("href=\"#");
    if (href == std::string_view::npos) return "";
    const size_t end = tag.find('"', href + 7);
    return end == std::string_view::npos ? "" : std::string(tag.substr(href + 7, end - href - 7));
}

}  // namespace

BookFault BookFaultBesideTheParser(const EncodingRecord& encoding, const std::string& text,
                                   const std::string& binaryPart) {
    if (!encoding.Fault.empty()) return {encoding.Fault, 0};
    return MissingPicture(text, binaryPart);
}

BookFault MissingPicture(const std::string& text, const std::string& binaryPart) {
    const std::vector<std::string> ids = BinaryIds(binaryPart);
    for (size_t at = text.find("image"); at != std::string::npos; at = text.find("image", at + 1)) {
        const size_t open = text.rfind('<', at);
        const size_t close = text.find('>', at);
        if (open == std::string::npos || close == std::string::npos) break;
        // The element's name, with or without a prefix: "<image" or "<fb:image".
        const std::string_view name(text.data() + open + 1, at + 5 - open - 1);
        if (name != "image" && !(name.ends_with(":image") && name.find(' ') == name.npos)) continue;
        const std::string target = PictureTarget(std::string_view(text).substr(open, close - open));
        if (!target.empty() && !std::binary_search(ids.begin(), ids.end(), target))
            return {Msg(KyrMsg::MissingBinary, "#" + core::Utf8Text(target)), open};
    }
    return {};
}

KyrText ErrorKind(const xml::ParseError& error, bool schemaMode) {
    if (error.NotWellFormed) return KyrText::NotWellFormed;
    return schemaMode ? KyrText::ErrorAgainstSchema : KyrText::ErrorAgainstNamespace;
}

std::string CleanValidationReason(const std::string& reason) {
    std::string message = core::ReplaceAllCopy(reason, CrLf, "");
    const std::string uri = EscapeForPattern(VuviderBookNamespaceUri);
    message = core::RegExpReplace(message, "\\{" + uri + "\\}", "", false);
    return core::RegExpReplace(message, uri, "", false);
}

std::string RootDifferenceNote(const xml::RootMatch& root) {
    if (!root.Checked || !root.Differs()) return "";
    std::string note;
    if (root.Namespace != root.SchemaNamespace)
        note += Msg(KyrMsg::NamespaceDiffers,
                    root.Namespace.empty() ? Msg(KyrMsg::NoNamespace) : root.Namespace,
                    root.SchemaNamespace);
    if (root.Name != root.SchemaName) note += Msg(KyrMsg::RootDiffers, root.Name, root.SchemaName);
    return note;
}

std::string WithRootNote(const std::string& message, const std::string& note) {
    if (note.empty()) return message;
    return message + (message.empty() || message.back() == '.' ? "" : ".") + note;
}

void ValidateFb2Document(html::Browser& browser, EditorWindow& window,
                         const std::function<void(const std::string& file)>& showGenreSchema) {
    html::Document& doc = *browser.GetDocument();
    if (IsEditorEmpty(doc)) {
        core::MsgInfo(Say(KyrText::EmptyBookNothingToValidate));
        return;
    }
    const bool schemaMode = core::LowerAnsi(Kyr().Settings.ValidationMode) == "schema";
    window.SetStatusPanel(1, "");
    const std::string text = GetFb2TextFromView(browser, window, true);
    const Outcome outcome = ParseBook(text, schemaMode);
    std::string message;
    const bool clean = outcome.Message.empty();
    if (!clean) {
        window.SetStatusPanel(1, "Error pos: " + std::to_string(outcome.Position));
        PutCaretOnError(doc, text, outcome.Position);
        xml::ParseError kind;
        kind.NotWellFormed = outcome.NotWellFormed;
        message = Say(ErrorKind(kind, schemaMode), outcome.Message + LineNote(text, outcome));
        message = WithRootNote(message, outcome.Note);
    } else {
        message = WithRootNote(
            Say(schemaMode ? KyrText::NoErrorsSchema : KyrText::NoErrorsNamespace), outcome.Note);
    }
    window.SetMessage(message);
    PlaySoundFile(clean ? "NoParseError.wav" : "ParseError.wav", !clean);
    if (message.find("'genre'") != std::string::npos) {
        SelectGenreValue(doc);
        const std::string genres =
            core::JoinPath(core::FileOperation(core::FaFolderPart, Kyr().Settings.SchemaPath),
                           "VuviderBookGenres.xsd");
        if (core::FileExists(genres) && showGenreSchema) showGenreSchema(genres);
    }
    ShowCaretPosition(doc, window);
}

}  // namespace kyr
