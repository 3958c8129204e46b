#pragma once
// The VuviderBook export's program-wide values that are not kept in the
// settings: they live for one program run.
#include <string>
#include <vector>

#include "fb2/Fb2Options.h"
#include "fb2/Fb2Page.h"

namespace fb2 {

struct Fb2State {
    // "import id": cleared at every start.
    int ImportId = 0;
    // True while the export window is loaded.
    bool WindowOpen = false;

    // The export under way; ResetFb2Export empties these at its start.
    // The binary elements of the book's pictures (the cover first), written
    // after the bodies in this order. Each is kept apart, so that the list of
    // a book of many pictures grows without copying what it already holds.
    std::vector<std::string> BinaryList;
    // The notes body ("<body name="notes">" ... "</body>").
    std::string NotesBody;
    // Link targets ("#id" in double quotes) that lead to a later anchor of an
    // element, and the target of that element's first anchor.
    std::vector<std::string> LinkRedirectFrom, LinkRedirectTo;
    // The heading preparation took the book's first picture as its own.
    bool HeadingPictureTaken = false;
    std::string HeadingPicturePath;
    // Plain texts taken out of the book heading, and the body title built
    // from them.
    std::string HeadingAuthor, HeadingTitle, HeadingSubtitle, BodyTitle;
    // The body's own title and epigraphs, which stood before the first of
    // the book's sections; the body title is built only for a body without
    // its own.
    std::string BodyHead;
    // The book is an opened VuviderBook whose body had no title: it gets
    // none of the headings either.
    bool NoBodyTitle = false;
    // The book text holds the section editor's marks.
    bool HasSectionMarks = false;

    // Kept from one export to the next.
    std::string CoverPath, CoverImgTag, SectionCloseTags, LastFile;
    // The current book's kept description page (set by CheckForFb2Description).
    std::string DescriptionHtmlPath = {};
    // Where an imported description's cover goes: the book's work folder and
    // "Fb2CoverImp.jpg" (the extension follows the picture); set when the
    // window loads.
    std::string ImportedCoverPath = {};
};

Fb2State& Fb2();
void ResetFb2State();
// Empties the values that belong to one export.
void ResetFb2Export();

// The window's option boxes from the settings record and this run's state,
// and back.
OptionBoxes OptionsFromSettings();
void StoreOptions(const OptionBoxes& boxes);

// What the page takes from the open book, with today's date and a new id.
BookFacts GatherBookFacts();

}  // namespace fb2
