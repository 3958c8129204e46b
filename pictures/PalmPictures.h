#pragma once
// The pictures of the Palm Reader and MobiPocket books: each is drawn again
// as a PNG that fits the chosen handheld's screen. Palm Reader pictures are
// held within 65000 bytes by shrinking them step by step. The caller passes
// the device text of its device list and the grey flag; the output's
// extension becomes ".png" and the new path comes back.
#include <string>

#include "pictures/PictureFit.h"

namespace pictures {

enum class PalmRoute { PalmReaderCover, PalmReaderPicture, MobiCover, MobiPicture };

// The box of a route on a device ("Kavo Trov", "Pocket PC", else the Palm's).
PictureSize PalmDeviceBox(PalmRoute route, const std::string& device);

// A book picture: its given or own size, fitted into the box when asked.
struct PalmPictureRequest {
    std::string Source;
    std::string Output;
    std::string Device;
    bool Fit = false;
    bool UseGivenSize = false;
    float Width = 0;
    float Height = 0;
    bool Grey = false;
};

// The size a book picture starts from: never enlarged.
PictureSize PalmBookPictureSize(PictureSize base, bool fit, PictureSize box);

bool MakePalmReaderCoverImage(const std::string& source, std::string& output,
                              const std::string& device, bool grey);
bool MakePalmReaderPicture(PalmPictureRequest& request);
bool MakeMobiCoverImage(const std::string& source, std::string& output, const std::string& device,
                        bool grey);
bool MakeMobiPicture(PalmPictureRequest& request);

}  // namespace pictures
