#include "fb2/Fb2Notes.h"

#include <algorithm>
#include <vector>

#include "bookdoc/Html0Dialect.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2Sections.h"
#include "fb2/Fb2State.h"
#include "fb2/Fb2TextPieces.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {
namespace {

// More blocks than this stay in the book as they are.
constexpr int MaxNoteBlocks = 1000;
// Links looked at inside one note.
constexpr int MaxLinksPerNote = 11;
const char BlockStart[] = "<SPAN id=NoteBlock>";
const char XLinkNamespace[] = "http://www.w3.org/1999/xlink";

// Marks inside a block being converted: the inline marks hold the name of
// the element (its end with a "/" in front).
constexpr char LinkOpen = 1;
constexpr char LinkClose = 2;
constexpr char InlineOpen = 3;
constexpr char InlineClose = 4;
constexpr char CentredMark = 8;
constexpr char LineMark = 13;

// The book's inline formatting and the element each becomes in a note's
// paragraphs, as in the body's (underline has none of its own).
constexpr std::pair<const char*, const char*> InlineElements[] = {
    {"I", "emphasis"},        {"EM", "emphasis"},     {"B", "strong"},
    {"STRONG", "strong"},     {"SUP", "sup"},         {"SUB", "sub"},
    {"U", "strikethrough"},   {"S", "strikethrough"}, {"STRIKE", "strikethrough"},
    {"DEL", "strikethrough"}, {"CODE", "code"}};

std::string InlineMark(const std::string& name) {
    return std::string(1, InlineOpen) + name + InlineClose;
}

bool HoldsNotes(const std::string& block) {
    return block.find("<A ") != std::string::npos && block.find("name=") != std::string::npos;
}

std::string PlainBlock(std::string block) {
    block = core::RegExpReplace(block, "<SPAN[^>]*>", "", false);
    block = core::RegExpReplace(block, "</SPAN>", "", false);
    block = core::RegExpReplace(block, "<FONT[^>]*>", "", false);
    return core::RegExpReplace(block, "</FONT>", "", false);
}

// Paragraphs end in line marks, centred ones begin with the centred mark,
// anchors stay as tags, italics are marks; every other tag goes.
std::string PrepareBlock(std::string block) {
    if (block.find("</DIV>") == std::string::npos) block += "</DIV>";
    std::erase_if(block, [](char c) {
        return c == '\r' || c == '\n' || c == LinkOpen || c == LinkClose || c == InlineOpen ||
               c == InlineClose || c == CentredMark;
    });
    core::ReplaceAll(block, "&nbsp;", " ");
    Squeeze(block, " ");
    core::ReplaceAll(block, "</DIV>", std::string(1, LineMark));
    core::ReplaceAll(block, "<DIV align=center>", std::string(1, CentredMark));
    block = core::RegExpReplace(block, "<(A[^>]*)>", "&lt;$1&gt;", false);
    core::ReplaceAll(block, "</A>", "&lt;/A&gt;");
    for (const auto& [tag, element] : InlineElements) {
        core::ReplaceAll(block, std::string("<") + tag + ">", InlineMark(element));
        core::ReplaceAll(block, std::string("</") + tag + ">",
                         InlineMark(std::string("/") + element));
    }
    block = textlib::StripMarkup(block, "");
    core::ReplaceAll(block, "&lt;", "<");
    core::ReplaceAll(block, "&gt;", ">");
    Squeeze(block, " ");
    block = std::string(1, LineMark) + core::TrimBlanks(block) + LineMark;
    Squeeze(block, std::string(1, LineMark));
    return block;
}

void EraseFirst(std::string& text, const std::string& part) {
    const size_t at = text.find(part);
    if (at != std::string::npos) text.erase(at, part.size());
}

// In-book links of the note become link marks; true when one did.
bool MarkLinks(std::string& note) {
    if (note.find(" href=\"#") == std::string::npos) return false;
    bool links = false;
    for (int n = 0; n < MaxLinksPerNote; ++n) {
        const size_t open = note.find("<A");
        const size_t openEnd = open == std::string::npos ? open : note.find('>', open);
        if (openEnd == std::string::npos || note.find("</A>", openEnd) == std::string::npos) break;
        const std::string tag = note.substr(open, openEnd - open + 1);
        const std::string target = IdName(textlib::GetAttributeValue(tag, "href", true));
        if (target.empty()) {
            EraseFirst(note, tag);
            EraseFirst(note, "</A>");
            continue;
        }
        note.replace(open, tag.size(),
                     std::string(1, LinkOpen) + "a l:href=\"#" + target + "\"" + LinkClose);
        const size_t close = note.find("</A>");
        note.replace(close, 4, std::string(1, LinkOpen) + "/a" + LinkClose);
        links = true;
    }
    return links;
}

// Closes the element in `out`; one that holds nothing goes.
void CloseInline(std::string& out, const std::string& name) {
    const std::string opening = InlineMark(name);
    if (out.ends_with(opening))
        out.resize(out.size() - opening.size());
    else
        out += InlineMark("/" + name);
}

// A paragraph's inline marks closed where they open: what is open at its
// start (`open`, from the paragraph before) opens again, what is still open
// at its end closes there, and an end that closes nothing goes.
std::string BalancedInline(const std::string& piece, std::vector<std::string>& open) {
    std::string out;
    for (const std::string& name : open) out += InlineMark(name);
    for (size_t at = 0; at < piece.size(); ++at) {
        const size_t end =
            piece[at] == InlineOpen ? piece.find(InlineClose, at) : std::string::npos;
        if (end == std::string::npos) {
            if (piece[at] != InlineOpen && piece[at] != InlineClose) out += piece[at];
            continue;
        }
        const std::string name = piece.substr(at + 1, end - at - 1);
        at = end;
        if (name.empty() || name[0] != '/') {
            open.push_back(name);
            out += InlineMark(name);
            continue;
        }
        const auto it = std::find(open.rbegin(), open.rend(), name.substr(1));
        if (it == open.rend()) continue;
        // Whatever opened inside the element closes with it.
        while (open.size() > static_cast<size_t>(open.rend() - it)) {
            CloseInline(out, open.back());
            open.pop_back();
        }
        CloseInline(out, open.back());
        open.pop_back();
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) CloseInline(out, *it);
    return out;
}

// A paragraph as it shows: without its centred mark and its inline marks.
std::string VisibleText(const std::string& piece) {
    std::string visible;
    bool inMark = false;
    for (const char c : piece) {
        if (c == InlineOpen || c == InlineClose) {
            inMark = c == InlineOpen;
            continue;
        }
        if (!inMark && c != CentredMark) visible += c;
    }
    return visible;
}

// The note's paragraphs; a centred first one is its title.
std::string NoteParagraphs(const std::string& note, bool& titled) {
    std::string text = core::TrimBlanks(textlib::StripMarkup(note, ""));
    std::erase_if(text, [](char c) { return c == '<' || c == '>'; });
    std::string out;
    std::vector<std::string> open;
    size_t from = 0;
    titled = false;
    while (from <= text.size()) {
        size_t to = text.find(LineMark, from);
        if (to == std::string::npos) to = text.size();
        const std::string piece =
            BalancedInline(core::TrimBlanks(std::string_view(text).substr(from, to - from)), open);
        from = to + 1;
        if (textlib::IsEmptyText(VisibleText(piece), false, true)) continue;
        if (out.empty() && piece.find(CentredMark) != std::string::npos) {
            // A title is strong as it stands, as the body's titles are.
            std::string title = piece;
            for (const char* strong : {"strong", "/strong"})
                core::ReplaceAll(title, InlineMark(strong), "");
            out = "<title><p>" + title + "</p></title>";
            titled = true;
        } else {
            out += "<p>" + piece + "</p>";
        }
    }
    return out;
}

struct NoteSection {
    std::string Name;
    std::string Text;
    int Number = 0;
};

std::string MakeSection(const NoteSection& note, bool numberTitles) {
    std::string text = note.Text;
    const bool links = MarkLinks(text);
    bool titled = false;
    std::string body = NoteParagraphs(text, titled);
    if (body.empty()) return "";
    const std::string id = "id=\"" + note.Name + "\">";
    if (links) {
        std::replace(body.begin(), body.end(), LinkOpen, '<');
        std::replace(body.begin(), body.end(), LinkClose, '>');
        return "<section xmlns:l=\"" + std::string(XLinkNamespace) + "\" " + id + body +
               "</section>";
    }
    if (numberTitles && !titled)
        body = "<title><p>" + std::to_string(note.Number) + "</p></title>" + body;
    return "<section " + id + body + "</section>";
}

// The name of the anchor tag at `at`, and where the tag ends.
std::string AnchorName(const std::string& block, size_t at, size_t& tagEnd) {
    tagEnd = block.find('>', at);
    if (tagEnd == std::string::npos) return "";
    return textlib::GetAttributeValue(block.substr(at, tagEnd - at + 1), "name", true);
}

// Where the note that starts after `from` ends: the last line mark before
// the next named anchor (that anchor itself when no mark lies between), or
// the block's end.
size_t NoteEnd(const std::string& block, size_t from) {
    size_t tagEnd = 0;
    for (size_t next = block.find("<A ", from); next != std::string::npos;
         next = block.find("<A ", tagEnd + 1)) {
        if (AnchorName(block, next, tagEnd).empty()) {
            if (tagEnd == std::string::npos) break;
            continue;
        }
        const size_t mark = block.rfind(LineMark, next);
        return mark != std::string::npos && mark > from ? mark : next;
    }
    return block.size();
}

// The lines that stand before a block's first note: the notes body's own
// title ("<p>" a line), or "" when there are none.
std::string TitleLines(const std::string& block, size_t end) {
    std::string lines;
    for (const std::string& raw : core::SplitAt(block.substr(0, end), LineMark)) {
        std::string line = VisibleText(core::RegExpReplace(raw, "<[^>]*>", "", false));
        std::erase_if(line, [](char c) { return c == '<' || c == '>'; });
        line = core::TrimBlanks(line);
        if (!textlib::IsEmptyText(line, false, true)) lines += "<p>" + line + "</p>";
    }
    return lines;
}

// The block's notes as sections; `title` gets the lines before its first.
void ConvertBlock(const std::string& rawBlock, bool numberTitles, std::string& sections,
                  std::string& title) {
    const std::string block = PrepareBlock(rawBlock);
    size_t position = 0, namelessRun = std::string::npos;
    int number = 0;
    for (size_t at = block.find("<A ", position); at != std::string::npos;
         at = block.find("<A ", position)) {
        size_t tagEnd = 0;
        const std::string name = AnchorName(block, at, tagEnd);
        if (tagEnd == std::string::npos) break;
        if (name.empty()) {
            if (namelessRun == std::string::npos) namelessRun = at;
            position = tagEnd + 1;
            continue;
        }
        const size_t runStart = namelessRun == std::string::npos ? at : namelessRun;
        namelessRun = std::string::npos;
        const size_t mark = block.rfind(LineMark, runStart);
        const size_t start = mark == std::string::npos ? runStart : mark;
        if (number == 0) title = TitleLines(block, start);
        const size_t end = NoteEnd(block, tagEnd + 1);
        sections +=
            MakeSection({IdName(name), block.substr(start, end - start), ++number}, numberTitles);
        position = end;
    }
}

void FinishNotesBody(std::string& body, const std::string& title, const std::string& name) {
    if (!title.empty()) body.insert(0, "<title>" + title + "</title>");
    std::erase_if(body, [](char c) {
        return c == LinkOpen || c == LinkClose || c == CentredMark || c == LineMark;
    });
    std::replace(body.begin(), body.end(), InlineOpen, '<');
    std::replace(body.begin(), body.end(), InlineClose, '>');
    // The text's own angles, a bare "&" and other control characters as the
    // file holds them.
    Fb2RemoveControlChars(body);
    body = "\r\n<body name=\"" + name + "\">" + body + "</body>\r\n";
}

// One body of notes: its sections and title.
struct NotesOfBody {
    std::string Name, Sections, Title;
};

NotesOfBody& BodyNamed(std::vector<NotesOfBody>& bodies, const std::string& name) {
    for (NotesOfBody& body : bodies)
        if (body.Name == name) return body;
    bodies.push_back({name, "", ""});
    return bodies.back();
}

// The name of the body whose mark stands last in the stretch, "notes" when
// none does; the marks go from the text that is kept.
std::string TakeBodyMarks(std::string& stretch) {
    std::string name = "notes";
    const std::string start = bookdoc::Fb2BodyMarkStart;
    for (size_t at = stretch.find(start); at != std::string::npos; at = stretch.find(start, at)) {
        const size_t gt = stretch.find('>', at);
        if (gt == std::string::npos) break;
        const std::string id =
            IdName(textlib::GetAttributeValue(stretch.substr(at, gt + 1 - at), "title", false));
        if (!id.empty()) name = id;
        const size_t end = stretch.compare(gt + 1, sizeof SpanEnd - 1, SpanEnd) == 0
                               ? gt + sizeof SpanEnd
                               : gt + 1;
        stretch.erase(at, end - at);
    }
    return name;
}

}  // namespace

