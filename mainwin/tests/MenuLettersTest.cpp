/*
 * Checks the letters of the top menus against the book's own keys, how a letter is marked in its
 * caption, and when pressing Alt alone opens the menu bar. The letter and caption functions are
 * called directly and share no state between tests; the Alt cases each drive a fresh LoneAltKey
 * through a sequence of presses, releases and interruptions. Letter 0 means a menu without one.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "mainwin/BookEvents.h"
#include "mainwin/MainMenu.h"
#include "mainwin/MenuLetters.h"

namespace mainwin {
namespace {

// Every menu letter is one of its caption's, used once, and no Alt key of the
// book claims it: the book's keys keep working where the menus are reached.
TEST(MenuLetters, LettersAreTheCaptionsOwnAndLeaveTheBooksAltKeys) {
    std::set<char> used;
    int withLetter = 0;
    for (int i = 0; i < TopMenuCount; ++i) {
        const char letter = TopMenuLetter(i);
        if (!letter) continue;
        ++withLetter;
        std::string upper = TopMenuCaptions[i];
        // The letters are compared as capitals, hence the upper-case copy. toupper is defined only
        // for unsigned char values and EOF, so the cast keeps bytes above 127 in range.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_NE(upper.find(letter), std::string::npos) << TopMenuCaptions[i];
        EXPECT_TRUE(used.insert(letter).second) << letter;
        for (bool shift : {false, true})
            EXPECT_FALSE(ShortcutClaimsKey({letter, false, true, shift, ""}))
                << "Alt+" << letter << " is a book key";
    }
    // Only the menus that cannot have one go without: File, View, one of Go
    // and Tools (O), one of Insert, Convertors and Configuration (N, R).
    EXPECT_EQ(withLetter, TopMenuCount - 4);
    EXPECT_EQ(TopMenuLetter(0), 0);
    EXPECT_EQ(TopMenuLetter(4), 0);
    // The check itself sees the book's keys.
    EXPECT_TRUE(ShortcutClaimsKey({'F', false, true, false, ""}));
    EXPECT_TRUE(ShortcutClaimsKey({'T', false, true, false, ""}));
}

TEST(MenuLetters, CaptionMarksTheFirstOccurrenceOfItsLetter) {
    struct Case {
        const char* caption;
        char letter;
        const char* marked;
    };
    // A capital letter finds either case: D marks the d of Edit. The mark goes before the first
    // match; an ampersand of the caption itself is doubled so that it is not read as a mark, and a
    // letter that is 0 or not in the caption leaves the text unmarked.
    const Case cases[] = {
        {"\xC2\xA0"
         "Edit",
         'D',
         "\xC2\xA0"
         "E&dit"},
        {"Make eBooks", 'B', "Make e&Books"},
        {"Convertors", 'R', "Conve&rtors"},
        {"File", 0, "File"},
        {"Tom & Jerry", 'J', "Tom && &Jerry"},
        {"View", 'Q', "View"},
    };
    for (const Case& c : cases) EXPECT_EQ(CaptionWithMenuLetter(c.caption, c.letter), c.marked);
}

TEST(MenuLetters, OnlyALoneAltOpensTheBar) {
    enum Step { AltDown, AltUp, OtherDown, OtherUp, Button, FocusLost };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool opens;
    };
    const Case cases[] = {
        {"alone", {AltDown, AltUp}, true},
        {"held with repeats", {AltDown, AltDown, AltDown, AltUp}, true},
        {"Alt+T", {AltDown, OtherDown, OtherUp, AltUp}, false},
        {"Alt+click", {AltDown, Button, AltUp}, false},
        {"window switched", {AltDown, FocusLost, AltUp}, false},
        {"after Alt+T, alone again", {AltDown, OtherDown, AltUp, AltDown, AltUp}, true},
        {"release without press", {AltUp}, false},
    };
    for (const Case& c : cases) {
        LoneAltKey k;
        bool opened = false;
        for (Step s : c.steps) {
            switch (s) {
                case AltDown:
                    k.KeyDown(true);
                    break;
                case AltUp:
                    // Each Alt release overwrites opened, so the last one decides: after Alt+T the
                    // first release gives false, and the lone press that follows gives true.
                    opened = k.KeyUp(true);
                    break;
                case OtherDown:
                    k.KeyDown(false);
                    break;
                case OtherUp:
                    EXPECT_FALSE(k.KeyUp(false));
                    break;
                case Button:
                    k.Interrupt();
                    break;
                case FocusLost:
                    k.Reset();
                    break;
            }
        }
        EXPECT_EQ(opened, c.opens) << c.name;
    }
}

}  // namespace
}  // namespace mainwin
