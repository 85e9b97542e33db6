// Writes the program's icon as PNG files at the sizes asked for, for the desktop's
// icon theme and the page:
//   takro-icon SIZE FILE [SIZE FILE]...      (SIZE in pixels, 16 to 1024)
// Exit status 0 when every file was written, 2 otherwise.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/icon.h"
#include "png.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: takro-icon SIZE FILE [SIZE FILE]...\n");
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (*end || size < 16 || size > 1024) {
      std::fprintf(stderr, "takro-icon: the size is pixels from 16 to 1024, not \"%s\"\n", argv[i]);
      return 2;
    }
    const int n = static_cast<int>(size);
    const std::string bytes = takro::png::Encode(n, n, plat::IconRgba(n));
    if (bytes.empty()) {
      std::fprintf(stderr, "takro-icon: cannot compress the %dx%d icon\n", n, n);
      return 2;
    }
    std::ofstream out(argv[i + 1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "takro-icon: cannot write %s\n", argv[i + 1]);
      return 2;
    }
  }
  return 0;
}
