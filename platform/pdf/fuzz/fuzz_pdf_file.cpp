// Arbitrary bytes as a PDF file: opened, its pages measured, its information
// read and a corner of each of the first pages rendered small.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/pdf/PdfFile.h"
#include "platform/winapi/fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static winapi::fuzzing::InputFile file("pdf");
    pdf::PdfFile pdf;
    if (!pdf.Open(file.Put(data, size))) return 0;
    pdf.Info("Title");
    pdf.Info("Author");
    const int pages = std::min(pdf.PageCount(), 3);
    for (int i = 0; i < pages; ++i) {
        double width = 0, height = 0;
        pdf.PageSize(i, width, height);
        pdf::RgbPicture picture;
        if (pdf.Render(i, 10, 0, 0, 24, 24, picture) &&
            picture.Rgb.size() != static_cast<size_t>(picture.Width) * picture.Height * 3)
            __builtin_trap();
    }
    return 0;
}
