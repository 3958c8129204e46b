#pragma once
// The kept VuviderBook description: the one way the exporters and the own
// book file touch the description file beside an imported book, in the book
// folder of the session they are handed. Each routine works on the caller's
// copy of the book html.
#include <string>

namespace core {
struct BookSession;
}

namespace importers {

// The description part of the kept file ("" when there is none); with
// `removeMarks` the traces go from the book first. The book's link then
// targets the description's first heading.
std::string GetFb2DescriptionHtml(const core::BookSession& book, std::string& html,
                                  bool removeMarks);
// The html without the end marker and the description link line.
std::string RemoveFb2DescriptionMarks(std::string& html);
// Puts the description at the end marker (or before the end of the body when
// the marker is gone); with `markCentred` every centred line of it starts
// with character 29. A book without a kept file stays as it is.
void InsertFb2Description(const core::BookSession& book, std::string& html, bool markCentred);
// The own book file carries the whole kept file in a span of its own.
void AppendFb2DescriptionSpan(const core::BookSession& book, std::string& html);

// What the page-image variant did.
struct Fb2DescriptionBookImg {
    bool Inserted = false;  // the description was put in
    bool LinkKept = false;  // the link line stayed as a working link
};
// The page-image variant: only at an end marker, on a page of its own by
// setting, the link line kept or removed by setting.
Fb2DescriptionBookImg InsertFb2DescriptionBookImg(const core::BookSession& book, std::string& html);

}  // namespace importers