void Fb2MakeNotesBody(std::string& text, bool numberTitles) {
    std::string& notes = Fb2().NotesBody;
    notes.clear();
    std::vector<NotesOfBody> bodies;
    std::string rest;
    size_t done = 0;
    int blocks = 0;
    for (size_t start = text.find(BlockStart); start != std::string::npos && blocks < MaxNoteBlocks;
         start = text.find(BlockStart, done)) {
        const size_t end = text.find(SpanEnd, start);
        if (end == std::string::npos) break;
        ++blocks;
        const size_t after = end + sizeof SpanEnd - 1;
        const std::string block = text.substr(start, after - start);
        std::string before = text.substr(done, start - done);
        // A further body's notes follow its mark; the others are the notes.
        const std::string name = TakeBodyMarks(before);
        rest += before;
        if (HoldsNotes(block)) {
            NotesOfBody& body = BodyNamed(bodies, name);
            // The first block's lines before its notes are its body's title.
            std::string blockTitle;
            const bool first = body.Sections.empty();
            ConvertBlock(block, numberTitles, body.Sections, blockTitle);
            if (first) body.Title = blockTitle;
        } else {
            rest += PlainBlock(block);
        }
        done = after;
    }
    if (done == 0) return;
    rest.append(text, done, std::string::npos);
    text.swap(rest);
    for (NotesOfBody& body : bodies) {
        if (body.Sections.empty()) continue;
        FinishNotesBody(body.Sections, body.Title, body.Name);
        notes += body.Sections;
    }
}

