/*
 * Assembles a complete PDF in a string and writes it to a file. MakePdf lays out numbered objects,
 * using Utf16Hex for the title and author and Content for the drawing commands of a page, then
 * appends a cross-reference table built from the byte offsets it noted on the way. Object numbers
 * are fixed by the order of insertion, and the references between objects rely on that order.
 */
#pragma once
// Small PDF files made by the tests: pages of given sizes, each with filled
// rectangles (top-left origin, points), and a title and author (UTF-8,
// stored as UTF-16 so that Cyrillic survives).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace pdf::fixture {

struct Fill {
    double Left, Top, Width, Height;
    double Red, Green, Blue;  // 0..1
};

struct Page {
    double Width, Height;
    std::vector<Fill> Fills;
};

// Makes a PDF hex string that opens with the big-endian byte order mark. It decodes UTF-8
// sequences of one to three bytes: C3 A9 gives 3, shifted by six bits and joined with 29 hex, so
// E9, written as 00E9.
inline std::string Utf16Hex(const std::string& utf8) {
    std::string hex = "<FEFF";
    char buffer[8];
    for (size_t i = 0; i < utf8.size();) {
        unsigned code = static_cast<unsigned char>(utf8[i]);
        int extra = code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        if (extra == 1) code &= 0x1F;
        if (extra == 2) code &= 0x0F;
        // The size check keeps a sequence cut off at the end from reading past the string.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += 1 + extra;
        std::snprintf(buffer, sizeof buffer, "%04X", code);
        hex += buffer;
    }
    return hex + ">";
}

inline std::string Content(const Page& page) {
    std::string out;
    char buffer[160];
    for (const Fill& f : page.Fills) {
        // PDF measures y upwards from the bottom of the page, so the top is flipped: on a page 300
        // high, a fill at top 30 and height 50 starts at y 220.
        std::snprintf(buffer, sizeof buffer, "%.3f %.3f %.3f rg %.2f %.2f %.2f %.2f re f\n", f.Red,
                      f.Green, f.Blue, f.Left, page.Height - f.Top - f.Height, f.Width, f.Height);
        out += buffer;
    }
    return out;
}

inline std::string MakePdf(const std::vector<Page>& pages, const std::string& title,
                           const std::string& author) {
    std::vector<std::string> objects;  // object n is objects[n - 1]
    const int count = static_cast<int>(pages.size());
    std::string kids;
    // Objects 1 to 3 are the catalog, the page tree and the information; page i is then object 4 +
    // 2i and its content 5 + 2i, so three pages are 4, 6 and 8.
    for (int i = 0; i < count; ++i) kids += std::to_string(4 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) +
                      " >>");
    objects.push_back("<< /Title " + Utf16Hex(title) + " /Author " + Utf16Hex(author) + " >>");
    for (int i = 0; i < count; ++i) {
        char box[96];
        std::snprintf(box, sizeof box, "[0 0 %g %g]", pages[i].Width, pages[i].Height);
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox " + std::string(box) +
                          " /Contents " + std::to_string(5 + 2 * i) + " 0 R >>");
        const std::string content = Content(pages[i]);
        // Length counts the content bytes alone, without the line break after the stream keyword.
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" +
                          content + "endstream");
    }
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t n = 0; n < objects.size(); ++n) {
        // Taken before the object is appended, so it points at the first digit of its number.
        offsets.push_back(pdf.size());
        pdf += std::to_string(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    char line[32];
    for (size_t offset : offsets) {
        // Each entry must be exactly 20 bytes, including the space before the line break, as
        // readers find entries by multiplying.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

inline bool WritePdf(const std::string& fsPath, const std::vector<Page>& pages,
                     const std::string& title, const std::string& author) {
    // Binary mode prevents line-break translation, which would shift the recorded offsets.
    std::ofstream out(fsPath, std::ios::binary);
    out << MakePdf(pages, title, author);
    return static_cast<bool>(out);
}

}  // namespace pdf::fixture
