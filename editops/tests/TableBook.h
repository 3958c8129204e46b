#pragma once
// A book of the tables under test between two paragraphs, "Before." and
// "After.", on the headless surface, with its cells found by their text and
// the beeps counted.
#include <gtest/gtest.h>

#include <string>

#include "BookFixture.h"
#include "core/BookSession.h"
#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"

namespace editops::fakes {

class TableBook {
  public:
    explicit TableBook(const std::string& tables) {
        book.doc.Load("<HTML><BODY><DIV align=justify>Before.</DIV>" + tables +
                      "<DIV align=justify>After.</DIV></BODY></HTML>");
        core::Session().BookSaved = true;
    }
    html::Element* Table(int i = 0) { return book.doc.GetElementsByTagName("TABLE").Item(i); }
    html::Element* Cell(const std::string& text) {
        for (html::Element* cell : book.doc.GetElementsByTagName("TD"))
            if (cell->InnerText() == text) return cell;
        ADD_FAILURE() << "no cell " << text;
        return nullptr;
    }
    // A client point inside the cell's text.
    struct Point {
        int X = -1, Y = -1;
    };
    Point In(const std::string& cellText) {
        html::Element* cell = Cell(cellText);
        if (!cell) return {};
        const html::Rect r = cell->BoundingRect();
        return {r.Left + 2, r.Top + r.Height / 2};
    }
    std::string Body() { return book.doc.Body()->InnerHtml(); }

    BookFixture book{0};
    int beeps = 0;
    core::CountedBeeps countedBeeps{beeps};
};

}  // namespace editops::fakes
