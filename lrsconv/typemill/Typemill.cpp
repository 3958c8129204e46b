#include "lrsconv/typemill/Typemill.h"

#include <fstream>
#include <iterator>

#include "lrsconv/typemill/Compiler.h"

namespace typemill {

namespace fs = std::filesystem;

std::u16string Utf16FromBytes(std::string_view bytes) {
    std::u16string s;
    s.resize(bytes.size() / 2);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return s;
}

CompileResult CompileLrs(std::u16string_view source, const fs::path& sourceFolder) {
    CompileResult result;
    try {
        Compiler compiler(source, sourceFolder);
        result.Ok = compiler.Run(result.Book);
        result.Messages = std::move(compiler.Log);
    } catch (const std::bad_alloc&) {
        result.Ok = false;
        result.Messages.push_back("Not enough memory to compile the book");
    }
    if (!result.Ok) result.Book.clear();
    return result;
}

namespace {

// Writes beside the target and renames over it, so that a failed write
// leaves any earlier file as it was.
bool SaveFile(const fs::path& path, const lrfcommon::Bytes& bytes) {
    fs::path temp = path;
    temp += ".tmp~";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            out.close();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

}  // namespace

namespace {

int Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2) {
        out << "Usage: Typemill input_file.lrs output_file.lrf\n";
        return 1;
    }
    fs::path input(args[0]), output(args[1]);
    std::error_code ec;
    if (!fs::is_regular_file(input, ec)) {
        out << "File " << args[0] << " not found\n";
        return 1;
    }
    std::ifstream in(input, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        out << "File " << args[0] << " cannot be read\n";
        return 1;
    }
    std::u16string source = Utf16FromBytes(bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    CompileResult result = CompileLrs(source, input.parent_path());
    for (const std::string& line : result.Messages) out << line << "\n";
    if (!result.Ok) return 1;
    if (!SaveFile(output, result.Book)) {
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
