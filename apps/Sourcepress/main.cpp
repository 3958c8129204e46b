// Sourcepress: compiles one LRS book source into one LRF book.
#include <iostream>
#include <string>
#include <vector>

#include "lrsconv/sourcepress/Converter.h"
#include "platform/winapi/LargeMemory.h"

int main(int argc, char** argv) {
    winapi::KeepBookMemoryForReuse();
    std::vector<std::string> args(argv + 1, argv + argc);
    return sourcepress::RunSourcepress(args, std::cout);
}
