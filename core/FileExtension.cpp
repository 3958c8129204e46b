/*
 * Lower-cases the extension that FileOperation cuts off: "A.JPG" gives "jpg".
 */
#include "core/FileExtension.h"

#include "core/FileOperations.h"
#include "core/Paths.h"

namespace core {

std::string LowerExtension(const std::string& path) {
    return LowerAnsi(FileOperation(FaExtension, path));
}

}  // namespace core
