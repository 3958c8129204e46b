// Prints an LRF book: header fields, every object with its tags and the
// decoded text of text objects and of the contents list.
#include <cstdio>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"

using namespace lrfread;

// Returns 1 for a wrong argument count or a book that can't be read. A single stream that fails to
// decode only prints its message in place of the text, and the run goes on and returns 0.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("Usage: lrfdump book.lrf\n");
        return 1;
    }
    Book book;
    std::string error;
    if (!ReadBookFile(argv[1], book, error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    const Header& h = book.Head;
    std::printf("version %u root %u objects %llu table %llu contents %u at %u\n", h.Version,
                h.RootId, static_cast<unsigned long long>(h.ObjectCount),
                static_cast<unsigned long long>(h.ObjectTableOffset), h.ContentsId,
                h.ContentsOffset);
    std::printf("binding %u dpi %u screen %ux%u depth %u thumbnail type %u length %u\n", h.Binding,
                h.Dpi, h.ScreenWidth, h.ScreenHeight, h.ColorDepth, h.ThumbnailType,
                h.ThumbnailLength);
    // The text is UTF-16 in the book and has to become UTF-8 for printf.
    std::printf("document information:\n%s\n", Utf16ToUtf8(book.DocumentInfo).c_str());
    for (const Object& o : book.Objects) {
        std::printf("object %u type %u at %llu length %u:", o.Id, o.Type,
                    static_cast<unsigned long long>(o.Offset), o.Length);
        for (const Tag& t : o.Tags) {
            std::printf(" %04X", t.Code);
            for (uint32_t id : t.Ids) std::printf(" %u", id);
            // The form printed depends on the operand's length alone: two or four bytes appear as
            // one number, and for other lengths the tag code stands without a value.
            if (t.Operand.size() == 2) std::printf("=%u", t.U16());
            if (t.Operand.size() == 4) std::printf("=%u", t.U32());
        }
        // The byte count is that of the stream after inflation, so it can be larger than the
        // object length printed before it.
        if (o.HasStream) std::printf(" stream %04X %zu bytes", o.StreamFlags, o.StreamData.size());
        std::printf("\n");
        // Both text types hold the same kind of stream and share a decoder; streams of types other
        // than these and the contents list show only their size.
        if (o.Type == lrfcommon::ObjText || o.Type == lrfcommon::ObjSimpleText) {
            std::vector<TextItem> items;
            if (DecodeTextStream(o.StreamData, items, error))
                std::printf("  %s\n", TextMarkup(items).c_str());
            else
                std::printf("  %s\n", error.c_str());
        } else if (o.Type == lrfcommon::ObjContents) {
            std::vector<ContentsEntry> entries;
            if (DecodeContents(o.StreamData, entries, error))
                for (const auto& e : entries)
                    std::printf("  page %u object %u %s\n", e.PageId, e.ObjectId,
                                Utf16ToUtf8(e.Label).c_str());
            else
                std::printf("  %s\n", error.c_str());
        }
    }
    return 0;
}
