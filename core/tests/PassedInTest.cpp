#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/PassedIn.h"
#include "core/ServiceSlot.h"
#include "core/TempProgramFolder.h"

namespace {

// What a lower folder would declare: each call's own body is what the caller
// gets while nothing is passed in.
class IShelf {
  public:
    virtual ~IShelf() = default;
    virtual std::string Title(int) {
        return core::NotPassedIn<std::string>("IShelf.Title", "bookdoc");
    }
    virtual bool Tidy() { return core::NotPassedIn<bool>("IShelf.Tidy", "bookdoc"); }
    // A call the caller can go on without: no line.
    virtual int Count() { return 0; }
};

class Shelf : public IShelf {
  public:
    std::string Title(int n) override { return "book " + std::to_string(n); }
    bool Tidy() override { return true; }
    int Count() override { return 3; }
};

bool Listed(const core::PassedInBase* holder) {
    const auto& all = core::PassedInInterfaces();
    return std::find(all.begin(), all.end(), holder) != all.end();
}

std::string Log() {
    return core::ReadWholeFile(core::Core().ErrorLogFile);
}

TEST(PassedIn, CallsReachTheImplementerPassedIn) {
    core::PassedIn<IShelf> holder{"IShelf", "bookdoc"};
    EXPECT_TRUE(Listed(&holder));
    EXPECT_EQ(holder.Name(), std::string("IShelf"));
    EXPECT_EQ(holder.Folder(), std::string("bookdoc"));
    EXPECT_FALSE(holder.IsPassedIn());
    Shelf shelf;
    holder.Use(&shelf);
    EXPECT_TRUE(holder.IsPassedIn());
    EXPECT_EQ(holder->Title(2), "book 2");
    EXPECT_EQ((*holder).Count(), 3);
    holder.Use(nullptr);
    EXPECT_EQ(holder->Count(), 0);
}

TEST(PassedIn, HolderLeavesTheListWhenItEnds) {
    const core::PassedInBase* seen = nullptr;
    {
        core::PassedIn<IShelf> holder{"IShelf", "bookdoc"};
        seen = &holder;
        EXPECT_TRUE(Listed(seen));
    }
    EXPECT_FALSE(Listed(seen));
}

// Without an implementer the calls fail; a person's action that reached one
// says so once per call and log, the program's own calls stay quiet.
TEST(PassedIn, CallWithoutImplementerReportsOnceInAPersonsAction) {
    core::TempProgramFolder dir;
    core::PassedIn<IShelf> holder{"IShelf", "bookdoc"};
    EXPECT_EQ(holder->Title(1), "");
    EXPECT_EQ(Log(), "");
    core::PersonAction action;
    EXPECT_EQ(holder->Title(1), "");
    EXPECT_FALSE(holder->Tidy());
    EXPECT_EQ(holder->Title(2), "");
    EXPECT_EQ(holder->Count(), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("service not bound: IShelf.Title (filled by bookdoc)"), std::string::npos);
    EXPECT_NE(log.find("service not bound: IShelf.Tidy (filled by bookdoc)"), std::string::npos);
    EXPECT_EQ(log.find("IShelf.Title"), log.rfind("IShelf.Title")) << log;
}

TEST(PassedIn, UsingImplementerPutsBackWhatWasThere) {
    core::PassedIn<IShelf> holder{"IShelf", "bookdoc"};
    Shelf first, fake;
    holder.Use(&first);
    {
        core::UsingImplementer<IShelf> using_(holder, fake);
        EXPECT_EQ(holder.Get(), &fake);
    }
    EXPECT_EQ(holder.Get(), &first);
}

}  // namespace
