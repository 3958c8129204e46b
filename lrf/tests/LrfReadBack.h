#pragma once
// A compiled LRF book read back as a reader sees it: the text of every page
// in page order, and the character buttons with the pages they jump to.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"

namespace lrftest {

// The characters without blanks, line ends, hyphens and no-break spaces.
inline std::u16string Squeezed(const std::u16string& text) {
    std::u16string out;
    for (char16_t c : text)
        if (c != u' ' && c != u'\n' && c != u'\r' && c != u'-' && c != u'\u00A0') out += c;
    return out;
}

// A compiled book read back: the text of every page by page id, in order.
class ReadBack {
  public:
    explicit ReadBack(const std::string& fsPath) {
        std::string error;
        ok_ = lrfread::ReadBookFile(fsPath, book_, error);
        EXPECT_TRUE(ok_) << error;
        if (!ok_) return;
        for (const lrfread::Object* page : book_.OfType(lrfcommon::ObjPage)) {
            order_.push_back(page->Id);
            pages_[page->Id] = PageText(*page);
        }
    }
    bool Ok() const { return ok_; }
    const lrfread::Book& Book() const { return book_; }
    std::u16string AllText() const {
        std::u16string all;
        for (uint32_t id : order_) all += pages_.at(id);
        return all;
    }
    const std::u16string& TextOfPage(uint32_t id) const {
        static const std::u16string none;
        const auto it = pages_.find(id);
        return it == pages_.end() ? none : it->second;
    }
    // Every character button as its text and the page it jumps to.
    std::vector<std::pair<std::u16string, uint32_t>> Buttons() const {
        std::vector<std::pair<std::u16string, uint32_t>> out;
        for (uint32_t id : order_)
            for (const auto& [text, button] : buttons_.at(id)) {
                const lrfread::Object* b = book_.Find(button);
                const lrfread::Tag* jump = b ? b->Find(lrfcommon::TagJumpTo) : nullptr;
                out.emplace_back(text, jump ? jump->U32(0) : 0);
            }
        return out;
    }

  private:
    std::u16string PageText(const lrfread::Object& page) {
        std::u16string text;
        std::string error;
        std::vector<lrfread::Tag> tags;
        EXPECT_TRUE(
            lrfread::DecodeTags(page.StreamData.data(), page.StreamData.size(), tags, error));
        auto& buttons = buttons_[page.Id];
        for (const lrfread::Tag& tag : tags) {
            const lrfread::Object* block = book_.Find(tag.U32());
            if (!block || block->Type != lrfcommon::ObjBlock || block->StreamData.size() < 6)
                continue;
            const lrfread::Object* child =
                book_.Find(lrfcommon::GetU32(block->StreamData.data() + 2));
            if (!child || child->Type != lrfcommon::ObjText) continue;
            std::vector<lrfread::TextItem> items;
            EXPECT_TRUE(lrfread::DecodeTextStream(child->StreamData, items, error)) << error;
            text += lrfread::TextPlain(items);
            CollectButtons(items, buttons);
        }
        return text;
    }
    static void CollectButtons(const std::vector<lrfread::TextItem>& items,
                               std::vector<std::pair<std::u16string, uint32_t>>& buttons) {
        bool inButton = false;
        for (const lrfread::TextItem& item : items) {
            if (!item.IsText && item.TagValue.Code == lrfcommon::TagCharButtonStart) {
                buttons.emplace_back(u"", item.TagValue.U32());
                inButton = true;
            } else if (!item.IsText && item.TagValue.Code == lrfcommon::TagCharButtonEnd) {
                inButton = false;
            } else if (item.IsText && inButton) {
                buttons.back().first += item.Text;
            }
        }
    }

    lrfread::Book book_;
    bool ok_ = false;
    std::vector<uint32_t> order_;
    std::map<uint32_t, std::u16string> pages_;
    std::map<uint32_t, std::vector<std::pair<std::u16string, uint32_t>>> buttons_;
};

// The page whose text holds `words`, 0 when none does.
inline uint32_t PageHolding(const ReadBack& read, const std::u16string& words) {
    for (const lrfread::Object* page : read.Book().OfType(lrfcommon::ObjPage))
        if (Squeezed(read.TextOfPage(page->Id)).find(Squeezed(words)) != std::u16string::npos)
            return page->Id;
    return 0;
}

}  // namespace lrftest
