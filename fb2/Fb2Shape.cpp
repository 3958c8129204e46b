#include "fb2/Fb2Shape.h"

#include <string_view>
#include <utility>
#include <vector>

#include "core/StringHelpers.h"

namespace fb2 {
namespace {

const char SectionOpen[] = "<section>";
const char SectionClose[] = "</section>";

// A section with what it holds, or one whole element (or a run of loose
// text) that the shape does not look into.
struct Node {
    bool Section = false;
    std::string Text;  // a section's start tag, an element's whole text
    std::string Name;  // an element's name; "" for loose text
    std::vector<Node> Children;
};

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string NameOf(std::string_view tag, bool& end) {
    size_t at = 1;
    end = at < tag.size() && tag[at] == '/';
    if (end) ++at;
    const size_t start = at;
    while (at < tag.size() && tag[at] != ' ' && tag[at] != '>' && tag[at] != '/' &&
           tag[at] != '\r' && tag[at] != '\n')
        ++at;
    return std::string(tag.substr(start, at - start));
}

// A start tag of `name` at `at`: the name is followed by a blank, "/" or ">".
bool StartTagAt(std::string_view text, size_t at, const std::string& name) {
    const size_t after = at + 1 + name.size();
    return after < text.size() && (text[after] == ' ' || text[after] == '>' || text[after] == '/');
}

// Where the element that starts with the tag at `at` (ending at `gt`) ends:
// the position after its end tag, nested elements of its name counted;
// npos when it has none.
size_t ElementEnd(std::string_view text, size_t gt, const std::string& name) {
    const std::string open = "<" + name, close = "</" + name + ">";
    int depth = 1;
    size_t from = gt + 1;
    while (depth > 0) {
        const size_t closeAt = text.find(close, from);
        if (closeAt == std::string::npos) return std::string::npos;
        size_t openAt = text.find(open, from);
        while (openAt != std::string::npos && openAt < closeAt && !StartTagAt(text, openAt, name))
            openAt = text.find(open, openAt + 1);
        if (openAt != std::string::npos && openAt < closeAt) {
            const size_t openEnd = text.find('>', openAt);
            if (openEnd == std::string::npos) return std::string::npos;
            if (text[openEnd - 1] != '/') ++depth;
            from = openEnd + 1;
            continue;
        }
        --depth;
        from = closeAt + close.size();
    }
    return from;
}

Node Item(std::string text, std::string name) {
    Node n;
    n.Text = std::move(text);
    n.Name = std::move(name);
    return n;
}

// The body's tree of sections; what stands between its tags is an element
// or loose text. A section end without its start goes, as does a start
// tag whose element never ends.
Node ReadBody(const std::string& text, std::string& bodyTag) {
    Node body;
    body.Section = true;
    std::vector<Node*> open{&body};
    size_t pos = 0;
    if (text.compare(0, 5, "<body") == 0) {
        const size_t gt = text.find('>');
        bodyTag = text.substr(0, gt + 1);
        pos = gt + 1;
    }
    while (pos < text.size()) {
        const size_t lt = text.find('<', pos);
        const size_t stop = lt == std::string::npos ? text.size() : lt;
        if (!IsBlank(std::string_view(text).substr(pos, stop - pos)))
            open.back()->Children.push_back(Item(text.substr(pos, stop - pos), ""));
        if (lt == std::string::npos) break;
        const size_t gt = text.find('>', lt);
        if (gt == std::string::npos) break;
        bool end = false;
        const std::string name = NameOf(std::string_view(text).substr(lt, gt + 1 - lt), end);
        pos = gt + 1;
        if (name == "section") {
            if (end && open.size() > 1) open.pop_back();
            if (end) continue;
            Node section;
            section.Section = true;
            section.Text = text.substr(lt, gt + 1 - lt);
            open.back()->Children.push_back(std::move(section));
            open.push_back(&open.back()->Children.back());
            continue;
        }
        if (end || name.empty()) continue;
        if (text[gt - 1] == '/') {
            open.back()->Children.push_back(Item(text.substr(lt, gt + 1 - lt), name));
            continue;
        }
        const size_t after = ElementEnd(text, gt, name);
        if (after == std::string::npos) continue;
        open.back()->Children.push_back(Item(text.substr(lt, after - lt), name));
        pos = after;
    }
    return body;
}

// The place of an element among the first things of its container, or -1.
// A body holds picture, title, epigraphs; a section title, epigraphs,
// picture, annotation.
int HeadRank(const Node& n, bool body) {
    if (n.Section) return -1;
    if (body) {
        if (n.Name == "image") return 0;
        if (n.Name == "title") return 1;
        if (n.Name == "epigraph") return 2;
        return -1;
    }
    if (n.Name == "title") return 0;
    if (n.Name == "epigraph") return 1;
    if (n.Name == "image") return 2;
    if (n.Name == "annotation") return 3;
    return -1;
}

bool Repeats(const Node& n) {
    return n.Name == "epigraph";
}

// A title, epigraph or annotation after a section's text: it starts the
// next section.
bool StartsNextSection(const Node& n) {
    return !n.Section && (n.Name == "title" || n.Name == "epigraph" || n.Name == "annotation");
}

bool IsEmptyLine(const Node& n) {
    return !n.Section && n.Name == "empty-line";
}

void WriteItem(const Node& n, std::string& out) {
    if (n.Name.empty()) {
        out += "<p>" + core::TrimBlanks(n.Text) + "</p>";
        return;
    }
    out += n.Text;
}

void WriteSection(std::string open, std::vector<Node> children, std::string& out);

// The blocks and sections after the head: runs of blocks beside sections get
// sections of their own (a run of empty lines goes), and a body's blocks
// always do.
void WriteContent(std::vector<Node>& items, bool body, std::string& out) {
    bool sections = body;
    for (const Node& n : items) sections = sections || n.Section;
    if (!sections) {
        for (const Node& n : items) WriteItem(n, out);
        return;
    }
    std::vector<Node> run;
    const auto flush = [&] {
        bool onlyEmpty = true;
        for (const Node& n : run) onlyEmpty = onlyEmpty && IsEmptyLine(n);
        if (!onlyEmpty) WriteSection(SectionOpen, std::move(run), out);
        run.clear();
    };
    for (Node& n : items) {
        if (!n.Section) {
            run.push_back(std::move(n));
            continue;
        }
        flush();
        WriteSection(std::move(n.Text), std::move(n.Children), out);
    }
    flush();
}

// Writes the head and returns where the content starts; empty lines among
// the head elements go, those before the content stay when it is text.
size_t WriteHead(const std::vector<Node>& children, bool body, std::string& out) {
    int rank = -1;
    size_t i = 0, pendingFrom = 0;
    for (; i < children.size(); ++i) {
        const Node& n = children[i];
        if (IsEmptyLine(n)) continue;
        const int r = HeadRank(n, body);
        if (r < 0 || r < rank || (r == rank && !Repeats(n))) break;
        WriteItem(n, out);
        rank = r;
        pendingFrom = i + 1;
    }
    // Empty lines before a section go; before other content they stay.
    if (i < children.size() && children[i].Section) return i;
    return pendingFrom;
}

void WriteSection(std::string open, std::vector<Node> children, std::string& out) {
    // A plain section of empty lines alone holds nothing (one with an id
    // is a link's target and stays).
    bool empty = open == SectionOpen;
    for (const Node& n : children) empty = empty && IsEmptyLine(n);
    if (empty) return;
    for (;;) {
        out += open;
        const size_t start = WriteHead(children, false, out);
        size_t next = start;
        while (next < children.size() && !StartsNextSection(children[next])) ++next;
        std::vector<Node> content(std::make_move_iterator(children.begin() + start),
                                  std::make_move_iterator(children.begin() + next));
        WriteContent(content, false, out);
        out += SectionClose;
        if (next >= children.size()) return;
        children.erase(children.begin(), children.begin() + next);
        open = SectionOpen;
    }
}

}  // namespace

void ShapeFb2Body(std::string& body) {
    std::string bodyTag = "<body>";
    Node root = ReadBody(body, bodyTag);
    std::string out;
    out.reserve(body.size() + 256);
    out += bodyTag;
    const size_t start = WriteHead(root.Children, true, out);
    std::vector<Node> content(std::make_move_iterator(root.Children.begin() + start),
                              std::make_move_iterator(root.Children.end()));
    const size_t before = out.size();
    WriteContent(content, true, out);
    // A body holds one section at least.
    if (out.size() == before) out += std::string(SectionOpen) + SectionClose;
    body.swap(out);
}

}  // namespace fb2
