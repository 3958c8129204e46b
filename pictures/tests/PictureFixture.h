#pragma once
// Generated pictures in a temporary program folder, and what a written
// picture holds, for the picture tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "pictures/PicturesState.h"
#include "platform/imaging/Imaging.h"

namespace pictures::testing {

// What a written picture holds.
struct Written {
    int Width = 0, Height = 0;
    std::string Signature;  // "GIF", "PNG", "BM" or ""
    int64_t Colours = 0;
    bool Grey = true;  // no pixel with a hue
};

class PictureFixture : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        // The settings record's defaults, as a first start has them.
        core::SettingsHost host;
        core::RestoreSettings(host, true, false);
        ResetPictures();
        core::MakeDir(core::Globals().TmpOutFolder);
    }
    // A colourful picture: a gradient of hues, saved in the extension's format.
    std::string MakePicture(const std::string& name, int width, int height) {
        imaging::Picture picture;
        picture.Create(width, height, {0, 0, 0});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetPixel(
                    x, y,
                    {static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height),
                     static_cast<uint8_t>(((x + y) * 37) % 256)});
        const std::string path = dir / name;
        const std::string extension = core::FileOperation(core::FaExtension, path);
        picture.Save(core::ToFsPath(path), imaging::FormatForExtension(core::LowerAnsi(extension)));
        return path;
    }
    static Written Read(const std::string& path) {
        Written w;
        const std::string head = core::ReadFileStart(path, 4);
        if (head.rfind("GIF", 0) == 0) w.Signature = "GIF";
        if (head == "\x89PNG") w.Signature = "PNG";
        if (head.rfind("BM", 0) == 0) w.Signature = "BM";
        imaging::Picture picture;
        if (!picture.LoadBitmap(core::ToFsPath(path))) return w;
        w.Width = picture.PictureWidth();
        w.Height = picture.PictureHeight();
        w.Colours = picture.NumberOfColorsUsed();
        // A grid of some thousand pixels stands for a large picture.
        const int stepX = w.Width / 64 + 1, stepY = w.Height / 64 + 1;
        for (int y = 0; y < w.Height; y += stepY)
            for (int x = 0; x < w.Width; x += stepX) {
                const imaging::Rgb c = picture.PixelColor(x, y);
                if (c.Red != c.Green || c.Green != c.Blue) w.Grey = false;
            }
        return w;
    }
    static std::string TmpOut(const std::string& name) {
        return core::JoinPath(core::Globals().TmpOutFolder, name);
    }
};

}  // namespace pictures::testing
