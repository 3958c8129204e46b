/*
 * Builds an LRF book from a command line, info.xml and either a text or a list of pictures.
 * RunMakelrf chains the steps: read the inputs, write LRS markup as one string, compile it in a
 * temporary folder, replace the output file. The steps share one error string and stop at the
 * first failure, so the message printed belongs to that step. Pictures have to be copied into the
 * work folder before compiling, because the markup names them by bare file name. The output is
 * touched only once the whole book is in memory.
 */
#include "apps/makelrf/MakelrfTool.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lrsconv/typemill/Attributes.h"
#include "lrsconv/typemill/Typemill.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/MarkupEscape.h"
#include "platform/winapi/SafeWrite.h"

namespace makelrftool {
namespace {

namespace fs = std::filesystem;

constexpr const char* InfoFileName = "info.xml";

// Moves i onto the value, so the caller's loop does not read it again as an argument. The value is
// taken whatever it looks like: -b -o x makes "-o" the book id and leaves x as a positional
// argument.
bool TakeOptionValue(const std::vector<std::string>& args, size_t& i, std::string& value,
                     std::string& error) {
    if (i + 1 >= args.size()) {
        error = "option " + args[i] + " needs a value";
        return false;
    }
    value = args[++i];
    return true;
}

// A UTF-16LE file with its FF FE mark, as UTF-8.
bool ReadUtf16File(const fs::path& path, std::string& utf8, std::string& error) {
    std::string bytes;
    std::string message;
    if (!winapi::ReadInputFile(path.string(), winapi::MaxBookSourceBytes, bytes, message)) {
        error = "cannot read " + path.string();
        return false;
    }
    // The size is tested along with the mark because the conversion starts at byte 2. UTF-8 text
    // or big-endian UTF-16 is refused here.
    if (bytes.size() < 2 || bytes.compare(0, 2, "\xff\xfe") != 0) {
        error = path.string() + " is not UTF-16 text with a byte-order mark";
        return false;
    }
    utf8 = typemill::ToUtf8(typemill::Utf16FromBytes(std::string_view(bytes).substr(2)));
    return true;
}

// A plain search for the first exact tag, not an XML parse: an opening tag with attributes is not
// found. The content comes back with its entities untouched, so "Tom &amp; Jerry" can go into the
// LRS markup without being escaped again.
std::string ElementText(const std::string& xml, const std::string& name) {
    std::string open = "<" + name + ">", close = "</" + name + ">";
    size_t start = xml.find(open);
    if (start == std::string::npos) return {};
    start += open.size();
    size_t end = xml.find(close, start);
    return end == std::string::npos ? std::string() : xml.substr(start, end - start);
}

// Book text is plain and needs escaping, unlike the values from info.xml, which would be escaped
// twice if they came through here.
std::string EscapedLine(const std::string& line) {
    return winapi::EscapeMarkup(line);
}

// Judges by the name alone, in either case: page0.jpeg gives JPEG. Any other extension, or none,
// counts as GIF. The cast to unsigned char is needed because toupper is undefined for negative
// values.
std::string PictureEncoding(const std::string& file) {
    std::string ext = fs::path(file).extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext == ".JPG" || ext == ".JPEG") return "JPEG";
    if (ext == ".PNG") return "PNG";
    if (ext == ".BMP") return "BMP";
    return "GIF";
}

// Leaves Main open for the pages; StyleSection closes it. The values of Info are inserted as they
// stand and have to be valid XML already. The declaration says UTF-16 although this string is
// UTF-8, since Compile converts the whole source before compiling it.
std::string HeadSection(const LrsBookRequest& r, size_t pageCount) {
    const MakelrfInfo& i = r.Info;
    std::string thumbnail =
        r.ThumbnailFile.empty() ? "" : "<CThumbnail file=\"" + r.ThumbnailFile + "\"/>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<NyraZentel version=\"1.0\">\n"
           "<Property/>\n<BookInformation>\n<Info version=\"1.0\">\n<BookInfo>\n"
           "<Title reading=\"\">" +
           i.Title + "</Title>\n<Author reading=\"\">" + i.Author + "</Author>\n<BookID>" +
           r.BookId + "</BookID>\n<Category>" + i.Category + "</Category>\n<Classification>" +
           i.Classification +
           "</Classification>\n"
           "<FreeText>" +
           i.FreeText + "</FreeText>\n</BookInfo>\n<DocInfo>\n" + thumbnail + "<Language>" +
           i.Language +
           "</Language>\n<Creator>makelrf</Creator>\n"
           "<CreationDate>" +
           i.CreationDate +
           "</CreationDate>\n<Producer>makelrf</Producer>\n"
           "<SumPage>" +
           std::to_string(pageCount) +
           "</SumPage>\n</DocInfo>\n</Info>\n"
           "</BookInformation>\n<Main>\n";
}

// is_n has to equal the objid that ObjectsSection gives the same picture. Both count from 0 in the
// order of PictureFiles, so picture 0 is shown by pg_im0 through is_0.
std::string PicturePage(size_t n) {
    std::string id = std::to_string(n);
    return "<Page pagestyle=\"ps_im\" objid=\"pg_im" + id +
           "\"><ImageBlock x0=\"0\" y0=\"0\" x1=\"600\" y1=\"800\" xsize=\"600\" ysize=\"800\" "
           "refstream=\"is_" +
           id + "\" objid=\"im_" + id + "\" blockstyle=\"bs_im\"></ImageBlock></Page>\n";
}

// An empty line still gets a paragraph of its own, so blank lines of the text keep their place on
// the page. The ids pg_n cannot meet those of the picture pages, which begin with pg_im.
std::string TextPage(const std::vector<std::string>& lines, size_t n) {
    std::string id = std::to_string(n);
    std::string page = "<Page pagestyle=\"ps_txt\" objid=\"pg_" + id +
                       "\"><TextBlock textstyle=\"ts_txt\" objid=\"tb_" + id +
                       "\" blockstyle=\"bs_txt\">";
    for (const std::string& line : lines)
        page += line.empty() ? std::string("<P/>\n") : "<P>" + EscapedLine(line) + "</P>\n";
    return page + "</TextBlock></Page>\n";
}

// The style labels are the ones PicturePage and TextPage refer to; a label renamed here has to be
// renamed there too. The text page has a top margin of 20 above a block 760 high, while the
// picture page uses the full 800.
std::string StyleSection() {
    return "</Main>\n<Style>\n"
           "<PageStyle stylelabel=\"ps_txt\" objid=\"ps1\" evensidemargin=\"0\" "
           "oddsidemargin=\"0\" topmargin=\"20\" headheight=\"0\" headsep=\"0\" "
           "footheight=\"0\" footspace=\"0\" layout=\"LrTb\" textwidth=\"600\" "
           "textheight=\"760\"/>\n"
           "<PageStyle stylelabel=\"ps_im\" objid=\"ps2\" evensidemargin=\"0\" "
           "oddsidemargin=\"0\" topmargin=\"0\" headheight=\"0\" headsep=\"0\" footheight=\"0\" "
           "footspace=\"0\" layout=\"LrTb\" textwidth=\"600\" textheight=\"800\"/>\n"
           "<TextStyle stylelabel=\"ts_txt\" objid=\"ts1\" fontfacename=\"Vellumin\" "
           "fontsize=\"100\" baselineskip=\"120\" parindent=\"0\" parskip=\"0\"/>\n"
           "<BlockStyle stylelabel=\"bs_txt\" objid=\"bs1\" blockwidth=\"600\" "
           "blockheight=\"760\" layout=\"LrTb\"/>\n"
           "<BlockStyle stylelabel=\"bs_im\" objid=\"bs2\" blockwidth=\"600\" "
           "blockheight=\"800\" layout=\"LrTb\"/>\n"
           "<BookStyle stylelabel=\"book\" objid=\"bk\">\n<BookSetting bindingdirection=\"Lr\" "
           "dpi=\"1600\" screenwidth=\"600\" screenheight=\"800\" colordepth=\"24\"/>\n"
           "</BookStyle>\n</Style>\n";
}

// Closes the root element opened in HeadSection, so this has to be the last section. The file
// names are relative to the work folder.
std::string ObjectsSection(const std::vector<std::string>& pictures) {
    std::string text = "<Objects>\n";
    for (size_t n = 0; n < pictures.size(); ++n)
        text += "<ImageStream encoding=\"" + PictureEncoding(pictures[n]) + "\" file=\"" +
                pictures[n] + "\" objid=\"is_" + std::to_string(n) + "\"></ImageStream>\n";
    return text + "</Objects>\n</NyraZentel>\n";
}

// A folder of its own under the system's temporary folder, removed with it.
class WorkFolder {
  public:
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "makelrf-XXXXXX").string();
        // mkdtemp puts the final name into pattern. On failure path_ stays empty, which RunMakelrf
        // tests before it compiles.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~WorkFolder() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still used it.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// Copies a picture into the work folder under a plain name; "" when it is
// missing.
std::string CopyPicture(const std::string& from, const std::string& name, const fs::path& work,
                        std::string& error) {
    // The extension is kept because PictureEncoding later reads the format from it: "my cover.JPG"
    // becomes page0.JPG and is declared as JPEG.
    std::string target = name + fs::path(from).extension().string();
    std::error_code ec;
    if (!fs::is_regular_file(from, ec) || !fs::copy_file(from, work / target, ec)) {
        error = "cannot read the picture " + from;
        return {};
    }
    return target;
}

// Success is judged by the error string, so it has to be empty on entry. The chain in RunMakelrf
// guarantees that, as earlier steps leave it empty when they succeed.
bool WriteBook(const std::string& output, const std::string& bytes, std::string& error) {
    if (!winapi::ReplaceFile(output, bytes)) error = "cannot write " + output;
    return error.empty();
}

// Text stays empty when the command line gives a page list; the pictures it names go into
// Args.Pictures instead.
struct Inputs {
    MakelrfArgs Args;
    MakelrfInfo Info;
    std::string Text;
};

// A page list names one picture a line (CR LF or LF); each becomes a page.
bool ReadPageList(const std::string& path, std::vector<std::string>& pictures, std::string& error) {
    std::string bytes;
    std::string message;
    if (!winapi::ReadInputFile(path, winapi::MaxBookSourceBytes, bytes, message)) {
        error = "cannot read " + path;
        return false;
    }
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
        // Blank lines are skipped and do not count as pages: a.gif, an empty line and b.gif give
        // two pictures.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) pictures.push_back(line);
    }
    if (pictures.empty()) error = path + " names no page";
    return error.empty();
}

