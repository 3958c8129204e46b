#pragma once
// Books for the benchmarks of clicks and pointer moves: paragraphs with
// titles and an epigraph now and then (with `tablesAndNotes`, also tables and
// note links), loaded on the headless surface and scrolled to their middle.
#include <map>
#include <string>
#include <utility>

#include "core/GlobalDefinitions.h"
#include "core/TempProgramFolder.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"

namespace clickbooks {

inline std::string MakeBook(size_t bytes, bool tablesAndNotes) {
    const std::string para =
        "The wind drove the leaves along the pavement, and the lamps came on one after "
        "another while he walked and thought about the day to come. ";
    std::string s = "<HTML><BODY>";
    for (int n = 0; s.size() < bytes; ++n) {
        const std::string number = std::to_string(n);
        if (n % 60 == 0)
            s += "<SPAN id=title><DIV align=center><B>Chapter " + number + "</B></DIV></SPAN>";
        if (n % 120 == 1)
            s += "<SPAN id=epigraph><DIV align=justify>" + para + "</DIV><DIV align=justify>" +
                 para + "</DIV></SPAN>";
        if (tablesAndNotes && n % 40 == 7)
            s += "<TABLE><TR><TD>cell " + number + "</TD><TD>" + para + "</TD></TR></TABLE>";
        const std::string mark = tablesAndNotes ? "<A href=\"#n" + number + "\">" + number + "</A>"
                                                : "<B>" + number + "</B>";
        s += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + para + mark + " " + para + "</DIV>";
    }
    return s + "</BODY></HTML>";
}

// A loaded book on the headless surface, scrolled to its middle.
struct HeadlessBook {
    html::HeadlessSurface surface;
    html::Document doc;
    HeadlessBook(int mb, bool tablesAndNotes) {
        static core::TempProgramFolder dir;
        core::InitGlobalDefinitions();
        doc.SetSurface(&surface);
        doc.Load(MakeBook(static_cast<size_t>(mb) * 1024 * 1024, tablesAndNotes));
        doc.GetWindow().ScrollTo(0, doc.Body()->ScrollHeight() / 2);
    }
};

// The book of `mb` MB, loaded once and kept to the end of the program: the
// selection state may keep a range of it.
inline HeadlessBook& SharedBook(int mb, bool tablesAndNotes) {
    static auto* books = new std::map<std::pair<int, bool>, HeadlessBook*>;
    HeadlessBook*& b = (*books)[{mb, tablesAndNotes}];
    if (!b) b = new HeadlessBook(mb, tablesAndNotes);
    return *b;
}

}  // namespace clickbooks
