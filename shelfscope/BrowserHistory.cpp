/*
 * Keeps the title and URL arrays of a history in step and turns them into menu captions.
 * AddHistoryEntry moves a known URL to the front or inserts a new one there; BuildHistoryMenu
 * first drops short URLs from the history itself, then shortens what remains for display. Both
 * arrays change by the same index, because a title belongs to the URL at its position.
 */
#include "shelfscope/BrowserHistory.h"

#include <algorithm>

namespace shelfscope {
namespace {

constexpr size_t MenuTextLength = 40;
constexpr size_t KeptUrlLength = 10;

size_t CharacterCount(const std::string& utf8) {
    size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The byte offset after the first `count` characters.
size_t ByteOffsetOf(const std::string& utf8, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Continuation bytes are passed over, so the cut lands on a lead byte and never splits a
        // character.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (seen == count) return i;
        ++seen;
    }
    return utf8.size();
}

void CompactHistory(BrowsingHistory& history) {
    BrowsingHistory kept;
    kept.titles.resize(1);
    kept.urls.resize(1);
    for (int i = 1; i <= history.HighestIndex(); ++i) {
        if (CharacterCount(history.urls[i]) <= KeptUrlLength) continue;
        kept.titles.push_back(history.titles[i]);
        kept.urls.push_back(history.urls[i]);
    }
    // When no URL is long enough the history stays as it was, so position 1 still exists.
    if (kept.HighestIndex() >= 1) history = kept;
}

}  // namespace

void MoveHistoryEntryToFront(std::vector<std::string>& array, int index) {
    if (index < 1 || index >= static_cast<int>(array.size())) return;
    std::string moved = std::move(array[index]);
    // Index 3 turns A, B, C at positions 1 to 3 into C, A, B.
    for (int i = index; i > 1; --i) array[i] = std::move(array[i - 1]);
    array[1] = std::move(moved);
}

void AddHistoryEntry(BrowsingHistory& history, const std::string& title, const std::string& url) {
    for (int i = 1; i <= history.HighestIndex(); ++i) {
        if (history.urls[i] != url) continue;
        MoveHistoryEntryToFront(history.titles, i);
        MoveHistoryEntryToFront(history.urls, i);
        return;
    }
    // On a fresh history this pushes the empty entry to position 2; CompactHistory removes it once
    // some URL is long enough.
    history.titles.insert(history.titles.begin() + 1, title);
    history.urls.insert(history.urls.begin() + 1, url);
}

std::string ShortenForMenu(const std::string& text) {
    if (CharacterCount(text) <= MenuTextLength) return text;
    return text.substr(0, ByteOffsetOf(text, MenuTextLength)) + "...";
}

HistoryMenu BuildHistoryMenu(BrowsingHistory& history, bool startPage) {
    HistoryMenu menu;
    if (history.IsEmpty()) return menu;
    CompactHistory(history);
    int n = std::min(history.HighestIndex(), MenuEntryLimit);
    for (int i = 1; i <= n; ++i) {
        menu.captions.push_back(ShortenForMenu(history.titles[i]) +
                                "  URL: " + ShortenForMenu(history.urls[i]));
    }
    menu.firstChecked = !startPage;
    return menu;
}

}  // namespace shelfscope