bool ReadInputs(const std::vector<std::string>& args, Inputs& in, std::string& error) {
    if (!ParseMakelrfArgs(args, in.Args, error)) return false;
    std::string xml;
    if (!ReadUtf16File(InfoFileName, xml, error)) return false;
    in.Info = ReadMakelrfInfo(xml);
    // The listed pictures are added after those of the command line, so "cover.gif @pages" keeps
    // the cover first.
    if (!in.Args.PageList.empty()) return ReadPageList(in.Args.PageList, in.Args.Pictures, error);
    return ReadUtf16File(in.Args.TextFile, in.Text, error);
}

bool Compile(const Inputs& in, const fs::path& work, std::string& book, std::string& error) {
    // A page-list book holds its pictures alone.
    LrsBookRequest request{in.Info,
                           CompilerBookId(in.Args.BookId),
                           "",
                           {},
                           in.Args.PageList.empty() ? CutIntoPages(in.Text, LinesPerPage)
                                                    : std::vector<std::vector<std::string>>{}};
    for (size_t n = 0; n < in.Args.Pictures.size(); ++n) {
        std::string name =
            CopyPicture(in.Args.Pictures[n], "page" + std::to_string(n), work, error);
        // CopyPicture has already set the message, and an empty name is its only sign of failure.
        if (name.empty()) return false;
        request.PictureFiles.push_back(name);
    }
    if (!in.Args.Thumbnail.empty()) {
        request.ThumbnailFile = CopyPicture(in.Args.Thumbnail, "thumbnail", work, error);
        if (request.ThumbnailFile.empty()) return false;
    }
    // The work folder goes along so that the picture names in the source can be found.
    typemill::CompileResult result =
        typemill::CompileLrs(typemill::FromUtf8(MakeLrsSource(request)), work);
    if (!result.Ok) {
        error = "the book cannot be compiled";
        // The compiler's messages follow the general one, each on its own line.
        for (const std::string& m : result.Messages) error += "\n" + m;
        return false;
    }
    book.assign(result.Book.begin(), result.Book.end());
    return true;
}

}  // namespace

