#!/usr/bin/env bash
# Builds the fuzz targets and runs each one for N seconds (default 60), at most
# four at a time. New inputs go to build/<dir>/corpus/<target>; the committed
# seeds in fuzz/corpus/<target> are read, never changed. A crash leaves its
# input in build/<dir>/crashes/<target>/ and makes the script fail.
#   fuzz/run.sh [seconds] [target ...]
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="${FUZZ_BUILD:-$ROOT/build/fuzz}"
SECS="${1:-60}"
shift || true
FUZZ_BUILD="$OUT" "$ROOT/fuzz/build.sh" || exit 1
TARGETS=("$@")
if [[ ${#TARGETS[@]} -eq 0 ]]; then
  for t in "$ROOT"/fuzz/fuzz_*.cpp; do n=$(basename "$t" .cpp); TARGETS+=("${n#fuzz_}"); done
fi
PARALLEL="${FUZZ_PARALLEL:-4}"

run_one() {
  local t="$1"
  mkdir -p "$OUT/corpus/$t" "$OUT/crashes/$t"
  local dict=()
  [[ -f "$ROOT/fuzz/$t.dict" ]] && dict=(-dict="$ROOT/fuzz/$t.dict")
  "$OUT/fuzz_$t" "$OUT/corpus/$t" "$ROOT/fuzz/corpus/$t" "${dict[@]}" \
    -max_total_time="$SECS" -max_len=45000 -timeout=30 -rss_limit_mb=2048 \
    -artifact_prefix="$OUT/crashes/$t/" -print_final_stats=1 >"$OUT/$t.log" 2>&1
  local rc=$?
  echo "$t: exit $rc, $(grep -E '^stat::number_of_executed_units' "$OUT/$t.log" | awk '{print $2}') runs (log $OUT/$t.log)"
  return $rc
}

fail=0
running=0
pids=()
for t in "${TARGETS[@]}"; do
  run_one "$t" &
  pids+=($!)
  if (( ++running >= PARALLEL )); then
    wait "${pids[0]}" || fail=1
    pids=("${pids[@]:1}")
    ((running--))
  fi
done
for p in "${pids[@]}"; do wait "$p" || fail=1; done
exit $fail
