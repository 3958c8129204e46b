#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/html/SmallList.h"

using namespace html;

namespace {

// Each change is made to the list and to a vector; they must agree.
enum class Op {
    PushBack,
    InsertFront,
    InsertMiddle,
    InsertBack,
    InsertOwnElement,  // a copy of the list's first element, at its end
    InsertRangeFront,
    InsertRangeMiddle,
    InsertRangeBack,
    InsertOwnRange,  // the list's own elements, before its first
    EraseFront,
    EraseMiddle,
    EraseBack,
    EraseRangeMiddle,
    EraseAll,
    ClearAndShrink,
    EraseToOneAndShrink,
};

struct Case {
    const char* name;
    Op op;
};

const Case kCases[] = {
    {"push_back", Op::PushBack},
    {"insert at the front", Op::InsertFront},
    {"insert in the middle", Op::InsertMiddle},
    {"insert at the back", Op::InsertBack},
    {"insert a copy of its own element", Op::InsertOwnElement},
    {"insert a range at the front", Op::InsertRangeFront},
    {"insert a range in the middle", Op::InsertRangeMiddle},
    {"insert a range at the back", Op::InsertRangeBack},
    {"insert its own elements", Op::InsertOwnRange},
    {"erase the first", Op::EraseFront},
    {"erase one in the middle", Op::EraseMiddle},
    {"erase the last", Op::EraseBack},
    {"erase a range in the middle", Op::EraseRangeMiddle},
    {"erase everything", Op::EraseAll},
    {"clear and shrink", Op::ClearAndShrink},
    {"erase down to one and shrink", Op::EraseToOneAndShrink},
};

template <class L, class T>
void Apply(L& l, Op op, const std::vector<T>& more) {
    const size_t n = l.size();
    switch (op) {
        case Op::PushBack:
            l.push_back(more[0]);
            break;
        case Op::InsertFront:
            l.insert(l.begin(), more[0]);
            break;
        case Op::InsertMiddle:
            l.insert(l.begin() + n / 2, more[0]);
            break;
        case Op::InsertBack:
            l.insert(l.end(), more[0]);
            break;
        case Op::InsertOwnElement:
            if (n) l.insert(l.end(), l[0]);
            break;
        case Op::InsertRangeFront:
            l.insert(l.begin(), more.begin(), more.end());
            break;
        case Op::InsertRangeMiddle:
            l.insert(l.begin() + n / 2, more.begin(), more.end());
            break;
        case Op::InsertRangeBack:
            l.insert(l.end(), more.begin(), more.end());
            break;
        case Op::InsertOwnRange: {
            // A vector may not take its own elements; the list is given a copy.
            const std::vector<T> own(l.begin(), l.end());
            if constexpr (std::is_same_v<L, std::vector<T>>)
                l.insert(l.begin(), own.begin(), own.end());
            else
                l.insert(l.begin(), l.begin(), l.end());
            break;
        }
        case Op::EraseFront:
            if (n) l.erase(l.begin());
            break;
        case Op::EraseMiddle:
            if (n) l.erase(l.begin() + n / 2);
            break;
        case Op::EraseBack:
            if (n) l.erase(l.end() - 1);
            break;
        case Op::EraseRangeMiddle:
            if (n >= 3) l.erase(l.begin() + 1, l.end() - 1);
            break;
        case Op::EraseAll:
            l.erase(l.begin(), l.end());
            break;
        case Op::ClearAndShrink:
            l.clear();
            l.shrink_to_fit();
            break;
        case Op::EraseToOneAndShrink:
            if (n > 1) l.erase(l.begin() + 1, l.end());
            l.shrink_to_fit();
            break;
    }
}

template <class L, class T>
void CheckAgainstVector(const std::vector<T>& items, const std::vector<T>& more) {
    for (size_t start = 0; start <= items.size(); ++start)
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + ", from " + std::to_string(start) + " elements");
            L l;
            std::vector<T> v;
            for (size_t i = 0; i < start; ++i) {
                l.push_back(items[i]);
                v.push_back(items[i]);
            }
            Apply(l, c.op, more);
            Apply(v, c.op, more);
            ASSERT_EQ(l.size(), v.size());
            EXPECT_TRUE(std::equal(l.begin(), l.end(), v.begin()));
            EXPECT_GE(l.capacity(), l.size());
            if (!l.empty()) {
                EXPECT_EQ(l.front(), v.front());
                EXPECT_EQ(l.back(), v.back());
            }
            // A copy of the result is the same list.
            L copy = l;
            EXPECT_TRUE(std::equal(copy.begin(), copy.end(), v.begin(), v.end()));
        }
}

