/*
 * Runs tables of small documents through both checking functions and compares the result's flags,
 * code, reason and place with the expected ones. One test passes no schema and looks at
 * well-formedness and exact error positions. The other writes a schema to a temporary folder and
 * looks at validity.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/winapi/FileSystem.h"
#include "platform/xml/XmlDocument.h"

namespace {

// Puts a zero byte after each character, which is UTF-16 only for ASCII input.
std::string Utf16Le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// The check with a tree and the one read as a stream give the same answers.
using Check = xml::XmlParseError (*)(std::string_view, const std::string&);
const Check Checks[] = {xml::ParseXmlDocument, xml::CheckXmlDocument};

TEST(XmlDocument, ErrorsWithTheirPlace) {
    struct Case {
        std::string data;
        bool ok;
        int line, column;
        int64_t offset;
    };
    const Case cases[] = {
        {"<a><b>text</b></a>", true, 0, 0, -1},
        {"<a>\n<b>text</a>", false, 2, 12, 15},
        {Utf16Le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<a>\r\n<b x=1/></a>"), false, 3, 6,
         51},
        {"", false, 0, 0, -1},
    };
    for (const Check check : Checks)
        for (const Case& c : cases) {
            xml::XmlParseError r = check(c.data, "");
            EXPECT_EQ(r.Ok, c.ok) << c.data;
            EXPECT_EQ(r.NotWellFormed, !c.ok) << c.data;
            EXPECT_EQ(r.ErrorCode == 0, c.ok) << c.data;
            EXPECT_EQ(r.Reason.empty(), c.ok) << r.Reason;
            if (c.ok) continue;
            if (c.line > 0) {
                EXPECT_EQ(r.Line, c.line) << r.Reason;
                EXPECT_EQ(r.Column, c.column) << r.Reason;
                EXPECT_EQ(r.CharOffset, c.offset) << r.Reason;
            }
        }
}

TEST(XmlDocument, SchemaValidation) {
    std::string folder = winapi::MakeTempFolder("fc-xsd-");
    std::string schema = folder + "/s.xsd";
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before a check reads it.
    std::ofstream(schema) << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                             "<xs:element name=\"a\"><xs:complexType><xs:sequence>"
                             "<xs:element name=\"id\"><xs:simpleType><xs:restriction "
                             "base=\"xs:string\"><xs:pattern value=\"FB[0-9]+\"/>"
                             "</xs:restriction></xs:simpleType></xs:element>"
                             "</xs:sequence></xs:complexType></xs:element></xs:schema>";
    struct Case {
        const char* data;
        const char* schemaPath;
        bool ok;
        int line;
    };
    // This file is never created. The cases keep pointers into both path strings, which must
    // therefore outlive them.
    std::string missing = folder + "/none.xsd";
    const Case cases[] = {
        {"<a><id>FB12</id></a>", schema.c_str(), true, 0},
        {"<a>\n<id>FB_12</id></a>", schema.c_str(), false, 2},
        {"<a><b/></a>", schema.c_str(), false, 1},
        {"<a><b/></a>", "", true, 0},
        {"<a><id>FB1</id></a>", missing.c_str(), false, 0},
    };
    for (const Check check : Checks)
        for (const Case& c : cases) {
            xml::XmlParseError r = check(c.data, c.schemaPath);
            EXPECT_EQ(r.Ok, c.ok) << c.data << " " << r.Reason;
            // Holds for every case: breaking the schema, or having none to read, does not make the
            // text malformed.
            EXPECT_FALSE(r.NotWellFormed) << c.data;
            EXPECT_EQ(r.Line, c.line) << c.data << " " << r.Reason;
            EXPECT_EQ(r.Reason.empty(), c.ok) << c.data;
        }
    winapi::RemoveTree(folder);
}

}  // namespace
