/*
 * Writes an HTML page that shows the source of a fragment, either as an indented tree of its tags,
 * checked for matching pairs, or as running code. BuildHtmlCodeTree prepares the source and
 * chooses the view; the text then passes through ViewFile, which converts it to UTF-16LE and
 * counts the bytes. In the tree view a stack of open tags remembers where each item lies in that
 * file, so that an item found to be wrong later can be rewritten in red. Fonts and the list of
 * single tags come from the shared SourceViewSettings(), and progress goes to the FragmentEditor()
 * service.
 */
#include "bookdoc/TagTreeCheck.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "bookdoc/BookdocMessages.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/StringHelpers.h"

namespace bookdoc {

// The one shared settings object, made on the first call. A reference to it stays valid over a
// reset, which assigns new contents to the same object.
SourceViewState& SourceViewSettings() {
    static SourceViewState state;
    return state;
}
void ResetSourceViewSettings() {
    SourceViewSettings() = SourceViewState();
}

core::PassedIn<IFragmentEditor>& FragmentEditor() {
    static core::PassedIn<IFragmentEditor> holder{"IFragmentEditor", "notes"};
    return holder;
}
namespace {
// The variable exists for its initialiser, which lists the slot at program start; nothing reads
// the value.
[[maybe_unused]] const bool FragmentEditorListed = core::ListSlotsAtStart(&FragmentEditor);
}  // namespace

namespace {

// The no-break space of the Windows-125x code pages, as a single byte of the source text before
// conversion.
constexpr char Nbsp = static_cast<char>(160);

void Report(const std::string& text) {
    FragmentEditor()->ReportProgress(text);
}

using core::ReplaceAll;

// Every "&" followed by at most ten characters other than ";" and a ";"
// becomes prefix + what follows the "&" up to the ";" + suffix.
void WrapEntities(std::string& text, std::string_view prefix, std::string_view suffix) {
    if (text.find('&') == std::string::npos) return;
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t amp = text.find('&', pos);
        if (amp == std::string::npos) break;
        // The range covers ten characters and the ";" after them. In "&nbsp;" the ";" is found
        // five places after the "&".
        size_t limit = std::min(text.size(), amp + 12);
        size_t semi = std::string::npos;
        for (size_t i = amp + 1; i < limit; ++i)
            if (text[i] == ';') {
                semi = i;
                break;
            }
        if (semi == std::string::npos) {
            // A bare ampersand is copied as it is, and the search goes on right behind it, so that
            // an entity starting within the next few characters is still found.
            out.append(text, pos, amp + 1 - pos);
            pos = amp + 1;
            continue;
        }
        out.append(text, pos, amp - pos);
        out += prefix;
        // This copies from behind the "&" up to and including the ";". The ampersand itself is
        // left out, so the prefix has to supply it.
        out.append(text, amp + 1, semi - amp);
        out += suffix;
        pos = semi + 1;
    }
    out.append(text, pos, std::string::npos);
    text = std::move(out);
}

// Blanks and entities made visible in a text piece of the view.
void MakeVisible(std::string& piece, bool markSpaces, bool colour) {
    // A browser draws a run of blanks as one and drops blanks at the edge of a line. Exchanging
    // some of them for no-break spaces keeps them visible while ordinary blanks still allow a line
    // to wrap.
    if (piece.find(' ') != std::string::npos) {
        if (piece == " ") {
            piece.assign(1, Nbsp);
        } else {
            ReplaceAll(piece, "  ", std::string(" ") + Nbsp);
            if (piece.front() == ' ') piece.front() = Nbsp;
            if (piece.back() == ' ') piece.back() = Nbsp;
            if (piece.find("&nbsp;") != std::string::npos) {
                // These searches need the entity in one piece, so they must come before
                // WrapEntities splits it up.
                ReplaceAll(piece, " &nbsp;", std::string(1, Nbsp) + "&nbsp;");
                ReplaceAll(piece, "&nbsp; ", std::string("&nbsp;") + Nbsp);
            }
        }
    }
    if (markSpaces) {
        // The order matters: the markup put in for a no-break space contains an ordinary blank, in
        // "<FONT class", which this replacement would damage if it ran second. For the same reason
        // entities are wrapped only after both.
        ReplaceAll(piece, " ", "<FONT class=Bc> </FONT>");
        ReplaceAll(piece, std::string(1, Nbsp), std::string("<FONT class=Bc>") + Nbsp + "</FONT>");
    }
    // The ampersand in a span of its own shows the entity as written.
    if (colour)
        WrapEntities(piece, "<FONT class=Ent><SPAN>&</SPAN>", "</FONT>");
    else
        WrapEntities(piece, "<SPAN>&</SPAN>", "");
}

// The view file: UTF-16LE text converted from the source's code page, written
// through a buffer; Size() counts the bytes of the file as finally written.
class ViewFile {
  public:
    // A page without a single-byte table is read as the system ANSI page.
    ViewFile(const std::string& fsPath, int codePage)
        : path_(fsPath),
          codePage_(winapi::SingleByteTable(codePage) ? codePage : winapi::AnsiCodePage) {
        // The mode allows reading as well as writing, which ReadBack needs. When opening fails the
        // object still takes text and counts its size; Flush then just throws the buffer away.
        file_ = std::fopen(path_.c_str(), "w+b");
        buffer_.reserve(BufferSize + 16);
    }
    ~ViewFile() { Close(); }
    ViewFile(const ViewFile&) = delete;
    ViewFile& operator=(const ViewFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    int64_t Size() const { return size_; }
    int CodePage() const { return codePage_; }

    void WriteBytes(std::string_view bytes) {
        buffer_ += bytes;
        size_ += static_cast<int64_t>(bytes.size());
        if (buffer_.size() >= BufferSize) Flush();
    }

    // Text of the source's code page, as UTF-16LE; a long text goes out in
    // pieces, so that the buffer never holds more than its own size.
    void Write(std::string_view text) {
        while (!text.empty()) {
            // The code page is a single-byte one, so a piece may be cut anywhere, and each byte
            // becomes two: half a buffer of text fills at most one buffer.
            std::string_view piece = text.substr(0, BufferSize / 2);
            text.remove_prefix(piece.size());
            WriteBytes(winapi::ConvertCodePage(piece, codePage_, winapi::Utf16CodePage));
        }
    }

    bool Flush() {
        bool ok = true;
        if (file_ && !buffer_.empty())
            ok = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
        // The buffer is emptied even after a failed write, so it cannot grow without end. The
        // failure is remembered in failed_ and comes out in Close.
        buffer_.clear();
        if (!ok) failed_ = true;
        return ok;
    }

    // Bytes [from, from + count) of the file written so far.
    std::string ReadBack(int64_t from, int64_t count) {
        std::string out;
        if (!file_ || count <= 0) return out;
        // Text still in the buffer is not in the file yet and would be missing from what is read.
        Flush();
        out.resize(static_cast<size_t>(count));
        if (fseeko(file_, static_cast<off_t>(from), SEEK_SET) != 0) return {};
        size_t got = std::fread(out.data(), 1, out.size(), file_);
        out.resize(got);
        // Later writes must go on at the end. C also demands a repositioning between reading and
        // writing on the same stream.
        fseeko(file_, 0, SEEK_END);
        return out;
    }

    // Replaces everything from `from` on by `bytes` and goes on writing after them.
    void RewriteTail(int64_t from, const std::string& bytes) {
        if (!file_) {
            // Without a file the size is still kept up, so the offsets handed out by TreeWriter
            // stay consistent.
            size_ = from + static_cast<int64_t>(bytes.size());
            return;
        }
        Flush();
        if (fseeko(file_, static_cast<off_t>(from), SEEK_SET) != 0 ||
            std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
            failed_ = true;
        // ftruncate works on the descriptor beneath the stream, so bytes held by the stream have
        // to go out first.
        std::fflush(file_);
        size_ = from + static_cast<int64_t>(bytes.size());
        // The new tail can be shorter than the old one, since colour markup was removed; without
        // the cut, old bytes would remain behind it.
        if (ftruncate(fileno(file_), static_cast<off_t>(size_)) != 0) failed_ = true;
        fseeko(file_, 0, SEEK_END);
    }

    // True only for the call that closes the file and only if no earlier write failed. A second
    // call, such as the one from the destructor, does nothing and returns false.
    bool Close() {
        if (!file_) return false;
        Flush();
        if (std::fclose(file_) != 0) failed_ = true;
        file_ = nullptr;
        return !failed_;
    }

  private:
    static constexpr size_t BufferSize = 1 << 20;
    std::string path_;
    std::FILE* file_ = nullptr;
    int codePage_ = winapi::AnsiCodePage;
    std::string buffer_;
    int64_t size_ = 0;
    bool failed_ = false;
};

// Deletes every "<FONT...>" and "</FONT>" of a UTF-16LE text.
std::u16string StripFontTags(const std::u16string& text) {
    static const std::u16string Open = u"<FONT";
    static const std::u16string Close = u"</FONT>";
    std::u16string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        // The comparison is exact, which suits the upper-case markup that the view writes itself.
        // Font tags of the source are escaped as "&lt;" by then and stay. An opening without ">"
        // is copied like any other text.
        if (text.compare(pos, Open.size(), Open) == 0) {
            size_t gt = text.find(u'>', pos + Open.size());
            if (gt != std::u16string::npos) {
                pos = gt + 1;
                continue;
            }
        }
        if (text.compare(pos, Close.size(), Close) == 0) {
            pos += Close.size();
            continue;
        }
        out += text[pos++];
    }
    return out;
}

// Rewrites one item already in the view file in red: its colour markup goes,
// and the first red element carries the id the fragment editor looks for.
void MarkBadTreeItem(ViewFile& file, int64_t start, int64_t end) {
    // Offsets are bytes of the UTF-16 file, two for each character, so an item of five characters
    // or fewer is left alone.
    if (end - start <= 10) return;
    Report(StatusText(BookdocStatus::MarkingBadTags));
    Report(StatusText(BookdocStatus::GettingLeft));
    Report(StatusText(BookdocStatus::GettingMiddle));
    std::string middleBytes = file.ReadBack(start, end - start);
    Report(StatusText(BookdocStatus::ReplacingMiddle));
    const std::u16string middle = winapi::MultiByteToWideChar(winapi::Utf16CodePage, middleBytes);
    // The inner font tags have to go because their colours would win over the red around them.
    std::u16string marked =
        u"<FONT id=BadTreeStart color=red>" + StripFontTags(middle) + u"</FONT>";
    std::string right;
    // What follows the item must be read before the rewrite, which replaces everything from the
    // item's start on.
    if (file.Size() - end >= 2) {
        Report(StatusText(BookdocStatus::GettingRight));
        right = file.ReadBack(end, file.Size() - end);
    }
    Report(StatusText(BookdocStatus::WritingLeft));
    Report(StatusText(BookdocStatus::WritingMiddle));
    std::string tail = winapi::WideCharToMultiByte(winapi::Utf16CodePage, marked);
    if (!right.empty()) Report(StatusText(BookdocStatus::WritingRight));
    tail += right;
    // The rewrite moves all that comes after the item, so offsets taken earlier for later items no
    // longer hold. TreeView therefore ends the check after calling this function.
    file.RewriteTail(start, tail);
    Report(StatusText(BookdocStatus::BadTagsReplaced));
}

// An opening tag that waits for its partner: the upper-case name used for matching, the text as it
// stands in the source for messages, and the byte range of its item in the view file.
struct OpenTag {
    std::string name;
    std::string text;
    int64_t start = 0;
    int64_t end = 0;
};

// The tree view's items and their lines.
class TreeWriter {
  public:
    TreeWriter(ViewFile& file) : file_(file) {}

