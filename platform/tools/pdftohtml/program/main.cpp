/*
 * Runs the tool on the arguments after argv[0]; its result is the exit code.
 */
#include <string>
#include <vector>

#include "platform/tools/pdftohtml/PdfToHtmlTool.h"

int main(int argc, char** argv) {
    return pdftohtmltool::RunTool(std::vector<std::string>(argv + 1, argv + argc));
}
