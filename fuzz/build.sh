#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# from the same CMake description as the program (its sources and the files made from
# data at build time), in a build folder of their own.
#   fuzz/build.sh            -> build/fuzz/fuzz_<target> for every fuzz/fuzz_<target>.cpp
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="${FUZZ_BUILD:-$ROOT/build/fuzz}"
CXX="${CXX_FUZZ:-clang++}"
JOBS="${FUZZ_JOBS:-$(nproc)}"
# No build type: asserts stay on; -O1 as libFuzzer advises.
cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE= \
  -DCMAKE_CXX_FLAGS="-g -O1" -DTAKRO_FUZZ=ON >/dev/null
cmake --build "$OUT" -j "$JOBS" --target fuzz_targets
echo "fuzz targets in $OUT"
