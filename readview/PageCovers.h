#pragma once
// The two covers over the book view that hide the lines the page edges cut,
// the page boxes' Enter, and the jump that brings an element or a stored
// position into view.
#include <cstdint>
#include <string>

namespace html {
class Element;
}

namespace readview {

void UpdatePageCovers();
void PlaceTopCover(int edge);
void PlaceBottomCover(int edge);
void PlaceTopCoverPlain(int edge);
void PlaceBottomCoverPlain(int edge);
// The left edge of the covers over the view.
inline constexpr int CoverLeft = 2;

inline constexpr int KeyEnter = 13;
// Enter in a page box goes to the page typed; other keys are left to the box.
void GoToTypedPage(int keyCode);

struct ElementJump {
    std::string Name, SecondName = {};
    int32_t Position = 0, SourceIndex = 0;
    bool UsePosition = false, Select = false, Centre = false;
    html::Element* Element = nullptr;
};
void GoToElement(const ElementJump& jump);

}  // namespace readview