    int32_t indent = 0;
    // True while the DIV of the last tag item is still open, so that text following a tag lands on
    // the tag's line. For "<P>abc</P>" the first line holds "<P>abc" and the closing tag starts a
    // new one.
    bool lineOpen = false;

    std::string LineStart() const {
        return "<DIV style=\"MARGIN-LEFT: " + std::to_string(indent) + "px\">";
    }

    void TextItem(const std::string& text) {
        if (!lineOpen) file_.Write(LineStart());
        file_.Write(text);
        file_.Write("</DIV>");
        lineOpen = false;
    }

    // Returns the byte offsets of the item (its line start and markup).
    std::pair<int64_t, int64_t> TagItem(const std::string& markup) {
        if (lineOpen) file_.Write("</DIV>");
        // The start is taken after the previous line has been closed, so that this "</DIV>" does
        // not fall into the item's range.
        int64_t start = file_.Size();
        std::string line = LineStart();
        file_.Write(line);
        file_.Write(markup);
        lineOpen = true;
        // Each byte of a single-byte code page becomes one UTF-16 unit of two bytes, which gives
        // the end without asking the file.
        return {start, start + 2 * static_cast<int64_t>(line.size() + markup.size())};
    }

    // The unchecked rest of the source, in red.
    void BadRest(const std::string& rest) {
        if (lineOpen) file_.Write("</DIV>");
        file_.Write(LineStart());
        file_.Write("<FONT id=BadTreeStart color=red>");
        file_.Write(rest);
        file_.Write("</FONT></DIV>");
        lineOpen = false;
    }

