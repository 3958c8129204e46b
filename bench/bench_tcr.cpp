// The Psion books' TCR compressor and decompressor on books of 1 and 5 MB:
// the novels of the shared corpus one after another (English and Russian),
// or, without the corpus, prose of words drawn at random. The compressor
// should run at 10 MB/s or more and grow with the book (5 from 1 to 5 MB)
// at most; "size %" is the file's size against the text's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/TCR/TcrCodec.h"
#include "bench/Corpus.h"
#include "bench/Growth.h"

namespace {

// The corpus's novels one after another; "" without the corpus.
std::string CorpusNovels() {
    const std::string corpus = benchcorpus::Folder();
    // An empty result makes MakeBook fall back to RandomProse.
    if (corpus.empty()) return "";
    std::string novels;
    for (const char* name : {"colonel.txt", "katrine.txt", "kapitan.txt"}) {
        // Binary mode keeps the bytes and line ends as they are on disk. A novel that can't be
        // opened adds nothing, and if none opens the result is empty, as without the corpus.
        std::ifstream in(corpus + "/" + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        novels += bytes.str();
    }
    return novels;
}

std::string RandomProse(size_t size) {
    static const std::vector<std::string> words = {
        "the",     "and",        "of",       "to",      "a",          "in",        "he",
        "was",     "that",       "it",       "his",     "her",        "with",      "had",
        "as",      "for",        "she",      "not",     "at",         "but",       "on",
        "him",     "they",       "said",     "from",    "by",         "were",      "all",
        "there",   "been",       "would",    "when",    "one",        "their",     "could",
        "out",     "what",       "little",   "colonel", "house",      "window",    "garden",
        "morning", "evening",    "river",    "road",    "through",    "about",     "before",
        "after",   "again",      "never",    "always",  "children",   "mother",    "father",
        "horse",   "village",    "mountain", "letter",  "quietly",    "suddenly",  "looked",
        "thought", "answered",   "laughed",  "walked",  "remembered", "beautiful", "different",
        "nothing", "everything", "himself",  "herself", "together",   "without",   "between",
        "under",   "over",       "old",      "young",   "great",      "small",     "white",
        "dark",    "long",       "first",    "last"};
    std::string text;
    text.reserve(size + 200);
    // The seed is fixed, so every run compresses the same prose and the sizes can be compared.
    uint64_t state = 12345;
    auto next = [&state] {
        // A linear congruential step that wraps modulo 2^64 by unsigned arithmetic. Only the top
        // 31 bits are returned, as the low bits of such a generator repeat after short periods.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<size_t>(state >> 33);
    };
    size_t sentence = 0;
    while (text.size() < size) {
        // Common words first in the list and drawn more often.
        const size_t pick = next() % words.size();
        // The second draw gives a divisor from 1 to the list's length, so the index is always
        // valid and never larger than `pick`, which favours the front of the list. Pick 50
        // ("again") with divisor 20 becomes 50 % 20 = 10 ("his").
        const std::string& word = words[pick % (1 + next() % words.size())];
        // Subtracting 32 makes a capital only of a lower-case ASCII letter, so every word in the
        // list has to begin with one.
        text +=
            sentence == 0 ? std::string(1, static_cast<char>(word[0] - 32)) + word.substr(1) : word;
        // The limit is drawn anew after each word, between 6 and 17, so a sentence has at least 7
        // words and at most 18.
        if (++sentence > 6 + next() % 12) {
            // About one sentence in five also ends its paragraph, and the next one starts with a
            // tab.
            text += next() % 5 == 0 ? ".\r\n\t" : ". ";
            sentence = 0;
        } else {
            text += next() % 9 == 0 ? ", " : " ";
        }
    }
    return text;
}

std::string MakeBook(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    // Read once, at the first call, and kept for the later benchmarks.
    static const std::string novels = CorpusNovels();
    if (novels.empty()) return RandomProse(size);
    std::string text;
    while (text.size() < size) text += novels;
    // Cuts the last novel wherever the size falls, even inside a word. RandomProse isn't cut and
    // may run a few bytes over.
    text.resize(size);
    return text;
}

void Rate(benchmark::State& state, size_t bytes) {
    // The counter divides by the elapsed time. A megabyte is 1e6 bytes here but 2^20 in MakeBook,
    // so the 5 MB book counts as about 5.24.
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_TcrCompress(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const std::string text = MakeBook(mb);
    size_t packed = 0;
    for (auto _ : state) {
        growth::Timer timer("TCR compress", mb);
        const std::string file = tcr::CompressText(text);
        packed = file.size();
        benchmark::DoNotOptimize(file);
    }
    Rate(state, text.size());
    // `packed` holds the last round's size, which stands for all rounds since the text doesn't
    // change.
    state.counters["size %"] =
        100.0 * static_cast<double>(packed) / static_cast<double>(text.size());
}

void BM_TcrDecompress(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const std::string text = MakeBook(mb);
    // Packed once before the loop, so that only the unpacking is timed.
    const std::string file = tcr::CompressText(text);
    for (auto _ : state) {
        growth::Timer timer("TCR decompress", mb);
        std::string back, error;
        tcr::DecompressText(file, back, error, text.size());
        benchmark::DoNotOptimize(back);
    }
    // The rate is of the unpacked text, as in BM_TcrCompress, so the two figures can be set side
    // by side.
    Rate(state, text.size());
}

}  // namespace

BENCHMARK(BM_TcrCompress)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TcrDecompress)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);
GROWTH_BENCHMARK_MAIN();
