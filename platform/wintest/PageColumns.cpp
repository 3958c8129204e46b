/*
 * One script measures the matching elements inside the page and returns them as text, five whole
 * numbers an element with semicolons between, which is then parsed into screen rectangles and text
 * widths.
 */
#include "platform/wintest/PageColumns.h"

#include <cstdio>
#include <sstream>

#include "platform/webview/WebViewSurface.h"

namespace wintest {

ListColumn PageColumn(webview::WebViewSurface& view, const std::string& selector,
                      const std::string& name) {
    std::string rows;
    // The width stops at the page's right edge: in a page 800 wide, a box from 700 to 900 gives
    // 100, and one starting at 850 gives -50, which ColumnFaults reports as beyond the edge.
    view.Script("(function(){var out=[],d=document.querySelectorAll('" + selector +
                    "'),shown=document.documentElement.clientWidth;"
                    "for(var i=0;i<d.length;++i){var field=d[i].tagName==='INPUT';"
                    "if(!field&&!d[i].textContent)continue;"
                    "var r=d[i].getBoundingClientRect(),t=document.createRange();"
                    "t.selectNodeContents(d[i]);"
                    "out.push([r.left,r.top,Math.min(r.right,shown)-r.left,r.height,"
                    "field?0:t.getBoundingClientRect().width].map(Math.round).join(','));}"
                    "return out.join(';');})()",
                &rows);
    ListColumn column{name, {}, {}};
    const wxPoint origin = view.View()->ClientToScreen(wxPoint(0, 0));
    std::istringstream in(rows);
    for (std::string row; std::getline(in, row, ';');) {
        int x = 0, y = 0, width = 0, height = 0, text = 0;
        if (std::sscanf(row.c_str(), "%d,%d,%d,%d,%d", &x, &y, &width, &height, &text) != 5)
            continue;
        // Script positions count from the view's corner, hence the origin. Both lists grow
        // together, so one index serves a row and its text width.
        column.Rows.emplace_back(origin.x + x, origin.y + y, width, height);
        column.TextWidths.push_back(text);
    }
    return column;
}

}  // namespace wintest