TEST(SmallList, ChangesAgreeWithAVectorAcrossTheInlineRoom) {
    // Sizes 0 and 1 are held inline, more on the heap: every change is made
    // from each of those states, with one and with several new elements.
    const std::vector<long> items{10, 11, 12, 13, 14};
    CheckAgainstVector<SmallList<long, 1>>(items, std::vector<long>{90});
    CheckAgainstVector<SmallList<long, 1>>(items, std::vector<long>{90, 91, 92});
}

TEST(SmallList, ChangesAgreeWithAVectorForElementsThatOwnMemory) {
    // Long strings live on the heap: a move or destroy done wrong shows.
    std::vector<std::string> items;
    for (char c = 'a'; c < 'f'; ++c) items.push_back(std::string(40, c));
    CheckAgainstVector<SmallList<std::string>>(items, {std::string(40, 'x')});
    CheckAgainstVector<SmallList<std::string>>(
        items, {std::string(40, 'x'), std::string(40, 'y'), std::string(40, 'z')});
    // The same with the counts in the heap block.
    CheckAgainstVector<SmallList<std::string, 0, true>>(items, {std::string(40, 'x')});
    CheckAgainstVector<SmallList<std::string, 0, true>>(
        items, {std::string(40, 'x'), std::string(40, 'y'), std::string(40, 'z')});
}

TEST(SmallList, OneElementNeedsNoBlockAndShrinkingGoesBackInline) {
    SmallList<long, 1> l;
    EXPECT_EQ(sizeof(l), 16u);
    l.reserve(1);
    l.push_back(7);
    EXPECT_EQ(l.capacity(), 1u);  // inline
    l.push_back(8);
    EXPECT_GE(l.capacity(), 2u);
    l.erase(l.begin());
    l.shrink_to_fit();
    EXPECT_EQ(l.capacity(), 1u);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0], 8);
    EXPECT_EQ(sizeof(SmallList<std::string>), 16u);
    // Counts kept in the block: one pointer, and no block while empty.
    SmallList<long, 0, true> p;
    EXPECT_EQ(sizeof(p), sizeof(void*));
    p.reserve(0);
    EXPECT_EQ(p.data(), nullptr);
    p.push_back(3);
    p.clear();
    p.shrink_to_fit();
    EXPECT_EQ(p.data(), nullptr);
    EXPECT_EQ(p.capacity(), 0u);
}

template <class L>
void SwapAndMove() {
    struct Pair {
        std::vector<long> a, b;
    };
    const Pair pairs[] = {
        {{1}, {2, 3, 4}},  // inline with heap
        {{}, {5}},         // empty with inline
        {{6, 7}, {8, 9, 10}},
        {{}, {}},
    };
    for (const Pair& p : pairs) {
        L a, b;
        for (long x : p.a) a.push_back(x);
        for (long x : p.b) b.push_back(x);
        a.swap(b);
        EXPECT_TRUE(std::equal(a.begin(), a.end(), p.b.begin(), p.b.end()));
        EXPECT_TRUE(std::equal(b.begin(), b.end(), p.a.begin(), p.a.end()));
        // A list moved away leaves an empty one that works.
        L c = std::move(a);
        EXPECT_TRUE(a.empty());
        a.push_back(42);
        EXPECT_EQ(a.front(), 42);
        EXPECT_TRUE(std::equal(c.begin(), c.end(), p.b.begin(), p.b.end()));
        b = std::move(c);
        EXPECT_TRUE(std::equal(b.begin(), b.end(), p.b.begin(), p.b.end()));
        // Growing after a swap keeps every element.
        for (long x = 100; x < 110; ++x) b.push_back(x);
        EXPECT_EQ(b.size(), p.b.size() + 10);
        EXPECT_EQ(b.back(), 109);
    }
}

TEST(SmallList, SwapAndMoveBetweenInlineAndHeapLists) {
    SwapAndMove<SmallList<long, 1>>();
    SwapAndMove<SmallList<long, 0, true>>();
}

}  // namespace
