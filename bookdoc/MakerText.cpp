#include "bookdoc/MakerText.h"

namespace bookdoc {

void SqueezeRuns(std::string& text, std::string_view piece) {
    if (piece.empty()) return;
    std::string out;
    out.reserve(text.size());
    size_t p = 0;
    while (p < text.size()) {
        if (text.compare(p, piece.size(), piece) == 0) {
            out += piece;
            p += piece.size();
            while (text.compare(p, piece.size(), piece) == 0) p += piece.size();
        } else {
            out += text[p++];
        }
    }
    text.swap(out);
}

void ReplaceTags(std::string& text, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    size_t p = 0;
    for (;;) {
        size_t lt = text.find('<', p);
        if (lt == std::string::npos) break;
        size_t gt = text.find('>', lt + 1);
        if (gt == std::string::npos) break;
        out.append(text, p, lt - p);
        out += with;
        p = gt + 1;
    }
    out.append(text, p, std::string::npos);
    text.swap(out);
}

void ReplaceEntities(std::string& text, size_t maxInner, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    size_t p = 0;
    while (p < text.size()) {
        if (text[p] == '&') {
            size_t q = p + 1;
            while (q < text.size() && q - p - 1 <= maxInner && text[q] != ';') ++q;
            if (q < text.size() && text[q] == ';' && q - p - 1 <= maxInner) {
                out += with;
                p = q + 1;
                continue;
            }
        }
        out += text[p++];
    }
    text.swap(out);
}

void RemoveChars(std::string& text, std::string_view chars) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (chars.find(c) == std::string_view::npos) out += c;
    text.swap(out);
}

bool StartsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string TagAttribute(std::string_view tag, std::string_view name, size_t* valueStart,
                         size_t* valueLength) {
    size_t i = 0;
    while ((i = core::FindNoCaseAscii(tag, name, i)) != std::string_view::npos) {
        size_t after = i + name.size();
        bool boundary = i > 0 && (tag[i - 1] == ' ' || tag[i - 1] == '\t' || tag[i - 1] == '\r' ||
                                  tag[i - 1] == '\n');
        if (!boundary || after >= tag.size() || tag[after] != '=') {
            ++i;
            continue;
        }
        size_t v = after + 1;
        size_t start, end;
        if (v < tag.size() && (tag[v] == '"' || tag[v] == '\'')) {
            start = v + 1;
            end = tag.find(tag[v], start);
            if (end == std::string_view::npos) end = tag.size();
        } else {
            start = v;
            end = tag.find_first_of(" \t\r\n>", v);
            if (end == std::string_view::npos) end = tag.size();
        }
        if (valueStart) *valueStart = start;
        if (valueLength) *valueLength = end - start;
        return std::string(tag.substr(start, end - start));
    }
    return "";
}

bool IsBlankText(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\xA0') return false;
    return true;
}

}  // namespace bookdoc
