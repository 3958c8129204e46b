#include "apps/TCR/TcrCodec.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tcr {
namespace {

// A long text's dictionary is chosen on blocks spread evenly over it: the
// merges cost a pass over their text each, the coding only one pass.
constexpr size_t SampleBytes = size_t{1} << 20;
constexpr size_t SampleBlockBytes = size_t{16} << 10;
// A pair met fewer times in the sample says nothing of the text.
constexpr uint64_t LeastPairCount = 2;

std::string DictionarySample(std::string_view text) {
    if (text.size() <= SampleBytes) return std::string(text);
    const size_t blocks = SampleBytes / SampleBlockBytes;
    const size_t stride = text.size() / blocks;
    std::string sample;
    sample.reserve(SampleBytes);
    for (size_t b = 0; b < blocks; ++b) sample.append(text.substr(b * stride, SampleBlockBytes));
    return sample;
}

size_t PairIndex(uint8_t a, uint8_t b) {
    return (size_t{a} << 8) | b;
}

struct PairMerge {
    uint8_t A, B, Code;
};

// The merges on the sample's stream of codes: the most frequent adjacent
// pairs get free codes, every occurrence becomes its pair's code, and a code
// whose last occurrence went is free again (its entry overwritten later).
// Pair counts are of adjacent positions, kept up to date at each change.
// Pairs that share no code do not change each other's counts, so a pass
// merges several of them at once.
class PairMerger {
  public:
    PairMerger(std::string_view sample, const std::array<bool, CodeCount>& kept)
        : stream_(sample.begin(), sample.end()), kept_(kept), pairs_(CodeCount * CodeCount, 0) {
        for (size_t c = 0; c < CodeCount; ++c)
            if (kept_[c]) entries_[c] = std::string(1, static_cast<char>(c));
        for (size_t i = 0; i < stream_.size(); ++i) {
            ++occurrences_[stream_[i]];
            if (i + 1 < stream_.size()) ++pairs_[PairIndex(stream_[i], stream_[i + 1])];
        }
    }

    Dictionary Run(uint64_t scale) {
        for (std::vector<PairMerge> round = ChooseRound(scale); !round.empty();
             round = ChooseRound(scale))
            MergeRound(round);
        return entries_;
    }

  private:
    static constexpr size_t MergesPerRound = 16;

    bool InUse(size_t c) const { return kept_[c] || occurrences_[c] > 0; }

    size_t EntryLength(size_t pair) const {
        return entries_[pair >> 8].size() + entries_[pair & 0xFF].size();
    }

    // The pairs worth an entry, most frequent first.
    std::vector<size_t> Candidates(uint64_t scale) const {
        std::vector<size_t> found;
        for (size_t p = 0; p < pairs_.size(); ++p)
            if (pairs_[p] >= LeastPairCount && pairs_[p] * scale > EntryLength(p) &&
                EntryLength(p) <= LongestEntry)
                found.push_back(p);
        const size_t keep = std::min(found.size(), 4 * MergesPerRound);
        std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(keep),
                          found.end(), [this](size_t x, size_t y) {
                              return pairs_[x] != pairs_[y] ? pairs_[x] > pairs_[y] : x < y;
                          });
        found.resize(keep);
        return found;
    }

    // The best pairs that share no code, each with a free code (lowest first).
    std::vector<PairMerge> ChooseRound(uint64_t scale) const {
        std::vector<uint8_t> free;
        for (size_t c = 0; c < CodeCount; ++c)
            if (!InUse(c)) free.push_back(static_cast<uint8_t>(c));
        std::vector<PairMerge> round;
        std::array<bool, CodeCount> taken{};
        for (size_t p : Candidates(scale)) {
            if (round.size() == std::min(free.size(), MergesPerRound)) break;
            const uint8_t a = static_cast<uint8_t>(p >> 8), b = static_cast<uint8_t>(p & 0xFF);
            if (taken[a] || taken[b]) continue;
            taken[a] = taken[b] = true;
            round.push_back({a, b, free[round.size()]});
        }
        return round;
    }

    // One pass that writes the stream over itself without the merged pairs.
    void MergeRound(const std::vector<PairMerge>& round) {
        std::array<const PairMerge*, CodeCount> startingWith{};
        for (const PairMerge& m : round) {
            entries_[m.Code] = entries_[m.A] + entries_[m.B];
            startingWith[m.A] = &m;
        }
        uint8_t* s = stream_.data();
        const size_t n = stream_.size();
        size_t out = 0, i = 0;
        while (i + 1 < n) {
            const PairMerge* m = startingWith[s[i]];
            if (!m || s[i + 1] != m->B) {
                s[out++] = s[i++];
                continue;
            }
            Replace(s, out, i + 2 < n ? s[i + 2] : -1, m->A, m->B, m->Code);
            s[out++] = m->Code;
            i += 2;
        }
        if (i < n) s[out++] = s[i];
        stream_.resize(out);
    }

    // The counts around one occurrence of (a, b) that becomes c, with the
    // code written before it at out - 1 and `next` after it (-1: none).
    void Replace(const uint8_t* s, size_t out, int next, uint8_t a, uint8_t b, uint8_t c) {
        if (out > 0) {
            --pairs_[PairIndex(s[out - 1], a)];
            ++pairs_[PairIndex(s[out - 1], c)];
        }
        --pairs_[PairIndex(a, b)];
        if (next >= 0) {
            --pairs_[PairIndex(b, static_cast<uint8_t>(next))];
            ++pairs_[PairIndex(c, static_cast<uint8_t>(next))];
        }
        --occurrences_[a];
        --occurrences_[b];
        ++occurrences_[c];
        for (uint8_t gone : {a, b})
            if (!InUse(gone)) entries_[gone].clear();
    }

