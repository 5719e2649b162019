#!/usr/bin/env bash
# Sweeps the boss fights over a range of seeds, to check them again after a
# change to a fight: builds the fights' test program, lists its cases for
# every seed from FIRST to LAST (those whose names match PATTERN, when one
# is given) and runs each case in a process of its own (the engine starts
# once per process) under a private X server, JOBS at a time.
#
#   tools/boss-sweep.sh FIRST LAST [PATTERN]
#   BUILD=build JOBS=8 tools/boss-sweep.sh 1 300 rival
#
# CTest is not involved: its own list of cases stays the ordinary one. The
# logs of the cases that fail are kept in a folder $BUILD/boss-sweep.*/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# One case, run by xargs below: its log is kept only when it fails.
if [ "${1:-}" = "--case" ]; then
    range="$2" logs="$3" name="$4"
    log="$logs/${name//\//_}.log"
    if timeout 300 "$SWEEP_PROGRAM" "--boss_sweep=$range" "--gtest_filter=$name" >"$log" 2>&1; then
        rm -f "$log"
        echo "passed  $name"
    else
        echo "FAILED  $name (log: $log)"
    fi
    exit 0
fi

usage() {
    echo "usage: $0 FIRST LAST [PATTERN]   (seeds FIRST to LAST; PATTERN picks cases by name)" >&2
    exit 2
}
[ $# -ge 2 ] && [ $# -le 3 ] || usage
first="$1" last="$2" pattern="${3:-}"
[[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ ]] && [ "$first" -le "$last" ] || usage

build="${BUILD:-$root/build}"
jobs="${JOBS:-$(nproc)}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    # A new build folder is configured; a folder that holds something else
    # is no build of this project.
    if [ -e "$build" ] && [ -n "$(ls -A "$build")" ]; then
        echo "$build is not a build folder (it has no CMakeCache.txt)" >&2
        exit 2
    fi
    cmake -S "$root" -B "$build"
fi
# The fights are those of the sources as they are now.
cmake --build "$build" --target test_game_flow -j "$jobs" >/dev/null
export SWEEP_PROGRAM="$build/bin/test_game_flow"

logs="$(mktemp -d "$build/boss-sweep.XXXXXX")"
# Kept only when a case failed, for its log.
trap 'rm -rf "$logs"' EXIT
range="$first:$last"

# The program lists suites ("Bosses/BossSweep.") with their cases indented
# under them ("  KeepsFightingUntilItIsBeaten/demo_seed1  # GetParam() ...").
"$SWEEP_PROGRAM" "--boss_sweep=$range" --gtest_list_tests \
    --gtest_filter='*BossSweep.*:*RivalSpecialMove.*' |
    awk '/^[^ ].*\.$/ { suite = $1 } /^  / { print suite $1 }' |
    { grep -E -e "${pattern:-.}" || true; } >"$logs/cases"
count=$(wc -l <"$logs/cases")
if [ "$count" -eq 0 ]; then
    echo "No case of seeds $first to $last matches [${pattern}]" >&2
    exit 1
fi
echo "Sweeping $count cases (seeds $first to $last), $jobs at a time"

# The rest of the environment CTest gives the cases; headless.sh sets the
# software OpenGL and the null sound output.
export SDL_AUDIODRIVER=dummy TARN_NO_DIALOGS=1
cd "$build/tests"
"$root/tools/headless.sh" xargs -P "$jobs" -I{} "$root/tools/boss-sweep.sh" --case "$range" "$logs" {} \
    <"$logs/cases" | tee "$logs/results"

failed=$(grep -c '^FAILED' "$logs/results" || true)
echo "$((count - failed)) of $count cases passed"
if [ "$failed" -ne 0 ]; then
    trap - EXIT
    echo "The failed cases' logs are in $logs"
    exit 1
fi
