#pragma once
// The main body's sections given the order a VuviderBook file keeps: a body
// holds its picture, title and epigraphs and then sections only; a section
// its title, epigraphs, picture and annotation first and then either
// sections or other blocks, never both. Blocks that stand beside sections
// get a section of their own, a title or epigraph after a section's text
// starts the next section, empty lines that stand where no block may stand
// go, a stray section end goes and every open section is closed.
#include <string>

namespace fb2 {

// `body` starts with the body's start tag and holds no end tag of it.
void ShapeFb2Body(std::string& body);

}  // namespace fb2
