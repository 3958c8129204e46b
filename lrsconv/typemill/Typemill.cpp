/*
 * Turns LRS source bytes into an LRF book and, for the command line, into an output file, printed
 * lines and an exit code. RunTypemill guards Run, which checks the paths, reads the source and
 * hands its bytes to CompileLrsFile; that tests the encoding before CompileLrs builds a Compiler
 * and runs it. Errors in the source travel as Messages with Ok false, and WriteBookFile is reached
 * only after a compile has succeeded.
 */
#include "lrsconv/typemill/Typemill.h"

#include "lrsconv/lrfcommon/BookFile.h"
#include "lrsconv/lrfcommon/LrsSource.h"
#include "lrsconv/typemill/Compiler.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/InputLimits.h"

namespace typemill {

namespace fs = std::filesystem;

std::u16string Utf16FromBytes(std::string_view bytes) {
    return winapi::MultiByteToWideChar(winapi::Utf16CodePage, bytes);
}

bool IsReadableSource(std::string_view bytes) {
    // unit reads two bytes at a time, so the even length checked here keeps bytes[i + 1] in range.
    if (bytes.empty() || bytes.size() % 2) return false;
    auto unit = [&](size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    // The bytes FF FE read as 0xFEFF, low byte first, and are stepped over.
    size_t i = unit(0) == 0xFEFF ? 2 : 0;
    while (i < bytes.size() &&
           (unit(i) == u' ' || unit(i) == u'\t' || unit(i) == u'\r' || unit(i) == u'\n'))
        i += 2;
    // UTF-8 or any other byte text pairs "<" with the next byte here.
    return i < bytes.size() && unit(i) == u'<';
}

CompileResult CompileLrsFile(std::string_view bytes, const fs::path& sourceFolder) {
    if (!IsReadableSource(bytes)) {
        CompileResult result;
        result.Messages.push_back(lrfcommon::IsByteTextSource(bytes) ? ByteTextSourceMessage
                                                                     : UnreadableSourceMessage);
        return result;
    }
    return CompileLrs(Utf16FromBytes(bytes), sourceFolder);
}

CompileResult CompileLrs(std::u16string_view source, const fs::path& sourceFolder) {
    CompileResult result;
    try {
        Compiler compiler(source, sourceFolder);
        result.Ok = compiler.Run(result.Book);
        // An allocation that fails inside Run skips this line, so the lines logged until then are
        // lost and only the memory message is reported.
        result.Messages = std::move(compiler.Log);
    } catch (const std::bad_alloc&) {
        result.Ok = false;
        result.Messages.push_back("Not enough memory to compile the book");
    }
    // Keeps Book empty whenever Ok is false, whatever Run had put there.
    if (!result.Ok) result.Book.clear();
    return result;
}

namespace {

int Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2) {
        out << "Usage: Typemill input_file.lrs output_file.lrf\n";
        return 1;
    }
    fs::path input(args[0]), output(args[1]);
    // With an error code the check returns false for a path it cannot examine, where the other
    // overload would throw.
    std::error_code ec;
    if (!fs::is_regular_file(input, ec)) {
        out << "File " << args[0] << " not found\n";
        return 1;
    }
    // The size is known before a byte is read; a source over the limit is
    // refused whole.
    std::string bytes, message;
    if (!winapi::ReadInputFile(input.string(), winapi::MaxBookSourceBytes, bytes, message)) {
        out << message << "\n";
        return 1;
    }
    CompileResult result = CompileLrsFile(bytes, input.parent_path());
    bytes = std::string();
    // Messages are printed for a successful compile too, since a book can come with warnings.
    for (const std::string& line : result.Messages) out << line << "\n";
    if (!result.Ok) return 1;
    std::string_view book(reinterpret_cast<const char*>(result.Book.data()), result.Book.size());
    if (!lrfcommon::WriteBookFile(output.string(), book)) {
        out << "File " << args[1] << " cannot be written\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunTypemill(const std::vector<std::string>& args, std::ostream& out) {
    try {
        return Run(args, out);
    } catch (const std::exception& e) {
        out << "Typemill failed: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace typemill
