#include "zentel/BookParser.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "lrsconv/lrfcommon/BookFile.h"
#include "platform/winapi/MappedInput.h"
#include "zentel/Anchors.h"
#include "zentel/BookFiles.h"
#include "zentel/Handlers.h"
#include "zentel/Log.h"
#include "zentel/Passes.h"
#include "zentel/RegistrationHandler.h"
#include "zentel/Text.h"

namespace zentel {
namespace fs = std::filesystem;

ZentelState& Zentel() {
    static ZentelState state;
    return state;
}

bool CreateParser() {
    ReleaseParser();
    auto parser = std::make_unique<BookParser>();
    std::error_code ec;
    parser->savedDirectory = fs::current_path(ec).string();
    ResetLogForParser();
    Zentel().parser = std::move(parser);
    return true;
}

void ReleaseParser() {
    // The host's current directory is its own again, also when a source was
    // named but never compiled.
    BookParser* p = Zentel().parser.get();
    if (p && p->directoryChanged && !p->savedDirectory.empty() &&
        ::chdir(p->savedDirectory.c_str()) != 0) {
    }
    Zentel().parser.reset();
}

namespace {
const char* const NoSuchFile = "指定されたファイルが存在しません";

bool Readable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in) && fs::is_regular_file(path);
}

std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

// The directory saved at creation is the current one again when the compile
// ends, whichever way it ends.
class DirectoryRestorer {
  public:
    explicit DirectoryRestorer(std::string dir) : dir_(std::move(dir)) {}
    ~DirectoryRestorer() {
        if (!dir_.empty() && ::chdir(dir_.c_str()) != 0) {
        }
    }

  private:
    std::string dir_;
};

// The whole source, mapped where it lies; a file over the limit is refused
// before it is read, and the log says why.
bool ReadSource(const std::string& fsPath, winapi::MappedInput& source) {
    winapi::InputSizeCheck size = winapi::CheckInputSize(fsPath, winapi::MaxBookSourceBytes);
    if (size.TooLarge) {
        LogError(0, "The source file is too large: " + size.Message);
        LogLine("強制終了");
        return false;
    }
    std::string message;
    std::error_code ec;
    if (fs::is_regular_file(fsPath, ec) && source.Open(fsPath, winapi::MaxBookSourceBytes, message))
        return true;
    LogLine(NoSuchFile);
    if (!message.empty()) LogLine(message);
    return false;
}
}  // namespace

int32_t SetXmlFileName(BookParser& parser, const std::string& path) {
    parser.sourceName = path;
    parser.sourceFullPath.clear();
    if (!Readable(path)) {
        LogLine(NoSuchFile);
        return -1;
    }
    parser.sourceFullPath = AbsolutePath(path);
    fs::path folder = fs::path(parser.sourceFullPath).parent_path();
    if (::chdir(folder.c_str()) == 0) parser.directoryChanged = true;
    return static_cast<int32_t>(Utf16Length(path));
}

std::string DeriveOutputName(const std::string& sourcePath) {
    size_t sep = sourcePath.find_last_of("\\/");
    size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    size_t dot = sourcePath.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return sourcePath + ".lrf";
    return sourcePath.substr(0, dot) + ".lrf";
}

std::string DefaultThumbnailPath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "thumb.jpg";
    return (exe.parent_path() / "thumb.jpg").string();
}

