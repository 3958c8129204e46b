#pragma once
// A long page is parsed piece by piece, so that the parser's own tree, many
// times as large as the page, never exists for the whole book at once: the
// page's head and the body's start, then runs of the body's top blocks, each
// parsed after the same head and built into our tree before the next one is
// parsed. A piece stands alone only where the parser stands in the body with
// nothing else open (no block, no table, no formatting to carry over): the
// parse checks that at every cut and reads the page whole where it is not so.
#include <cstddef>
#include <string_view>
#include <vector>

namespace html {

// The element that marks a cut in a piece's parse: it lands straight in the
// body, as a normal element, only where nothing else is open there.
inline constexpr std::string_view PieceCutMark = "<fc-piece-cut></fc-piece-cut>";

struct PageCuts {
    // Where the body's start tag begins and where its content begins.
    size_t BodyTag = 0, Content = 0;
    // The cuts, in order: each one just before a start tag that begins a
    // line, about `pieceBytes` apart; the last piece runs to the page's end.
    std::vector<size_t> At;
};

// The cuts of a page of at least two pieces; none (empty At) when the page is
// shorter, has no explicit body start tag, or holds what a piece cannot see
// of the pieces before it (a form, a frameset, a template, the markers of
// applets, objects and marquees, or an html or body start tag after the first
// cut).
PageCuts CutPage(std::string_view utf8, size_t pieceBytes);

}  // namespace html