bool ParseMakelrfArgs(const std::vector<std::string>& args, MakelrfArgs& parsed,
                      std::string& error) {
    // Old values are cleared from parsed but not from error, which the caller has to pass in empty
    // because the result is read from it.
    parsed = {};
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool ok = true;
        if (a == "-b")
            ok = TakeOptionValue(args, i, parsed.BookId, error);
        else if (a == "-o")
            ok = TakeOptionValue(args, i, parsed.Output, error);
        else if (a == "-i")
            ok = TakeOptionValue(args, i, parsed.Thumbnail, error);
        else if (a.size() > 1 && a[0] == '@')
            parsed.PageList = a.substr(1);
        else
            positional.push_back(a);
        if (!ok) return false;
    }
    // Only after the whole line is read is it known which positional argument is last. "cover.gif
    // lrf.txt" gives the text lrf.txt and one picture; with a page list nothing is taken off and
    // all of them are pictures.
    if (parsed.PageList.empty() && !positional.empty()) {
        parsed.TextFile = positional.back();
        positional.pop_back();
    }
    parsed.Pictures = positional;
    if (parsed.BookId.empty() || parsed.Output.empty())
        error = "usage: makelrf -b \"id\" -o \"book.lrf\" [-i \"thumbnail\"] [cover] text.txt";
    else if (parsed.TextFile.empty() && parsed.PageList.empty())
        error = "no text file given";
    return error.empty();
}

