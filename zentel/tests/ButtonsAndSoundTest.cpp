// Buttons, sounds, sound streams and windows.
#include <gtest/gtest.h>

#include "ElementTestSupport.h"

using namespace zentel_test;

namespace {

// Builds a RIFF wave file. substr(2) drops the code that Tag32 puts first and leaves the bare
// 32-bit value. The format block is 2+2+4+4+2+2 = 16 bytes: PCM, 2 channels, 22050 Hz, 88200 bytes
// a second, 4 bytes a frame, 16 bits. With 100 bytes of data the RIFF size is 4+8+16+8+100 = 136.
std::string Wave(const std::string& data) {
    std::string fmt =
        Tag(1) + Tag(2) + Tag32(0, 22050).substr(2) + Tag32(0, 88200).substr(2) + Tag(4) + Tag(16);
    std::string body = "WAVE" + std::string("fmt ") + Tag32(0, 16).substr(2) + fmt + "data" +
                       Tag32(0, static_cast<uint32_t>(data.size())).substr(2) + data;
    return "RIFF" + Tag32(0, static_cast<uint32_t>(body.size())).substr(2) + body;
}

TEST(Sound, StreamsCarryTheirDataAndPcmIsPacked) {
    Workspace ws;
    WriteFile(ws.Path("s.wav"), Wave(std::string(100, 's')));
    WriteFile(ws.Path("a.bin"), "atrac");
    std::string objects =
        "<Objects><SoundStream objid=\"ss\" encoding=\"PCM\" file=\"s.wav\"/>"
        "<SoundStream objid=\"sa\" encoding=\"ATRAC\" file=\"a.bin\"/>"
        "<Sound objid=\"snd\" refstream=\"ss\" times=\"2\" playmode=\"async\"/></Objects>\n";
    lrfread::Book book = CompileAndRead(ws, BookWith(Text1, "", objects));
    auto streams = book.OfType(23);
    // Stops the test here if a stream is missing, as the lines below index both.
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0]->StreamFlags, 0x123);
    std::string data(streams[0]->StreamData.begin(), streams[0]->StreamData.end());
    // The RIFF wrapping and the leading format code 1 are gone: the data starts with the channel
    // count, runs on through the other format fields and the length 100, and ends with the
    // samples.
    EXPECT_EQ(data, Tag(2) + Tag32(0, 22050).substr(2) + Tag32(0, 88200).substr(2) + Tag(4) +
                        Tag(16) + Tag32(0, 100).substr(2) + std::string(100, 's'));
    EXPECT_EQ(streams[1]->StreamFlags, 0x24);
    EXPECT_TRUE(streams[1]->StreamData.empty());
    const lrfread::Object* sound = book.OfType(22).at(0);
    EXPECT_EQ(sound->Find(0xF558)->U16(), 1);
    EXPECT_EQ(sound->Find(0xF557)->U16(), 2);
    // The name given in refstream has become the number of the stream object.
    EXPECT_EQ(sound->Find(0xF54C)->U32(), streams[0]->Id);
}

TEST(Sound, BadSoundsAreRefused) {
    // Each row holds the element, the contents of x.wav and the log text expected from the failed
    // compile.
    const char* cases[][3] = {
        {"<Sound objid=\"snd\"/>", "", "Invalid attribute <Image refstream>"},
        {"<SoundStream objid=\"ss\" encoding=\"PCM\" file=\"x.wav\"/>", "not a wave",
         "Invalid file format data ::"},
        {"<SoundStream objid=\"ss\" encoding=\"OGG\" file=\"x.wav\"/>", "",
         "Invalid value encoding"},
    };
    for (auto& c : cases) {
        Workspace ws;
        WriteFile(ws.Path("x.wav"), c[1]);
        EXPECT_EQ(ws.Compile(BookWith(Text1, "", std::string("<Objects>") + c[0] + "</Objects>\n")),
                  0)
            << c[0];
        EXPECT_TRUE(Workspace::Logged(c[2])) << c[0] << "\n" << Workspace::AllLines();
    }
}