  private:
    ViewFile& file_;
};

int16_t TreeView(std::string& source, ViewFile& file, std::string& errorText, bool markSpaces,
                 int16_t indentStep, bool colour) {
    // The caller's string is changed here, before the reference and the length are taken; the
    // positions used below refer to the text without line ends.
    ReplaceAll(source, "\r\n", "");
    const std::string& src = source;
    const size_t length = src.size();
    TreeWriter out(file);
    std::vector<OpenTag> stack;
    bool nested = false;
    size_t searchPos = 0;
    size_t currentLt = 0;
    int lastReported = -1;

    while (true) {
        // Progress: the share of the source scanned, shown at each tenth.
        double share =
            length ? static_cast<double>(currentLt + 1) / static_cast<double>(length) * 100.0 : 0.0;
        int percent = static_cast<int>(std::nearbyint(share));
        // Only whole tenths are shown, each once in a row; a step from 9 to 11 percent reports
        // nothing.
        if (percent % 10 == 0 && percent != lastReported) {
            lastReported = percent;
            Report(StatusText(BookdocStatus::MakingTree, std::to_string(percent)));
        }

        size_t lt = src.find('<', searchPos);
        if (lt == std::string::npos) {
            std::string piece = src.substr(searchPos);
            if (!piece.empty()) {
                MakeVisible(piece, markSpaces, colour);
                out.TextItem(piece);
            }
            break;  // end checks
        }
        currentLt = lt;
        if (lt > searchPos) {
            std::string piece = src.substr(searchPos, lt - searchPos);
            MakeVisible(piece, markSpaces, colour);
            out.TextItem(piece);
        }

        size_t gt = src.find('>', lt);
        if (gt == std::string::npos) {
            errorText = "bad tree: < bracket has no pair";
            std::string rest = src.substr(lt);
            // Colouring is off so that the rest is merely escaped; the coloured form would take
            // out its brackets.
            ColourTagMarkup(rest, false);
            out.BadRest(rest);
            return TreeBad;
        }

        std::string tag = src.substr(lt, gt - lt + 1);
        int16_t kind = 0;
        std::string name = GetTagNameAndKind(tag, kind, file.CodePage());
        if (!name.empty()) {
            // Single tags are shown at the present indent and never enter the stack, as no partner
            // is expected.
            if (kind == TagSingle || kind == TagSelfClosing) {
                std::string markup = tag;
                out.TagItem(ColourTagMarkup(markup, colour));
            } else if (kind == TagOpening) {
                // The indent grows before the item is written, but not for an outermost tag. With
                // a step of 20, "<DIV><P></P></DIV>" puts DIV at 0, P and its closing tag at 20,
                // and the closing DIV at 0 again.
                if (nested) out.indent += indentStep;
                nested = true;
                std::string markup = tag;
                auto [start, end] = out.TagItem(ColourTagMarkup(markup, colour));
                stack.push_back({std::move(name), std::move(tag), start, end});
            } else if (!stack.empty() && stack.back().name == name) {
                // Only the innermost open tag can be closed. The closing tag is written before the
                // indent goes back, so that it lines up with its opening tag.
                std::string markup = tag;
                out.TagItem(ColourTagMarkup(markup, colour));
                out.indent = std::max(0, out.indent - indentStep);
                stack.pop_back();
                if (stack.empty()) {
                    // With everything closed the next tag is an outermost one again and starts at
                    // the left edge.
                    out.indent = 0;
                    nested = false;
                }
            } else {
                // A closing tag that closes nothing open here.
                if (!stack.empty()) {
                    // The innermost open tag is the one the closing tag should have matched, so
                    // its item turns red. With an empty stack there is no item to mark and only
                    // the rest is shown in red.
                    MarkBadTreeItem(file, stack.back().start, stack.back().end);
                    errorText = "bad tree: " + stack.back().text + " does't match to " + tag;
                } else {
                    errorText = "bad tree: tag " + tag + " has no pair";
                }
                Report(StatusText(BookdocStatus::GettingRest));
                std::string rest = src.substr(lt);
                Report(StatusText(BookdocStatus::PreparingNbsp));
                // The mark 1 stands in for the ampersand's span while the brackets are escaped; a
                // span written at once would have its own brackets escaped too. Wrapping first
                // also keeps the new "&lt;" and "&gt;" from being taken for entities of the
                // source.
                WrapEntities(rest, "\x01", "");
                ReplaceAll(rest, "<", "&lt;");
                ReplaceAll(rest, ">", "&gt;");
                ReplaceAll(rest, "\x01", "<SPAN>&</SPAN>");
                Report(StatusText(BookdocStatus::WritingRest));
                out.BadRest(rest);
                return TreeBad;
            }
        }
        searchPos = gt + 1;
    }

    // The source is at its end, and tags still on the stack were never closed. The outermost one
    // is marked in the view, while the message lists them all from the outside in.
    if (stack.empty()) return TreeSound;
    MarkBadTreeItem(file, stack.front().start, stack.front().end);
    if (stack.size() == 1) {
        errorText = "bad tree: tag " + stack.front().text + " has no pair";
    } else {
        errorText = "bad tree: tags ";
        for (const OpenTag& t : stack) errorText += t.text;
        errorText += " have no pairs";
    }
    return TreeBad;
}

// Writes text whose brackets stand as the marks 1 and 2: a bracket without
// its partner is shown as written, never dropped.
void WriteBrackets(ViewFile& file, std::string_view text) {
    while (!text.empty()) {
        size_t mark = text.find_first_of("\x01\x02");
        // When no mark is left the position is npos, and substr then takes the whole remaining
        // text.
        file.Write(text.substr(0, mark));
        if (mark == std::string_view::npos) break;
        file.Write(text[mark] == '\x01' ? "&lt;" : "&gt;");
        text.remove_prefix(mark + 1);
    }
}

void CodeView(std::string& source, ViewFile& file, bool markSpaces, bool colour) {
    // The longer pattern goes first; once the line ends were gone, the blanks before them could no
    // longer be told from others.
    ReplaceAll(source, " \r\n", "");
    ReplaceAll(source, "\r\n", "");
    // The source's own brackets become marks, so that they stay distinct from the real brackets of
    // the markup MakeVisible adds next.
    for (char& c : source) {
        if (c == '<')
            c = '\x01';
        else if (c == '>')
            c = '\x02';
    }
    // Blanks next to a tag would not be caught by MakeVisible, which changes only double blanks,
    // those at the ends of the text and those beside "&nbsp;".
    ReplaceAll(source, " \x01", std::string(1, Nbsp) + "\x01");
    ReplaceAll(source, "\x02 ", std::string("\x02") + Nbsp);
    MakeVisible(source, markSpaces, colour);
    // Written straight to the file, piece by piece, rather than built as
    // another copy of the whole text.
    const std::string_view src = source;
    size_t pos = 0;
    if (colour) {
        while (pos < src.size()) {
            // Each "<" is paired with the next ">" and the whole tag gets one colour. Another "<"
            // inside the pair is written as plain text by WriteBrackets. When no pair is left the
            // loop ends, and the call after it writes what remains.
            size_t open = src.find('\x01', pos);
            if (open == std::string::npos) break;
            size_t close = src.find('\x02', open + 1);
            if (close == std::string::npos) break;
            WriteBrackets(file, src.substr(pos, open - pos));
            file.Write("<FONT class=TgBr>&lt;");
            WriteBrackets(file, src.substr(open + 1, close - open - 1));
            file.Write("&gt;</FONT>");
            pos = close + 1;
        }
    }
    // With colour off the position is still 0, so the whole text goes out here.
    WriteBrackets(file, src.substr(pos));
}

}  // namespace

std::string GetTagNameAndKind(const std::string& tag, int16_t& kind, int codePage) {
    if (tag.find("</") != std::string::npos)
        kind = TagClosing;
    else if (tag.find("/>") != std::string::npos)
        kind = TagSelfClosing;
    else
        kind = TagOpening;

    std::string name;
    name.reserve(tag.size());
    for (char c : tag)
        if (c != '<' && c != '>') name += c;
    // Only the first slash goes. "<br />" becomes "br /", then "br" after trimming, and finally
    // "BR". In "<a href=x/y>" the slash comes out of the attribute, which does no harm because the
    // name is cut at the first blank.
    size_t slash = name.find('/');
    if (slash != std::string::npos) name.erase(slash, 1);
    name = core::TrimBlanks(name);
    size_t blank = name.find(' ');
    if (blank != std::string::npos) name.resize(blank);
    name = core::UpperInCodePage(name, codePage);

    // The name is in upper case by now, so the entries of the list must be too. A closing form of
    // a listed name also becomes single and so is never looked up on the stack.
    if (kind != TagSelfClosing)
        for (const std::string& single : SourceViewSettings().SingleTagList)
            if (single == name) {
                kind = TagSingle;
                break;
            }
    return name;
}

int16_t BuildHtmlCodeTree(std::string& source, const std::string& viewFile, bool showTree,
                          std::string& errorText, bool markSpaces, int16_t indentStep, bool colour,
                          CodeViewStyle& style, int codePage) {
    const SourceViewState& settings = SourceViewSettings();
    // The font values in the caller's style object are overwritten, whatever was set there before.
    style.FontFamily = settings.FragmentEditorFontName;
    style.FontSize = std::to_string(settings.FragmentEditorFontSize);
    style.FontWeight = settings.FragmentEditorFontBold ? "bold" : "normal";

    // An empty source ends here, before the view file is deleted or written; the editor supplies
    // its own empty page.
    if (source.empty()) {
        FragmentEditor()->WriteEmptyFragmentFile();
        Report(StatusText(BookdocStatus::TagTreeFinished));
        return TreeEmptySource;
    }

    std::string head;
    MakeCodeViewHead(head, style);
    // The old view goes first, so that a failed write does not leave an earlier source on display.
    core::FileOperation(core::FaDeleteFiles, viewFile);
    // Written beside the view file and put in its place when complete.
    const std::string fsPath = core::ToFsPath(viewFile);
    // The temporary file lies in the same folder as the view file, so the rename stays within one
    // file system.
    const std::string fsTemp = fsPath + ".part";
    int16_t result = TreeSound;
    {
        ViewFile file(fsTemp, codePage);
        if (!file.IsOpen()) core::WriteErrorLog("cannot write file: " + viewFile);
        // The byte order mark of UTF-16LE. It is written as raw bytes because Write would convert
        // it like text; Size() counts it, so item offsets are true file positions.
        file.WriteBytes("\xFF\xFE");
        file.Write("<HTML>");
        file.Write("<meta content=\"text/html; charset=");
        file.Write("unicode");
        file.Write("\" http-equiv=\"Content-Type\">");
        file.Write(head);
        file.Write("<BODY id=BodyTag STYLE=\"font-family:");
        file.Write(style.FontFamily + "; font-size:" + style.FontSize +
                   "; font-weight:" + style.FontWeight + "; text-align:" + style.TextAlign);
        file.Write("; word-wrap: break-word; margin-top:2px; margin-left:2px; margin-right:2px");
        file.Write("\" text=");
        file.Write("\"" + style.TextColor + "\"");
        file.Write(" bgColor=\"white\"");
        file.Write(">\r\n");

        bool hasBrackets = source.find_first_of("<>") != std::string::npos;
        if (hasBrackets) {
            // <STRONG> and <EM> are shown by their short names; only whole
            // names are replaced, so that <EMBED> stays as it is.
            std::string prepared;
            prepared.reserve(source.size());
            // For "<EMBED" the character after "<EM" is "B", which ends no name, so the tag is
            // copied unchanged; in "<EM>" it is ">", and the tag becomes "<I>".
            auto nameEnds = [&](size_t at) {
                return at >= source.size() || source[at] == ' ' || source[at] == '>' ||
                       source[at] == '/' || source[at] == '\t' || source[at] == '\r' ||
                       source[at] == '\n';
            };
            for (size_t i = 0; i < source.size();) {
                std::string_view rest(source.data() + i, source.size() - i);
                if (rest.starts_with("<STRONG") && nameEnds(i + 7)) {
                    prepared += "<B";
                    i += 7;
                } else if (rest.starts_with("</STRONG>")) {
                    prepared += "</B>";
                    i += 9;
                } else if (rest.starts_with("<EM") && nameEnds(i + 3)) {
                    prepared += "<I";
                    i += 3;
                } else if (rest.starts_with("</EM>")) {
                    prepared += "</I>";
                    i += 5;
                } else {
                    prepared += source[i++];
                }
            }
            // The caller's string takes on the shortened names and keeps them after the call.
            source = std::move(prepared);
            // Names have to follow the bracket directly, because both the name lookup and the
            // colouring split a tag at its blanks.
            ReplaceAll(source, "< ", "<");
            ReplaceAll(source, " >", ">");
        }

        // Text without any bracket has nothing to pair, so both views would be the same and
        // showTree is not looked at.
        if (!hasBrackets) {
            MakeVisible(source, markSpaces, colour);
            file.Write(source);
            result = TreePlainView;
        } else if (showTree) {
            result = TreeView(source, file, errorText, markSpaces, indentStep, colour);
        } else {
            CodeView(source, file, markSpaces, colour);
            result = TreeSound;
        }

        file.Write("</BODY></HTML>");
        if (file.IsOpen()) {
            // Closing before the rename writes out the buffer and shows whether any write failed.
            // The view file appears under its real name only when it is complete; otherwise the
            // temporary file is removed.
            bool written = file.Close();
            if (!written || std::rename(fsTemp.c_str(), fsPath.c_str()) != 0) {
                core::WriteErrorLog("cannot write file: " + viewFile);
                std::remove(fsTemp.c_str());
            }
        }
    }
    Report(StatusText(BookdocStatus::TagTreeFinished));
    // The value tells how the tags stand; a failed write shows in the error log, not here.
    return result;
}

void ShowHtmlCodeViewer() {
    FragmentEditor()->ShowHtmlCodeInEditorWb();
}

}  // namespace bookdoc
