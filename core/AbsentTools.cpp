#include "core/AbsentTools.h"

#include "core/InterfaceLanguage.h"

namespace core {
namespace {

struct AbsentToolText {
    AbsentTool Tool;
    const char* English;
    const char* Russian;
};

constexpr AbsentToolText AbsentToolTexts[] = {
    {AbsentTool::LitCompiler,
     "MS Reader (lit) books cannot be made here: the LIT compiler makelit (and the word "
     "processor's MS Reader add-in) is not part of this system.\r\nNothing was written.",
     "MS Reader (lit) книги здесь не делаются: компилятор LIT makelit (и надстройка MS "
     "Reader текстового процессора) не входит в эту систему.\r\nНичего не записано."},
    {AbsentTool::LitUnpacker,
     "MS Reader (lit) books cannot be opened here: the LIT unpacker clit is not part of this "
     "system.",
     "MS Reader (lit) книги здесь не открываются: распаковщик LIT clit не входит в эту "
     "систему."},
    {AbsentTool::ImpPublisher,
     "IMP books (REB1200, SoftBook, GEB1150/2150) cannot be made here: the IMP publisher "
     "component is "
     "not part of this system.\r\nNothing was written.",
     "IMP книги (REB1200, SoftBook, GEB1150/2150) здесь не делаются: компонент публикации IMP не "
     "входит в эту систему.\r\nНичего не записано."},
    {AbsentTool::HiebookBuilder,
     "Hiebook (kml) books cannot be made here: the Hiebook builder HiBuilderBatch is not part "
     "of this system.\r\nNothing was written.",
     "Hiebook (kml) книги здесь не делаются: сборщик Hiebook HiBuilderBatch не входит в эту "
     "систему.\r\nНичего не записано."},
    {AbsentTool::RocketLibrarian,
     "RocketLibrarian is not part of this system: it hands books to a Rocket eBook device, "
     "which is not here.\r\nThe book is saved in its output folder; copy it to the device.",
     "RocketLibrarian не входит в эту систему: он передаёт книги в устройство Rocket eBook, "
     "которого здесь нет.\r\nКнига сохраняется в своей папке; скопируйте её в устройство."},
    {AbsentTool::EbookLibrarian,
     "eBookLibrarian is not part of this system: it hands books to an REB1100 device, which "
     "is not here.\r\nThe book is saved in its output folder; copy it to the device.",
     "eBookLibrarian не входит в эту систему: он передаёт книги в устройство REB1100, "
     "которого здесь нет.\r\nКнига сохраняется в своей папке; скопируйте её в устройство."},
    {AbsentTool::HiDownloader,
     "HiDownloader is not part of this system: it loads books into a Hiebook device, which is "
     "not here.\r\nThe book is saved in its output folder; copy it to the device.",
     "HiDownloader не входит в эту систему: он загружает книги в устройство Hiebook, "
     "которого здесь нет.\r\nКнига сохраняется в своей папке; скопируйте её в устройство."},
};

}  // namespace

std::string AbsentToolMessage(AbsentTool tool) {
    for (const AbsentToolText& t : AbsentToolTexts)
        if (t.Tool == tool) return Msg(t.English, t.Russian);
    return "";
}

}  // namespace core
