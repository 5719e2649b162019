#!/usr/bin/env bash
# tools/fuzz.sh BUILD SECONDS [NAME...]: runs each fuzzer of BUILD/bin
# (fuzz_NAME; all of them without names) for SECONDS. Each starts from its
# saved inputs (tests/fixtures/fuzz/NAME/) and the seeds the build made
# (BUILD/fuzz/seeds/NAME/), and keeps what it learns in BUILD/fuzz/corpus/NAME/.
# An input that breaks a reader lands in BUILD/fuzz/crashes/NAME/; copy it
# (small) to tests/fixtures/fuzz/NAME/ once fixed, so the tests replay it.
set -u
build=${1:?usage: tools/fuzz.sh BUILD SECONDS [NAME...]}
seconds=${2:?usage: tools/fuzz.sh BUILD SECONDS [NAME...]}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for exe in "$build"/bin/fuzz_*; do
    [ -x "$exe" ] && names+=("${exe##*/fuzz_}")
  done
fi
[ ${#names[@]} -gt 0 ] || { echo "No fuzzers in $build/bin"; exit 1; }

# Leak checks stay on: a reader that loses memory on some input is a fault.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
failed=()
for name in "${names[@]}"; do
  exe="$build/bin/fuzz_$name"
  [ -x "$exe" ] || { echo "No fuzzer $exe"; failed+=("$name"); continue; }
  corpus="$build/fuzz/corpus/$name"
  crashes="$build/fuzz/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  inputs=("$corpus")
  for dir in "$build/fuzz/seeds/$name" "$root/tests/fixtures/fuzz/$name"; do
    [ -d "$dir" ] && inputs+=("$dir")
  done
  echo "== fuzz_$name for ${seconds}s"
  # Standard output carries the readers' log lines only: closed.
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "${inputs[@]}" > "$build/fuzz/$name.log" 2>&1; then
    grep -E "^(Done|stat::number_of_executed_units|stat::new_units_added)" "$build/fuzz/$name.log"
  else
    echo "fuzz_$name found a fault: see $build/fuzz/$name.log and $crashes/"
    grep -E "^(==[0-9]+==ERROR|SUMMARY|Fuzz check failed|.*runtime error)" "$build/fuzz/$name.log" | head -5
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Faults found by: ${failed[*]}"
  exit 1
fi
echo "No fault found"
