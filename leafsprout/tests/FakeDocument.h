/*
 * Stands in for the PDF document and the image steps, so that tests can check calls by comparing
 * strings. The document answers from a list of pages that the test fills, and the image steps
 * write into a list that the test owns. Neither touches real files.
 */
#pragma once
// A document of plain coloured pages of given sizes that counts its renders,
// and image steps that record what they are asked.
#include <string>
#include <vector>

#include "leafsprout/BookMaker.h"
#include "leafsprout/PdfDocument.h"

namespace leafsprout {

struct FakePage {
    float Width, Height;
    uint8_t Red, Green, Blue;
};

class FakeDocument : public IPdfDocument {
  public:
    std::vector<FakePage> Pages;
    std::string Author, Title;
    std::vector<std::string> Renders;
    // Index, from 0, of the page whose render fails; -1 lets all existing pages succeed.
    int FailPage = -1;

    int PageCount() override { return static_cast<int>(Pages.size()); }
    bool PageSize(int index, float& w, float& h) override {
        if (index < 0 || index >= PageCount()) return false;
        w = Pages[index].Width;
        h = Pages[index].Height;
        return true;
    }
    std::string Info(const std::string& key) override {
        return key == "Author" ? Author : key == "Title" ? Title : "";
    }
    bool Render(int index, int zoom, int left, int top, int width, int height,
                PageImage& image) override {
        // Noted before the failure check, so a failed render is listed too. Page 0 at zoom 80
        // reads "0 z80 13,23 50x80".
        Renders.push_back(std::to_string(index) + " z" + std::to_string(zoom) + " " +
                          std::to_string(left) + "," + std::to_string(top) + " " +
                          std::to_string(width) + "x" + std::to_string(height));
        if (index == FailPage || index >= PageCount()) return false;
        image.Width = width;
        image.Height = height;
        const FakePage& p = Pages[index];
        // The pixels are appended, so what the image held before must go first. The result has 3
        // bytes per pixel, 50 x 80 x 3 = 12000, and one colour whatever the zoom or position.
        image.Rgb.clear();
        for (int i = 0; i < width * height; ++i)
            image.Rgb.insert(image.Rgb.end(), {p.Red, p.Green, p.Blue});
        return true;
    }
};

class RecordingOps : public IPageImageOps {
  public:
    // Not owned; it must be set before the first step, because Note writes through it unchecked.
    std::vector<std::string>* Steps = nullptr;
    void Note(const std::string& step) { Steps->push_back(step); }
    bool Load(const PageImage& image) override {
        Note("load " + std::to_string(image.Width) + "x" + std::to_string(image.Height));
        return true;
    }
    bool Brightness(int amount) override {
        Note("brightness " + std::to_string(amount));
        return true;
    }
    bool Contrast(int amount) override {
        Note("contrast " + std::to_string(amount));
        return true;
    }
    bool Equalize() override {
        Note("equalize");
        return true;
    }
    bool ReduceColours(const ColourReduction& r) override {
        Note("reduce " + std::to_string(r.Colours) + "," + std::to_string(r.Second) + "," +
             std::to_string(r.Grey));
        return true;
    }
    bool Resize(int width, int height) override {
        Note("resize " + std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
    // Leaves the image untouched and records nothing.
    bool Take(PageImage&) override { return true; }
    void SetOutputFormat(int format) override { Note("format " + std::to_string(format)); }
    bool Save(const std::string& path) override {
        // Notes only the name after the last backslash. Without one, npos + 1 wraps to 0 and the
        // whole path is kept.
        Note("save " + path.substr(path.find_last_of('\\') + 1));
        return true;
    }
};

}  // namespace leafsprout