namespace {

// The object-writing pass and the anchors: every object into `objects`.
bool WriteObjects(BookParser& p, const SaxRecording& events, ReferenceTree& tree,
                  TextStyleRegistry& textStyles, std::string& objects) {
    AnchorReader anchors(p.registry, p.treeAnchorFile, p.pageAnchorFile);
    bool anchorsOn = true;
    if (anchors.ReadAnchorFiles() != 0) {
        LogWarning(0, "アンカー情報の取得に失敗しました");
        anchorsOn = false;
    }
    uint32_t r = p.registry.NumberObjects(&tree);
    if (anchorsOn) anchors.NumberAnchors(r + 10);

    WritingSetup setup;
    setup.registry = &p.registry;
    setup.styleLabels = &p.styleLabels;
    setup.textStyles = &textStyles;
    setup.tree = &tree;
    setup.anchors = anchorsOn ? &anchors.Entries() : nullptr;
    setup.textCompression = p.textCompression;
    setup.pcmCompression = p.pcmCompression;
    setup.bmpCompression = p.bmpCompression;
    setup.bookSetting = p.bookSetting;
    if (!RunWritingPass(events, setup, objects)) return false;
    if (anchorsOn) {
        if (anchors.WriteAnchorObjects(objects) != 0) return false;
        p.registry.AppendEntries(anchors.Entries());
    }
    return true;
}

// Registration, references and objects, then the file around them.
bool BuildBook(BookParser& p, const SaxRecording& events, TextStyleRegistry& textStyles,
               std::string& file) {
    ReferenceTree tree;
    {
        RegistrationHandler registration(p.registry, p.styleLabels, tree, textStyles,
                                         p.producerName, DefaultThumbnailPath());
        registration.PrepareFor(events);
        if (!RunPass(events, registration)) return false;
        p.bookSetting = registration.BookSetting();
        file = registration.HeaderBlock();
    }
    if (file.empty()) return false;
    p.registry.ClearObjectIds();
    if (!RunReferencePass(events, p.styleLabels, tree)) return false;
    std::string objects;
    if (!WriteObjects(p, events, tree, textStyles, objects)) return false;

    AssembleResult assembled = AssembleLrfFile(p.registry, objects, file);
    if (!assembled.ok) return false;
    p.rootId = assembled.rootId;
    p.tocId = assembled.tocId;
    p.tocOffset = assembled.tocOffset;
    p.tableOffset = assembled.tableOffset;
    if (p.rootId == 0) {
        LogError(0, "BookStyle not Found: the book has no root object");
        return false;
    }
    return true;
}

}  // namespace

CompileOutcome CompileBook(BookParser& p, const BookSource& source, std::string& file) {
    file.clear();
    // The source is parsed once; the passes after the check replay its events.
    SaxRecording events;
    {
        ValidationHandler validation;
        LogLine("ファイルの整合性をチェックします");
        if (!RunPass(source, validation, events)) return CompileOutcome::Invalid;
        LogLine("整合性のチェック完了");
    }
    TextStyleRegistry textStyles;
    bool built = BuildBook(p, events, textStyles, file);
    textStyles.ReleaseAll();
    if (built) return CompileOutcome::Done;
    file.clear();
    return CompileOutcome::Aborted;
}

int32_t ParseDocument(BookParser& p, const std::string& sourcePath) {
    DirectoryRestorer restorer(p.savedDirectory);
    p.directoryChanged = false;
    p.textCompression = p.pcmCompression = p.bmpCompression = 1;

    if (p.sourceName.empty()) {
        p.sourceName = sourcePath;
        if (!Readable(p.sourceName)) {
            LogLine(NoSuchFile);
            return 0;
        }
    }
    if (p.sourceFullPath.empty()) {
        if (!Readable(p.sourceName)) {
            LogLine(NoSuchFile);
            return 0;
        }
        p.sourceFullPath = AbsolutePath(p.sourceName);
    }
    winapi::MappedInput sourceFile;
    if (!ReadSource(p.sourceFullPath, sourceFile)) return 0;
    BookSource source = PrepareSource(sourceFile.Bytes());
    SetBookFolder(fs::path(p.sourceFullPath).parent_path().string());

    if (p.outputName.empty()) p.outputName = DeriveOutputName(p.sourceFullPath);
    LogLine("Input File Name : " + p.sourceName);
    LogLine("Output File Name : " + p.outputName);
    // The book goes to a file beside the output, renamed over it only when
    // complete: a failed compile leaves an earlier book as it was.
    lrfcommon::PendingBookFile output(p.outputName);
    if (!output.Opened()) {
        LogError(0, "LRFファイルを作成できません");
        LogLine("強制終了");
        return 0;
    }

    std::string file;
    if (CompileBook(p, source, file) != CompileOutcome::Done) {
        LogLine("強制終了");
        return 0;
    }
    if (!output.Commit(file)) {
        LogError(0, "LRFファイルを作成できません");
        LogLine("強制終了");
        return 0;
    }
    LogLine("正常終了");
    return 1;
}

}  // namespace zentel
