// Clearcast: strips the transparency of a picture and writes it as an 8-bit
// palette picture. Usage: Clearcast input-file output-file
#include <iostream>
#include <string>
#include <vector>

#include "clearcast/Clearcast.h"

int main(int argc, char** argv) {
    return clearcast::Run(std::vector<std::string>(argv, argv + argc), std::cerr);
}
