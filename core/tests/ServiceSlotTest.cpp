#include <gtest/gtest.h>

#include <algorithm>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/ServiceSlot.h"
#include "core/TempProgramFolder.h"

namespace {

struct Hooks {
    core::ServiceSlot<std::string(const std::string&)> Upper{"Test.Upper", "textlib"};
    core::ServiceSlot<int(int)> Twice{"Test.Twice", "bookdoc", [](int x) { return 2 * x; }};
    core::ServiceSlot<void(std::string&)> Tidy{"Test.Tidy", "mainwin"};
};

bool Listed(const core::ServiceSlotBase* slot) {
    const auto& all = core::ServiceSlots();
    return std::find(all.begin(), all.end(), slot) != all.end();
}

std::string Log() {
    return core::ReadWholeFile(core::Core().ErrorLogFile);
}

TEST(ServiceSlot, BoundSlotCallsItsBinding) {
    Hooks h;
    h.Upper = [](const std::string& s) { return s + "!"; };
    h.Twice = [](int x) { return x + 100; };
    EXPECT_TRUE(h.Upper.IsBound());
    EXPECT_EQ(h.Upper("a"), "a!");
    EXPECT_EQ(h.Twice(1), 101);
    EXPECT_EQ(h.Upper.Name(), std::string("Test.Upper"));
    EXPECT_EQ(h.Upper.Folder(), std::string("textlib"));
}

TEST(ServiceSlot, EmptySlotRunsItsStandInQuietly) {
    core::TempProgramFolder dir;
    Hooks h;
    EXPECT_FALSE(h.Twice.IsBound());
    EXPECT_TRUE(h.Twice.CanServe());
    EXPECT_EQ(h.Twice(4), 8);
    EXPECT_EQ(Log(), "");
}

// An empty slot without stand-in fails the step and, when a person's action
// reached it, says so once per log.
TEST(ServiceSlot, EmptySlotWithoutStandInReportsAndFails) {
    core::TempProgramFolder dir;
    Hooks h;
    // The program's own call (its start-up) fails quietly.
    EXPECT_EQ(h.Upper("a"), "");
    EXPECT_EQ(Log(), "");
    core::PersonAction action;
    EXPECT_EQ(h.Upper("a"), "");
    EXPECT_EQ(h.Upper.CallOr("failed", "a"), "failed");
    std::string text = "x";
    h.Tidy(text);
    EXPECT_EQ(text, "x");
    EXPECT_EQ(Log(),
              "service not bound: Test.Upper (filled by textlib)\r\n"
              "service not bound: Test.Tidy (filled by mainwin)\r\n");
}

// Copies and resets of a hook record keep every slot listed once, under its
// own name, and a reset empties the bindings.
TEST(ServiceSlot, RecordsResetAndCopyKeepTheList) {
    Hooks h;
    h.Upper = [](const std::string& s) { return s; };
    EXPECT_TRUE(Listed(&h.Upper));
    {
        Hooks saved = h;
        EXPECT_TRUE(Listed(&saved.Upper));
        EXPECT_TRUE(saved.Upper.IsBound());
        h = Hooks{};
        EXPECT_FALSE(h.Upper.IsBound());
        EXPECT_TRUE(h.Twice.HasStandIn());
        h = saved;
    }
    EXPECT_TRUE(h.Upper.IsBound());
    EXPECT_TRUE(Listed(&h.Upper));
    const auto n = std::count_if(core::ServiceSlots().begin(), core::ServiceSlots().end(),
                                 [](auto* s) { return std::string(s->Name()) == "Test.Upper"; });
    EXPECT_EQ(n, 1);
    h.Upper = nullptr;
    EXPECT_FALSE(h.Upper.IsBound());
}

}  // namespace
