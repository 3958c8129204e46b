#pragma once
// The shared corpus of real books, where the build was told it is (the
// FC_CORPUS_DIR setting of the configure, as the tests read it).
#include <cstdio>
#include <filesystem>
#include <string>

namespace benchcorpus {

// The corpus's folder; "" when the build names none or it holds no books.
inline std::string Folder() {
    const std::filesystem::path dir(FC_CORPUS_DIR);
    std::error_code ec;
    return std::filesystem::exists(dir / "katrine.txt", ec) ? dir.string() : "";
}

// What a benchmark that reads the corpus says when it has none.
inline void SayMissing() {
    std::printf(
        "no corpus of real books where the build looks for it (FC_CORPUS_DIR=\"%s\"; configure "
        "with -DFC_CORPUS_DIR=<folder>): nothing measured\n",
        FC_CORPUS_DIR);
}

}  // namespace benchcorpus