MakelrfInfo ReadMakelrfInfo(const std::string& xml) {
    // The values are matched to the fields by position, so this order has to follow the
    // declaration of MakelrfInfo.
    return {ElementText(xml, "Title"),       ElementText(xml, "Author"),
            ElementText(xml, "Category"),    ElementText(xml, "Classification"),
            ElementText(xml, "FreeText"),    ElementText(xml, "Language"),
            ElementText(xml, "CreationDate")};
}

std::vector<std::vector<std::string>> CutIntoPages(const std::string& text, size_t linesPerPage) {
    // Starting with one page keeps back() valid for the first line.
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A new page is opened only when a line needs it, so 52 lines at 26 a page give two pages
        // and no empty third.
        if (pages.back().size() == linesPerPage) pages.emplace_back();
        pages.back().push_back(line);
    }
    return pages;
}

// The limit of 16 includes the FB, leaving 14 characters of the id. fc_1234567890123 has 15
// letters and digits, so its last 3 is dropped. Different ids can meet: fc_1 and fc1 both become
// FBfc1.
std::string CompilerBookId(const std::string& id) {
    std::string out = "FB";
    for (char c : id)
        if (std::isalnum(static_cast<unsigned char>(c)) && out.size() < 16) out += c;
    return out;
}

// Each section continues elements left open by the one before, so the order is fixed. Text pages
// are numbered from 1 and pictures from 0; the count in the head covers both.
std::string MakeLrsSource(const LrsBookRequest& request) {
    std::string text = HeadSection(request, request.PictureFiles.size() + request.TextPages.size());
    for (size_t n = 0; n < request.PictureFiles.size(); ++n) text += PicturePage(n);
    for (size_t n = 0; n < request.TextPages.size(); ++n)
        text += TextPage(request.TextPages[n], n + 1);
    return text + StyleSection() + ObjectsSection(request.PictureFiles);
}

int RunMakelrf(const std::vector<std::string>& args, std::ostream& out) {
    Inputs in;
    std::string error, book;
    // Created before the inputs are read and removed when this function returns, whether or not a
    // book was made.
    WorkFolder work;
    if (ReadInputs(args, in, error) && !work.Path().empty() &&
        Compile(in, work.Path(), book, error) && WriteBook(in.Args.Output, book, error)) {
        out << "makelrf: " << in.Args.Output << " written\n";
        return 0;
    }
    // The other steps set a message when they fail, so an empty one here means that the folder
    // could not be created.
    if (error.empty()) error = "no work folder";
    out << "makelrf: " << error << "\n";
    return 1;
}

}  // namespace makelrftool
