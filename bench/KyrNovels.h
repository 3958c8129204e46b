#pragma once
// What Kyr's benchmarks of its window share: the corpus's novel made the
// size asked for, and Kyr's program folder with its schemas.
#include <filesystem>
#include <string>

#include "bench/Corpus.h"
#include "core/TempProgramFolder.h"
#include "kyr/forms/Form1.h"
#include "kyr/tests/CorpusNovel.h"

namespace kyrnovels {

inline const std::string& SourceDir() {
    static const std::string dir = FC_SOURCE_DIR;
    return dir;
}

// The novel with its chapters repeated until it has at least `size` bytes
// (the novel once for 0); "" without the corpus.
inline std::string NovelOfSize(size_t size) {
    const std::string corpus = benchcorpus::Folder();
    if (corpus.empty()) return "";
    kyrtest::NovelSpelling spelling;
    spelling.Copies = 1;
    std::string book = kyrtest::CorpusNovel(corpus, SourceDir() + "/resources", spelling);
    if (book.empty()) return "";
    // Each copy adds the chapters once more.
    const size_t one = book.size();
    spelling.Copies = static_cast<int>((size + one - 1) / one) + 1;
    while (book.size() < size) {
        book = kyrtest::CorpusNovel(corpus, SourceDir() + "/resources", spelling);
        ++spelling.Copies;
    }
    return book;
}

// Kyr's program folder as the suite installs it, with its schemas.
inline void PutSchemas(const core::TempProgramFolder& folder) {
    namespace fs = std::filesystem;
    const fs::path to = folder.Fs() + "/Kyr Dozevi/Schemas";
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(SourceDir() + "/resources/Kyr Dozevi/Schemas"))
        fs::copy_file(e.path(), to / e.path().filename());
}

// The first panel of the main window's message bar.
inline std::string Message(kyr::Form1& form) {
    return std::string(form.StatusMsg->GetStatusText().utf8_str());
}

}  // namespace kyrnovels
