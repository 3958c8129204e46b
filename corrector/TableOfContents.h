#pragma once
// The linked table of contents of the live book: an anchor in every title and
// a block of lines linking to them (the BCONTENTS span), built and taken out
// again, with the corrector's contents button kept in step.
#include <cstdint>
#include <string>

namespace html {
class Document;
}

namespace corrector {

// The Correct toolbar's contents button as the floating corrector window
// shows it; the window registers itself while it is shown.
class ContentsButton {
  public:
    virtual ~ContentsButton() = default;
    virtual void SetContentsButton(int image, const std::string& tooltip) = 0;
};
// Null clears; the window does so when it goes.
void SetContentsButtonWindow(ContentsButton* button);

inline constexpr int TocButtonIndex = 12, TocInsertImage = 14, TocDeleteImage = 20;

bool TocExists(const html::Document& doc);
// Deletes the contents block when the book has one, else builds it.
// `minTitleGap`: -1 lists a title only when text parts it from the title
// before it (a heading of two lines once), below 1 every title, any other
// value a least distance in pixels from the title before it.
void ToggleTableOfContents(html::Document& doc, int32_t minTitleGap);
void BuildTableOfContents(html::Document& doc, int32_t minTitleGap);
// The contents button from TocExists, while the corrector window is shown.
void RefreshTocButton(const html::Document& doc);

}  // namespace corrector
