/*
 * Builds small PDF files in memory as byte strings. PlainPdf and PlacedPdf turn pages into a list
 * of object bodies, and PdfOfObjects numbers the bodies by position and adds the offsets a reader
 * needs. Objects point at each other by number, so a body must keep its place in the list once
 * another names it. PagesOfLines cuts a text into the rows PlainPdf takes.
 */
#pragma once
// A PDF of plain pages of text, as a small writer makes it: each page a list
// of rows from the top, an empty row a gap.
#include <cstdio>
#include <string>
#include <vector>

namespace importers::testing {

// Parentheses delimit a PDF string and a backslash starts an escape, so f(x) becomes f\(x\). Other
// bytes pass unchanged and are read in the WinAnsiEncoding of the fonts.
inline std::string PdfString(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// A PDF of the objects, numbered from 1 (the first the catalog), with their
// cross-reference table.
inline std::string PdfOfObjects(const std::vector<std::string>& objects) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended: the table wants the byte where the object begins, 9
        // for the first, just after the header.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t at : offsets) {
        // An entry must be exactly 20 bytes, its space and newline included; the 21st holds the
        // terminating zero.
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
        pdf += entry;
    }
    return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

inline std::string PlainPdf(const std::vector<std::vector<std::string>>& pages) {
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                        "/Encoding /WinAnsiEncoding >>"};
    std::string kids;
    for (const std::vector<std::string>& rows : pages) {
        // A page takes two numbers, its own and its content's: 4 and 5, then 6 and 7. The pair
        // must be pushed together, as the page names its content as page + 1.
        const size_t page = objects.size() + 1;
        kids += std::to_string(page) + " 0 R ";
        objects.push_back(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources "
            "<< /Font << /F1 3 0 R >> >> /Contents " +
            std::to_string(page + 1) + " 0 R >>");
        std::string stream = "BT /F1 10 Tf 12 TL 56 790 Td";
        // T* moves down 12 points before the row is shown, so row n sits at 790 - 12n: the first
        // at 778, while a 66th would fall below the page.
        for (const std::string& row : rows) stream += " T* (" + PdfString(row) + ") Tj";
        stream += " ET";
        objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream +
                          "\nendstream");
    }
    // Filled last, since the loop collects the page numbers.
    objects[1] =
        "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    return PdfOfObjects(objects);
}

// A run of text where the page sets it, from the page's bottom left, in
// one of three faces of one family.
struct PlacedRun {
    int X = 0, Y = 0;
    // The value becomes the font name, F0 to F2, so its order must match the list of faces in
    // PlacedPdf.
    enum Face { Roman, Italic, Bold } Style = Roman;
    int Size = 12;
    std::string Text;
};

inline std::string PlacedPdf(const std::vector<std::vector<PlacedRun>>& pages) {
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    for (const char* face : {"Times-Roman", "Times-Italic", "Times-Bold"})
        objects.push_back(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + face +
                          " /Encoding /WinAnsiEncoding >>");
    std::string kids;
    for (const std::vector<PlacedRun>& runs : pages) {
        const size_t page = objects.size() + 1;
        kids += std::to_string(page) + " 0 R ";
        objects.push_back(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F0 3 "
            "0 R /F1 4 0 R /F2 5 0 R >> >> /Contents " +
            std::to_string(page + 1) + " 0 R >>");
        std::string stream;
        // Each run has its own BT and ET, which makes its Td count from the page's corner and not
        // from the run before.
        for (const PlacedRun& r : runs)
            stream += "BT /F" + std::to_string(static_cast<int>(r.Style)) + " " +
                      std::to_string(r.Size) + " Tf " + std::to_string(r.X) + " " +
                      std::to_string(r.Y) + " Td (" + PdfString(r.Text) + ") Tj ET\n";
        objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream +
                          "\nendstream");
    }
    objects[1] =
        "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    return PdfOfObjects(objects);
}

// The lines of a text as the rows of pages of `rows` rows each.
inline std::vector<std::vector<std::string>> PagesOfLines(const std::string& text, size_t rows) {
    std::vector<std::vector<std::string>> pages(1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (pages.back().size() == rows) pages.emplace_back();
        pages.back().push_back(line);
        start = end + 1;
    }
    return pages;
}

}  // namespace importers::testing
