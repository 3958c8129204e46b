/*
 * Makes the advanced-style book: the open book's HTML is read, split into front text and body, cut
 * into LRS pages and handed with the cover page to BuildLrsBook. The output file is probed before
 * anything else, so a locked one ends the export with the work folder and layout state untouched.
 * The body is one string rewritten in place: it enters WriteAdvancedLrsBody as HTML and comes out
 * as pages.
 */
#include "lrf/LrsAdvancedWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "bookdoc/ExportArrangement.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "lrf/ExportCommands.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrfMessages.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBody.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsFrontPage.h"
#include "lrf/LrsSimpleWriter.h"

namespace lrf {
namespace {

namespace fs = std::filesystem;

// A test book holds the text up to the first paragraph after this character.

void EndWithoutBook() {
    core::ShowStatusDone("", true, true);
    std::error_code ec;
    fs::current_path(fs::path(core::ToFsPath(core::Core().ProgramFolder)), ec);
}

void MakeOutputFolder(const std::string& outputFile) {
    const fs::path target(core::ToFsPath(outputFile));
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directory(target.parent_path(), ec);
}

std::string ReadAdvancedBook(const LrfExportRequest& request) {
    std::string html = core::ReadWholeFile(core::CurrentBookFile());
    LeaveCoverOutOfBody(html, request.CoverPicturePath);
    PrepareLrsLayout();
    // The cut follows the removal of the cover, so the cover's markup does not use up the test
    // length.
    if (request.TestBook) html = bookdoc::CutAtNextDiv(html, TestBookLength);
    // The whole text is set in bold instead.
    if (core::Settings().LrfBold == 1)
        for (const char* tag : {"<B>", "</B>", "<STRONG>", "</STRONG>"})
            core::ReplaceAll(html, tag, "");
    return html;
}

}  // namespace

void DefaultShowFileInUse(const std::string& programPath) {
    const std::string path = core::Utf8Text(core::ShownPath(programPath));
    core::MsgInfo(
        core::Msg("The file " + path + " is open in another program. Close it and try again.",
                  "Файл " + path +
                      " открыт в другой программе. Закройте его и "
                      "попробуйте снова."));
}

core::PassedIn<IOutputFileInUse>& OutputFileInUse() {
    static core::PassedIn<IOutputFileInUse> holder{"IOutputFileInUse", "reader2"};
    return holder;
}

[[maybe_unused]] const bool OutputFileInUseListed = core::ListSlotsAtStart(&OutputFileInUse);

bool OutputFileCanBeReplaced(const std::string& path) {
    const fs::path target(core::ToFsPath(path));
    std::error_code ec;
    // A missing file must be answered here, as the probe below would create it.
    if (!fs::exists(target, ec)) return true;
    if (fs::is_directory(target, ec)) return false;
    // Append mode asks for write access but keeps the content; plain output mode would empty the
    // user's older book.
    std::ofstream probe(target, std::ios::binary | std::ios::app);
    return probe.good();
}

void MakeAdvancedLrfBook(LrfExportRequest& request) {
    std::string& coverPicturePath = request.CoverPicturePath;
    const std::string& output = request.OutputFile;
    if (!OutputFileCanBeReplaced(output)) {
        OutputFileInUse()->ShowFileOpenInReaderMessage(output);
        EndWithoutBook();
        return;
    }
    core::ShowStatusBusy(Msg(MsgId::PreparingBook), true, true);
    MakeOutputFolder(output);
    PrepareLrsWorkFolder();
    // The clamp must precede the cast: -1 as size_t would ask for an enormous string.
    const int32_t indentCount = std::clamp(request.ParagraphIndent, 0, 6);
    const std::string indent(static_cast<size_t>(indentCount), ' ');
    std::string body = ReadAdvancedBook(request);
    std::string front;
    PrepareAdvancedBookHtml(body, front, indent, request);
    WriteAdvancedLrsBody(body, indent, request.PageHeaders);
    // The front joins only now, because WriteAdvancedLrsBody reads its whole string as book HTML
    // and would page the front as body text.
    if (!front.empty()) body.insert(0, front);
    // Done after the lines are fitted, so the writer still had the no-break spaces to go by.
    core::ReplaceByte(body, '\xA0', ' ');
    std::string coverPage;
    const bool cover = AddLrsCoverPage(coverPage, coverPicturePath);
    // The body is moved away here and must not be read afterwards. The front was copied into it,
    // so testing it for emptiness still works.
    LrsBuildRequest build{std::move(body), LrsBookStyle::Advanced, coverPicturePath,
                          cover,           !front.empty(),         request};
    build.BreakLines = true;
    build.BeforeBody = std::move(coverPage);
    build.AfterBody = "</Main>\r\n\r\n";
    BuildLrsBook(build);
}

}  // namespace lrf
