#pragma once
// Helpers for tests of the element objects: a compiled book read back with
// the repository's LRF reader, and direct access to the shared parsers.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "LrfTestReader.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "zentel/ElementObject.h"

namespace zentel_test {

// Compiles the book and reads it back; fails the test when either fails.
inline lrfread::Book CompileAndRead(Workspace& ws, const std::string& lrs) {
    lrfread::Book book;
    if (ws.Compile(lrs) != 1) {
        ADD_FAILURE() << "compile failed\n" << Workspace::AllLines();
        return book;
    }
    std::string error;
    if (!lrfread::ReadBookFile(ws.Output(), book, error)) ADD_FAILURE() << error;
    return book;
}

// The bytes of an object between its head and its stream part (or end).
inline std::string InfoOf(const std::string& lrfFile, uint32_t id) {
    LrfBook b = ReadLrf(lrfFile);
    const LrfObject* o = b.Find(id);
    return o ? o->info : std::string();
}

inline std::string StreamOf(const std::string& lrfFile, uint32_t id) {
    LrfBook b = ReadLrf(lrfFile);
    const LrfObject* o = b.Find(id);
    return o ? b.StreamData(*o) : std::string();
}

inline uint32_t IdOf(const std::string& /*lrfFile*/, const lrfread::Book& book, uint16_t type,
                     size_t index = 0) {
    auto list = book.OfType(type);
    return index < list.size() ? list[index]->Id : 0;
}

inline std::string BookWith(const std::string& pageBody, const std::string& styles = "",
                            const std::string& objects = "<Objects></Objects>\n") {
    return Head() + "<Main>\n<Page pagestyle=\"ps_gen\" objid=\"pg_1\">" + pageBody +
           "</Page>\n</Main>\n" + Styles(styles) + objects + "</NyraZentel>\n";
}

inline const std::string Text1 =
    "<TextBlock textstyle=\"ts_p\" objid=\"tb_1\" blockstyle=\"bs_p\"><P>x</P></TextBlock>";

// The shared parsers, reachable from tests.
struct ParserProbe : zentel::Object {
    zentel::WritingContext context;
    zentel::ObjectRegistry registry;
    zentel::StyleLabelList labels;
    ParserProbe() {
        context.registry = &registry;
        context.styleLabels = &labels;
        context_ = &context;
    }
    using zentel::Object::ParseColour;
    using zentel::Object::ParseLineType;
    std::string Set(const std::string& name, const std::string& value) {
        std::string out;
        SetCommonAttribute(out, name, value, false);
        return out;
    }
};

}  // namespace zentel_test