TEST(Buttons, ActionsAndTheirTargets) {
    // Text1 already stands on the page as tb_1, so the copy inside the window is renamed tb_p; the
    // same id twice would fail the compile.
    std::string objects = "<Objects><PopUpWin objid=\"pw\">" +
                          std::string(Text1).replace(Text1.find("tb_1"), 4, "tb_p") +
                          "</PopUpWin>"
                          "<Button objid=\"b1\"><BaseButton/><PushButton refimage=\"none\"><JumpTo "
                          "refpage=\"pg_1\" refobj=\"tb_1\"/>"
                          "<Run refobj=\"pw\"/></PushButton></Button></Objects>\n";
    Workspace ws;
    lrfread::Book book = CompileAndRead(ws, BookWith(Text1, "", objects));
    const lrfread::Object* button = book.OfType(19).at(0);
    EXPECT_EQ(button->Find(0xF561)->U16(), 0x11);
    std::vector<uint16_t> codes;
    // Collects the codes in file order, so the comparison also fails when tags are swapped, added
    // or repeated.
    for (const auto& t : button->Tags) codes.push_back(t.Code);
    EXPECT_EQ(codes, (std::vector<uint16_t>{0xF561, 0xF562, 0xF563, 0xF566, 0xF56A, 0xF56C, 0xF5F9,
                                            0xF56B, 0xF567}));
    // Type 6 objects are the text blocks: the first is tb_1, the jump's target, and the second is
    // tb_p, which the popup refers to below.
    EXPECT_EQ(button->Find(0xF56C)->U32(4), book.OfType(6).at(0)->Id);
    const lrfread::Object* popup = book.OfType(21).at(0);
    EXPECT_EQ(popup->Find(0xF503)->U32(), book.OfType(6).at(1)->Id);
    EXPECT_FALSE(popup->HasStream);

    Workspace refused;
    std::string up = objects;
    // Both the opening tag (11 characters) and the closing one (13) are renamed, so the XML stays
    // well formed and the refusal comes from the element's type.
    up.replace(up.find("<PushButton"), 11, "<UpButton");
    up.replace(up.find("</PushButton>"), 13, "</UpButton>");
    EXPECT_EQ(refused.Compile(BookWith(Text1, "", up)), 0);
    EXPECT_TRUE(Workspace::Logged("Invalid Object Type."));
}

TEST(Frames, WindowsAndHeadersCheckTheirContent) {
    Workspace ws;
    // As with the popup, the copied block gets an id of its own.
    std::string objects = "<Objects><Window objid=\"w\" setwaitprop=\"sometimes\">" +
                          std::string(Text1).replace(Text1.find("tb_1"), 4, "tb_w") +
                          "</Window></Objects>\n";
    lrfread::Book book = CompileAndRead(ws, BookWith(Text1, "", objects));
    const lrfread::Object* window = book.OfType(20).at(0);
    EXPECT_EQ(window->Find(0xF5DA)->U16(), 2);
    EXPECT_EQ(window->Find(0xF535)->U16(), 0x34);
    // An unknown setwaitprop value is only logged and the book is still made, unlike the encoding
    // value above, which ends the compile.
    EXPECT_TRUE(Workspace::Logged("Invalid value setwaitprop. Set Default value."));

    Workspace bad;
    // The button block is valid as an object of its own; placing it in a header is what ends the
    // compile.
    std::string header =
        "<Objects><ButtonBlock objid=\"bb\"><BaseButton/></ButtonBlock>"
        "<Header objid=\"h\"><PutObj refobj=\"bb\"/></Header></Objects>\n";
    EXPECT_EQ(bad.Compile(BookWith(Text1, "", header)), 0);
    EXPECT_TRUE(Workspace::Logged("ヘッダーに配置できないタイプのオブジェクトが指定されました。"));
}

}  // namespace
