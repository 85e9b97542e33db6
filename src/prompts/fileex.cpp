/*
 * Passes the name straight to the platform layer's file test.
 */
#include "prompts/fileex.h"

#include "platform/files.h"

namespace takro {

BOOLEAN FILEEXISTS(std::string_view FILENAME) { return plat::FileExists(FILENAME); }

}  // namespace takro
