// Oversized and hostile book files: every reader refuses a file over the
// book-file limit from its size alone, a chunked form that announces more
// than a book may hold is refused before its bytes are allocated, and a
// picture that cannot be written leaves the book open and says so.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "bookdoc/ByteFields.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookUnpack.h"
#include "bookdoc/RocketContainer.h"
#include "bookdoc/tests/BookdocFixture.h"
#include "core/BookSession.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "platform/winapi/InputLimits.h"
#include "textlib/HtmlTextState.h"

// The largest single allocation made while a probe is on, so that a test can
// show that an announced size was never allocated. The replacement pairs
// malloc with free, which the compiler cannot see through its inlining.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<bool> probing{false};
std::atomic<size_t> largestAllocation{0};
}  // namespace

void* operator new(std::size_t n) {
    if (probing.load(std::memory_order_relaxed) &&
        n > largestAllocation.load(std::memory_order_relaxed))
        largestAllocation.store(n, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace bookdoc;
using bookdoc::fixture::BookdocTest;

namespace {

constexpr uint64_t Limit = winapi::MaxBookFileBytes;

class HostileInput : public BookdocTest {
  protected:
    core::ScriptedMsgBox box;

    HostileInput() {
        core::MakeDir(P("books"));
        core::Session().BookFolder = P("books");
        core::Session().BookName = "mybook";
        core::SetMsgBoxHost(&box);
    }
    ~HostileInput() override { core::SetMsgBoxHost(nullptr); }

    // A file of `size` bytes whose bytes are never written (a sparse file).
    std::string Sparse(const std::string& rel, uint64_t size) {
        Write(rel, "");
        EXPECT_EQ(::truncate(core::ToFsPath(P(rel)).c_str(), static_cast<off_t>(size)), 0);
        return P(rel);
    }

    // A chunked form that announces `length` bytes with the matching chunk
    // count and a size table of empty streams.
    static std::string FormAnnouncing(uint32_t length) {
        const uint32_t n = (length + ChunkSize - 1) / ChunkSize;
        std::string form;
        AppendLe32(form, n);
        AppendLe32(form, length);
        form.append(4 * static_cast<size_t>(n), '\0');
        return form;
    }

    // A container of one compressed page entry holding `stored`.
    static std::string ContainerWithPage(const std::string& stored) {
        std::string rb(RbTocOffset, '\0');
        AppendLe32(rb, 1);
        std::string name = "page.html";
        rb += name + std::string(32 - name.size(), '\0');
        AppendLe32(rb, static_cast<uint32_t>(stored.size()));
        AppendLe32(rb, RbTocOffset + 4 + RbEntrySize);
        AppendLe32(rb, RbFlagCompressed);
        return rb + stored + std::string(20, '\x01');
    }

    static size_t LargestAllocationOf(const std::function<void()>& call) {
        largestAllocation = 0;
        probing = true;
        call();
        probing = false;
        return largestAllocation;
    }
};

TEST_F(HostileInput, SparseFileJustOverTheLimitIsRefusedByEveryReader) {
    struct Case {
        const char* reader;
        const char* file;
        std::function<bool(const std::string& path)> refused;
        bool toldUser;  // the reason is in LastReadError for the caller to show
    } cases[] = {
        {"own book file, load mode", "big.html0",
         [&](const std::string& path) {
             std::string folder;
             return Html0ToHtml0(core::Session(), path, P("books\\mybook.html0"), folder, false,
                                 false) == Html0Failed &&
                    !Exists("books\\mybook.html0");
         },
         true},
        {"own book file, view mode", "big.html0",
         [&](const std::string& path) {
             std::string folder;
             return Html0ToHtml0(core::Session(), path, P("view\\v.htm"), folder, true, true) ==
                        Html0Failed &&
                    !Exists("view\\v.htm");
         },
         true},
        {"own book file header", "big.html0",
         [](const std::string& path) {
             FcHeaderFields fields;
             fields.Genre = "kept";
             std::string text = "old";
             ReadFcFileHeader(path, false, text, fields);
             return fields.Genre == "kept" && text.empty() &&
                    GetFcFileGenre(core::Session(), path).empty();
         },
         false},
        {"Rocket container unpacking", "big.rb",
         [&](const std::string& path) { return UnpackRbFile(path, P("out"), true).empty(); }, true},
        {"Rocket container main page", "big.rb",
         [](const std::string& path) { return GetRbBodyName(path).empty(); }, true},
        {"Rocket container fonts", "big.rb",
         [](const std::string& path) { return !ExtractRbFonts(path); }, true},
        {"chunked file uncompression", "big.comp",
         [&](const std::string& path) {
             Write("out.txt", "previous");
             return !UncompressChunkedFile(path, P("out.txt"), true) &&
                    Read("out.txt") == "previous" && core::FileExists(path);
         },
         false},
        {"chunked file compression", "big.txt",
         [&](const std::string& path) {
             return !CompressChunkedFile(path, P("c.comp")) && !Exists("c.comp");
         },
         false},
        {"compressed own book file writer", "big.txt",
         [&](const std::string& path) {
             return !WriteCompressedFcFile(path, P("o.html0"), "", {}) && !Exists("o.html0");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        OwnBook().LastReadError.clear();
        core::FileOperation(core::FaDeleteFiles, core::Core().ErrorLogFile);
        const std::string path = Sparse(c.file, Limit + 1);
        EXPECT_TRUE(c.refused(path));
        EXPECT_NE(Log().find("files over 512 MB are refused"), std::string::npos) << Log();
        if (c.toldUser) {
            EXPECT_NE(OwnBook().LastReadError.find("larger than 512 MB"), std::string::npos)
                << OwnBook().LastReadError;
        }
        core::FileOperation(core::FaDeleteFiles, path);
    }
    // The Russian message names the limit too.
    core::Settings().RusHelp = true;
    std::string folder;
    EXPECT_EQ(Html0ToHtml0(core::Session(), Sparse("big.html0", Limit + 1),
                           P("books\\mybook.html0"), folder, false, false),
              Html0Failed);
    EXPECT_NE(OwnBook().LastReadError.find("больше 512 МБ"), std::string::npos);
}

// The form announces one byte more than a book may hold; its table is small,
// and the reader must not reserve the announced bytes (nor the 64-fold of the
// form that a hostile length was once allowed) before it refuses it.
TEST_F(HostileInput, AnnouncedLengthOverTheLimitIsRefusedWithoutAllocatingIt) {
    const std::string form = FormAnnouncing(static_cast<uint32_t>(Limit + 1));
    ASSERT_LT(form.size(), size_t{1} << 20);
    const size_t bound = 4 * form.size() + (size_t{1} << 20);
    struct Case {
        const char* reader;
        std::function<bool()> refused;
    } cases[] = {
        {"chunked form in memory",
         [&] {
             std::string data = "old";
             return !UncompressChunked(form, data) && data.empty();
         }},
        {"chunked file",
         [&] {
             Write("form.comp", form);
             return !UncompressChunkedFile(P("form.comp"), P("form.txt"), false) &&
                    !Exists("form.txt");
         }},
        {"compressed own book file",
         [&] {
             Write("in.html0", MakeFcFileHeader({}, true) + form);
             std::string folder;
             return Html0ToHtml0(core::Session(), P("in.html0"), P("books\\mybook.html0"), folder,
                                 false, false) == Html0Failed &&
                    OwnBook().LastReadError.find("damaged") != std::string::npos;
         }},
        {"Rocket container page",
         [&] {
             Write("in.rb", ContainerWithPage(form));
             return UnpackRbFile(P("in.rb"), P("out"), true).empty() && !Exists("out\\page.html") &&
                    OwnBook().LastReadError.find("damaged") != std::string::npos;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        bool refused = false;
        const size_t largest = LargestAllocationOf([&] { refused = c.refused(); });
        EXPECT_TRUE(refused);
        EXPECT_LT(largest, bound);
    }
    // At the limit the same table is only damage of the streams: still no
    // allocation of the announced size.
    const std::string atLimit = FormAnnouncing(static_cast<uint32_t>(Limit));
    std::string data;
    EXPECT_LT(LargestAllocationOf([&] { EXPECT_FALSE(UncompressChunked(atLimit, data)); }),
              static_cast<size_t>(Limit));
}

// A picture whose stored name cannot be created (far longer than any file
// name may be) and one whose name is unusable are failures of those pictures
// alone: the book opens with the others, and the user is told which.
TEST_F(HostileInput, PictureThatCannotBeWrittenIsReportedAndTheBookOpens) {
    const std::string longName = std::string(5000, 'n') + ".jpg";
    const std::string book =
        "<HTML><BODY><IMG src=\"" + longName + "\"><IMG src=\"FcIm__2.png\"></BODY></HTML>";
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        box.Messages.clear();
        const std::string good = fixture::PictureBytes("PNG", 3);
        const std::string trailer = MakePictureDataBlock(longName, "long picture") +
                                    MakePictureDataBlock("..", "unusable picture") +
                                    MakePictureDataBlock("FcIm__2.png", good);
        if (compressed) {
            Write("src.txt", book);
            ASSERT_TRUE(WriteCompressedFcFile(P("src.txt"), P("in.html0"), trailer, {}));
        } else {
            Write("in.html0", MakeFcFileHeader({}, false) + book + trailer);
        }
        std::string folder;
        EXPECT_EQ(Html0ToHtml0(core::Session(), P("in.html0"), P("books\\mybook.html0"), folder,
                               false, false),
                  1);
        EXPECT_EQ(Read("books\\mybook.html0"), book);
        EXPECT_EQ(Read("books\\FcIm__2.png"), good);
        EXPECT_EQ(OwnBook().LastReadError, "");
        ASSERT_EQ(box.Messages.size(), 1u);
        const std::string& told = box.Messages[0];
        EXPECT_NE(told.find("could not be written"), std::string::npos) << told;
        EXPECT_NE(told.find("\r\n" + std::string(80, 'n') + "..."), std::string::npos);
        EXPECT_EQ(told.find(std::string(81, 'n')), std::string::npos);
        EXPECT_NE(told.find("\r\n.."), std::string::npos);
        EXPECT_EQ(told.find("FcIm__2.png"), std::string::npos);
        EXPECT_NE(Log().find("cannot write file: " + P("books\\" + longName)), std::string::npos);
    }
}

}  // namespace
