#include "clearcast/Clearcast.h"

#include <array>

#include "platform/imaging/Imaging.h"
#include "platform/winapi/StringKit.h"

namespace clearcast {

namespace {

// The tool's texts; it speaks English only.
enum class Message { Title, Usage, UnknownExtension, ErrorLoading, Damaged, ErrorSaving };

const char* TextOf(Message message) {
    switch (message) {
        case Message::Title:
            return "Strip alpha channel";
        case Message::Usage:
            return "usage: %s input-file output-file";
        case Message::UnknownExtension:
            return "unknown extension for %s";
        case Message::ErrorLoading:
            return "error loading %s";
        case Message::Damaged:
            return "the picture %s is damaged: it cannot be read whole";
        case Message::ErrorSaving:
            return "error saving %s";
    }
    return "";
}

// The message with its one "%s" replaced by the name.
std::string Format(Message message, const std::string& name) {
    std::string text = TextOf(message);
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

int TypeOfName(const std::string& name) {
    return ImageTypeOf(winapi::LowerAscii(ExtensionOf(name)));
}

}  // namespace

std::string ExtensionOf(std::string_view path) {
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

int ImageTypeOf(std::string_view extension) {
    struct Entry {
        std::string_view extension;
        int code;
    };
    static constexpr Entry table[] = {
        {"bmp", 1},  {"gif", 2},  {"jpg", 3},  {"jpeg", 3}, {"png", 4},  {"ico", 5},
        {"tif", 6},  {"tiff", 6}, {"tga", 7},  {"pcx", 8},  {"wbmp", 9}, {"wmf", 10},
        {"emf", 10}, {"jp2", 11}, {"j2k", 11}, {"jpc", 12}, {"j2c", 12}, {"pgx", 13},
        {"pnm", 14}, {"pgm", 14}, {"ppm", 14}, {"ras", 15}};
    for (const Entry& entry : table)
        if (entry.extension == extension) return entry.code;
    return 0;
}

std::string FormatOfImageType(int code) {
    static const std::array<const char*, 16> names = {"",     "BMP", "GIF", "JPEG", "PNG", "ICO",
                                                      "TIFF", "TGA", "PCX", "WBMP", "WMF", "JP2",
                                                      "JPC",  "PGX", "PNM", "SUN"};
    return code > 0 && code < static_cast<int>(names.size()) ? names[code] : "";
}

int Run(const std::vector<std::string>& arguments, std::ostream& err) {
    const std::string program = arguments.empty() ? "Clearcast" : arguments[0];
    if (arguments.size() < 2) {
        err << imaging::LibraryVersion() << "\n"
            << TextOf(Message::Title) << "\n"
            << Format(Message::Usage, program) << "\n";
        return 1;
    }
    const std::string& input = arguments[1];
    const std::string output = arguments.size() > 2 ? arguments[2] : std::string();

    // Both names are checked before any file is touched.
    const int inputType = TypeOfName(input);
    if (inputType == 0) {
        err << Format(Message::UnknownExtension, input) << "\n";
        return 1;
    }
    const int outputType = TypeOfName(output);
    if (outputType == 0) {
        err << Format(Message::UnknownExtension, output) << "\n";
        return 1;
    }

    // The input is read whole before anything is written, so input and
    // output may be the same file.
    imaging::Picture picture;
    if (!picture.Load(input, FormatOfImageType(inputType))) {
        const Message message =
            picture.DamageText().empty() ? Message::ErrorLoading : Message::Damaged;
        err << picture.LastError() << "\n" << Format(message, input) << "\n";
        return 1;
    }
    // A cut or corrupt file decodes with its missing part made up: such a
    // picture is not written out as if it were whole.
    if (!picture.DamageText().empty()) {
        err << picture.DamageText() << "\n" << Format(Message::Damaged, input) << "\n";
        return 1;
    }
    picture.AlphaStrip(imaging::Rgb{255, 255, 255});
    // A picture that cannot be reduced, or has a palette already, is saved
    // as it is.
    picture.DecreaseToStandardPalette();
    if (!picture.Save(output, FormatOfImageType(outputType))) {
        err << picture.LastError() << "\n" << Format(Message::ErrorSaving, output) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace clearcast
