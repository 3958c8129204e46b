#pragma once
// The book services of the writer tests: the code page, annotation and
// language a test sets, and the picture makers and the desktop's opener that
// a test replaces; unset, each answers as nothing passed in does.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lrf/LrfState.h"

namespace lrftest {

class FixtureBookServices : public lrf::ILrfBookServices {
  public:
    bool MakeLrfThumbnail(const std::string& cover) override {
        return OnThumbnail ? OnThumbnail(cover) : ILrfBookServices::MakeLrfThumbnail(cover);
    }
    bool MakeLrfCoverImage(const std::string& cover, int32_t& width, int32_t& height) override {
        return OnCover ? OnCover(cover, width, height)
                       : ILrfBookServices::MakeLrfCoverImage(cover, width, height);
    }
    bool OpenMadeBook(const std::string& book) override {
        return OnMadeBook ? OnMadeBook(book) : ILrfBookServices::OpenMadeBook(book);
    }
    int32_t CurrentCodePage() override {
        return CodePage ? *CodePage : ILrfBookServices::CurrentCodePage();
    }
    std::string AnnotationText() override { return Annotation; }
    std::string BookLanguageCode() override { return Language; }

    std::optional<int32_t> CodePage;
    std::string Annotation, Language = "en";
    std::function<bool(const std::string&)> OnThumbnail, OnMadeBook;
    std::function<bool(const std::string&, int32_t&, int32_t&)> OnCover;
};

inline FixtureBookServices& FixtureBook() {
    static FixtureBookServices services;
    return services;
}

// Passes the fixture's services in afresh for a test.
inline void UseFixtureBook() {
    FixtureBook() = FixtureBookServices{};
    lrf::BookServices().Use(&FixtureBook());
}
inline void EndFixtureBook() {
    lrf::BookServices().Use(nullptr);
    FixtureBook() = FixtureBookServices{};
}

}  // namespace lrftest
