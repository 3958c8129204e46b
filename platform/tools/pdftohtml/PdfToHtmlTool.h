#pragma once
// The program folder's pdftohtml. It takes the importer's command line
// ("-c -i -p -noframes [-enc UTF-8] input.pdf output.html"), has the system's
// poppler pdftohtml convert the file and writes the output in the form the
// importer reads: every text line ends with a line break, and the outline
// block that poppler appends is left out.
#include <string>
#include <vector>

namespace pdftohtmltool {

struct ToolRequest {
    std::string Input, Output;
    bool Utf8 = false;
    // Empty when the command line was understood.
    std::string Error;
};

// The request of the importer's command line (the arguments after the
// program's name).
ToolRequest ParseArguments(const std::vector<std::string>& args);

// The argument list for poppler's pdftohtml (its program name first), which
// writes the whole book as one page of HTML at `popplerOutput`.
std::vector<std::string> PopplerArguments(const ToolRequest& request,
                                          const std::string& popplerProgram,
                                          const std::string& popplerOutput);

// What starts the first line of a paragraph on the adapted page: an indent
// of no-break spaces, which the importer keeps.
inline constexpr const char* ParagraphStartMark = "&#160;&#160;&#160;&#160;";

// Poppler's page as the importer reads it: every printed line ends with a
// "<br>" (the runs of one line joined, the rows of a block apart), a line
// that starts a paragraph on the page (indented, or below a gap larger than
// its font's line spacing) begins with the paragraph start mark, and the
// "Document Outline" block is cut.
std::string AdaptPopplerHtml(const std::string& html);

// Poppler's pdftohtml on the search path, other than the program `self`; ""
// when there is none.
std::string FindPopplerProgram(const std::string& pathVariable, const std::string& self);

// The whole run; the process exit code (0 when the output was written).
int RunTool(const std::vector<std::string>& args);

}  // namespace pdftohtmltool
