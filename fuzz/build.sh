#!/usr/bin/env bash
# Builds the libFuzzer targets against the game's own sources (everything but the
# program entry and the real terminal and audio backends), with AddressSanitizer
# and UndefinedBehaviorSanitizer. Objects are kept and rebuilt only when older
# than their source or any header.
#   fuzz/build.sh            -> build/fuzz/<target> for every fuzz/fuzz_*.cpp
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="${FUZZ_BUILD:-$ROOT/build/fuzz}"
CXX="${CXX_FUZZ:-clang++}"
JOBS="${FUZZ_JOBS:-4}"
FLAGS=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined
       -fno-sanitize-recover=undefined -I"$ROOT/src" -I"$ROOT/fuzz")
mkdir -p "$OUT/obj"

mapfile -t SOURCES < <(cd "$ROOT" && find src -name '*.cpp' \
  ! -path 'src/main.cpp' ! -path 'src/platform/term/*' ! -path 'src/platform/audio/*' \
  ! -path 'src/platform/window/*' ! -path 'src/platform/painter.cpp' ! -path 'src/main_web.cpp' \
  ! -path 'src/platform/web/*' ! -path 'src/platform/desktop/*' | sort)
NEWEST_HEADER=$(find "$ROOT/src" "$ROOT/fuzz" -name '*.h' -printf '%T@\n' | sort -n | tail -1)

compile() {  # source (relative) -> object
  local src="$1" obj="$OUT/obj/$(echo "$1" | tr '/' '_').o"
  local t_obj=0
  [[ -f "$obj" ]] && t_obj=$(stat -c %Y "$obj")
  local t_src; t_src=$(stat -c %Y "$ROOT/$src")
  if (( t_obj <= t_src )) || (( t_obj <= ${NEWEST_HEADER%.*} )); then
    "$CXX" "${FLAGS[@]}" -fsanitize=fuzzer-no-link -c "$ROOT/$src" -o "$obj"
  fi
}
export -f compile
export OUT CXX ROOT NEWEST_HEADER
export FLAGS_STR="${FLAGS[*]}"
printf '%s\n' "${SOURCES[@]}" | xargs -P "$JOBS" -I{} bash -c \
  'FLAGS=($FLAGS_STR); compile "$@"' _ {}

# The library holds exactly the objects of today's sources (a removed source drops out).
rm -f "$OUT/libtakro_fuzz.a"
OBJS=()
for s in "${SOURCES[@]}"; do OBJS+=("$OUT/obj/$(echo "$s" | tr '/' '_').o"); done
ar rcs "$OUT/libtakro_fuzz.a" "${OBJS[@]}"

pids=()
for t in "$ROOT"/fuzz/fuzz_*.cpp; do
  name=$(basename "$t" .cpp)
  name=${name#fuzz_}
  # Linked under a temporary name and renamed: a target may be running meanwhile.
  ( "$CXX" "${FLAGS[@]}" -fsanitize=fuzzer "$t" "$OUT/libtakro_fuzz.a" -o "$OUT/$name.new" &&
    mv -f "$OUT/$name.new" "$OUT/$name" ) &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
echo "fuzz targets in $OUT"
