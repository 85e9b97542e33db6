// The test a caller makes before it opens a file that may be missing.
#pragma once
#include <string_view>

#include "types/types.h"

namespace takro {

// True when the file exists and is not a directory (names cut to 79 characters).
BOOLEAN FILEEXISTS(std::string_view FILENAME);

}  // namespace takro