    std::vector<uint8_t> stream_;
    std::array<bool, CodeCount> kept_;
    std::vector<uint64_t> pairs_;
    std::array<uint64_t, CodeCount> occurrences_{};
    Dictionary entries_;
};

// The entries as a tree of their bytes, for the coding's walk from each
// position of the text.
class EntryTree {
  public:
    explicit EntryTree(const Dictionary& dictionary) : children_(1), codes_(1, -1) {
        for (size_t c = 0; c < CodeCount; ++c)
            if (!dictionary[c].empty()) Insert(dictionary[c], static_cast<int>(c));
    }
    uint32_t Child(uint32_t node, uint8_t byte) const { return children_[node][byte]; }
    int Code(uint32_t node) const { return codes_[node]; }

  private:
    void Insert(const std::string& entry, int code) {
        uint32_t node = 0;
        for (char ch : entry) {
            const uint8_t byte = static_cast<uint8_t>(ch);
            if (children_[node][byte] == 0) {
                children_[node][byte] = static_cast<uint16_t>(children_.size());
                children_.emplace_back();
                codes_.push_back(-1);
            }
            node = children_[node][byte];
        }
        // Of two equal entries the first stands for both.
        if (codes_[node] < 0) codes_[node] = code;
    }

    // Node numbers fit 16 bits: at most 256 entries of 255 bytes.
    std::vector<std::array<uint16_t, CodeCount>> children_;
    std::vector<int> codes_;
};

// From the end of the text back: the fewest codes from each position on,
// and the length of the entry that starts the best coding there.
std::vector<uint8_t> BestEntryLengths(std::string_view text, const EntryTree& tree) {
    const size_t n = text.size();
    std::vector<uint32_t> codesFrom(n + 1, 0);
    std::vector<uint8_t> lengths(n, 0);
    for (size_t i = n; i-- > 0;) {
        uint32_t node = 0, best = std::numeric_limits<uint32_t>::max();
        for (size_t k = i; k < n; ++k) {
            node = tree.Child(node, static_cast<uint8_t>(text[k]));
            if (node == 0) break;
            if (tree.Code(node) < 0 || codesFrom[k + 1] + 1 > best) continue;
            best = codesFrom[k + 1] + 1;
            lengths[i] = static_cast<uint8_t>(k + 1 - i);
        }
        codesFrom[i] = best;
    }
    return lengths;
}

int CodeOf(std::string_view text, size_t at, size_t length, const EntryTree& tree) {
    uint32_t node = 0;
    for (size_t k = at; k < at + length; ++k)
        node = tree.Child(node, static_cast<uint8_t>(text[k]));
    return tree.Code(node);
}

}  // namespace

Dictionary ChooseDictionary(std::string_view text) {
    std::array<bool, CodeCount> kept{};
    for (char c : text) kept[static_cast<uint8_t>(c)] = true;
    const std::string sample = DictionarySample(text);
    const uint64_t scale = sample.empty() ? 1 : std::max<uint64_t>(1, text.size() / sample.size());
    return PairMerger(sample, kept).Run(scale);
}

std::string CodeText(std::string_view text, Dictionary& dictionary) {
    const EntryTree tree(dictionary);
    const std::vector<uint8_t> lengths = BestEntryLengths(text, tree);
    std::string codes;
    std::array<bool, CodeCount> used{};
    for (size_t i = 0; i < text.size(); i += lengths[i]) {
        const int code = CodeOf(text, i, lengths[i], tree);
        used[static_cast<size_t>(code)] = true;
        codes.push_back(static_cast<char>(code));
    }
    for (size_t c = 0; c < CodeCount; ++c)
        if (!used[c]) dictionary[c].clear();
    return codes;
}

std::string CompressText(std::string_view text) {
    Dictionary dictionary = ChooseDictionary(text);
    const std::string codes = CodeText(text, dictionary);
    std::string file(Header);
    for (const std::string& entry : dictionary) {
        file.push_back(static_cast<char>(entry.size()));
        file += entry;
    }
    return file + codes;
}

bool DecompressText(std::string_view file, std::string& text, std::string& error,
                    uint64_t maxTextBytes) {
    text.clear();
    if (file.substr(0, Header.size()) != Header) {
        error = "not a TCR file: it does not begin with " + std::string(Header);
        return false;
    }
    std::array<std::string_view, CodeCount> entries;
    size_t at = Header.size();
    for (std::string_view& entry : entries) {
        const size_t length = at < file.size() ? static_cast<uint8_t>(file[at]) : 0;
        if (at >= file.size() || file.size() - at - 1 < length) {
            error = "the file is damaged: it ends inside its dictionary";
            return false;
        }
        entry = file.substr(at + 1, length);
        at += 1 + length;
    }
    const std::string_view codes = file.substr(at);
    uint64_t size = 0;
    for (char c : codes) size += entries[static_cast<uint8_t>(c)].size();
    if (size > maxTextBytes) {
        error = "the text would hold " + std::to_string(size) + " bytes; texts over " +
                std::to_string(maxTextBytes >> 20) + " MB are refused";
        return false;
    }
    text.reserve(size);
    for (char c : codes) text += entries[static_cast<uint8_t>(c)];
    return true;
}

}  // namespace tcr
