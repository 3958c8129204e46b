/*
 * Small helpers over byte strings: some rewrite the caller's string in place, the others only
 * examine a view. SqueezeRuns and RemoveChars build a second string and swap it in, while the tag
 * and entity passes hand the scanning to textlib. No state is kept between calls.
 */
#include "bookdoc/MakerText.h"

#include "textlib/TextPrimitives.h"

namespace bookdoc {

void SqueezeRuns(std::string& text, std::string_view piece) {
    // An empty piece would match everywhere without moving p, and the loop would never end.
    if (piece.empty()) return;
    std::string out;
    out.reserve(text.size());
    size_t p = 0;
    while (p < text.size()) {
        if (text.compare(p, piece.size(), piece) == 0) {
            out += piece;
            // p never passes text.size(), where compare still works and finds an empty rest. With
            // piece "ab", "ababxab" becomes "abxab".
            p += piece.size();
            while (text.compare(p, piece.size(), piece) == 0) p += piece.size();
        } else {
            out += text[p++];
        }
    }
    text.swap(out);
}

// In place, over the text library's scanners.
void ReplaceTags(std::string& text, std::string_view with) {
    text = textlib::ReplaceTags(text, with);
}

void ReplaceEntities(std::string& text, size_t maxInner, std::string_view with) {
    text = textlib::ReplaceEntityForms(text, with, maxInner);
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
    // The size test comes first because the subtraction would wrap round for a tail longer than
    // the text.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string TagAttribute(std::string_view tag, std::string_view name, size_t* valueStart,
                         size_t* valueLength) {
    size_t i = 0;
    while ((i = core::FindNoCaseAscii(tag, name, i)) != std::string_view::npos) {
        size_t after = i + name.size();
        // The name must follow white space, so "id" is not found inside "data-id=".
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
            // A bare value also ends at ">": in "<img src=a.png>" the value starts at 9 and has
            // length 5.
            if (end == std::string_view::npos) end = tag.size();
        }
        if (valueStart) *valueStart = start;
        if (valueLength) *valueLength = end - start;
        return std::string(tag.substr(start, end - start));
    }
    // valueStart and valueLength are not written when the attribute is missing.
    return "";
}

bool IsBlankText(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\xA0') return false;
    // An empty text counts as blank.
    return true;
}

}  // namespace bookdoc