bool CheckForUnformattedNotes() {
    if (core::Settings().Fb2BookForLibrary == 0) return false;
    const std::string book = core::ReadWholeFile(core::CurrentBookFile());
    if (!HoldsNotes(book) || book.find("<SPAN id=NoteBlock") != std::string::npos) return false;
    const std::string message = core::Msg(
        "Warning. The book containes notes but they are not formatted.\r\nTo format notes:\r\n"
        "- double-click on the first note;\r\n- Shift+click on the last note;\r\n"
        "- Format -> selected notes.\r\nContinue without the formatting?",
        "Предупреждение. В книге есть сноски, но они не сформатированны.\r\n"
        "Форматирование сносок:\r\n- двойной клик на первую сноску;\r\n"
        "- Shift+клик на последнюю сноску;\r\n- Format -> selected notes.\r\n"
        "Продолжить без форматирования сносок?");
    std::string title, first = core::Msg("no", "нет");
    core::MsgBoxResult().MsgBoxAnswer.clear();
    core::MyMsgBox(message, title, first, "", "left", 0, 0, core::Msg("yes", "да"), "", false,
                   false, "0");
    const bool stop = core::MsgBoxResult().MsgBoxAnswer == "yes";
    core::MsgBoxResult().MsgBoxAnswer.clear();
    return stop;
}

}  // namespace fb2
