#!/usr/bin/env bash
# The page's engine against the native one, in one run: the level 7 midgame set
# and FFO #40, each side three times in turn, the best time of each kept.
# Usage: web-bench.sh NATIVE_BENCH "WASM_BENCH_COMMAND"
set -euo pipefail
native=$1
wasm=$2
best() {  # best NAME VALUE: keeps the smaller value under NAME
  local name=$1 v=$2
  if [ -z "${!name:-}" ] || awk "BEGIN{exit !($v < ${!name})}"; then printf -v "$name" '%s' "$v"; fi
}
for round in 1 2 3; do
  for side in native wasm; do
    if [ "$side" = native ]; then out=$("$native" --page-items); else out=$($wasm --page-items); fi
    mid=$(sed -n 's/^level 7 algorithm 4 on the midgame set: \([0-9.]*\) ms.*/\1/p' <<<"$out")
    ffo=$(sed -n 's/^FFO #40: \([0-9.]*\) ms$/\1/p' <<<"$out")
    best "${side}_mid" "$mid"
    best "${side}_ffo" "$ffo"
  done
done
echo
echo "the page's engine (WebAssembly under node, polls yielding as on the page) against this build, best of 3:"
awk -v nm="$native_mid" -v wm="$wasm_mid" -v nf="$native_ffo" -v wf="$wasm_ffo" 'BEGIN {
  printf "level 7 algorithm 4 on the midgame set: %.1f ms native, %.1f ms wasm, %.2fx (target 1.5)\n", nm, wm, wm / nm
  printf "FFO #40: %.1f ms native, %.1f ms wasm, %.2fx (target 1.5)\n", nf, wf, wf / nf
}'
