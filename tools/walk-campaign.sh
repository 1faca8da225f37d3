#!/usr/bin/env bash
# A long random-walk campaign: seeds in chunks, one tst_walk per chunk, JOBS chunks at a time, niced.
#   tools/walk-campaign.sh [-f] [-b BUILD_DIR] [-j JOBS] [-s STEPS] [-c CHUNK] FIRST_SEED SEED_COUNT
# -f: the forms walk (an SQLite model, a mapped form, a table's editors) instead of the pickers walk.
# -k: walk on past a finding (printed, not shrunk), so that a known fault does not end the sanitizers' walk.
# Defaults: build-sanitize (ASan + UBSan; ./test.sh --sanitize builds it), 2 jobs, 1000 actions a seed,
# 20 seeds a chunk. A crash ends only its chunk; the log names the seed it was walking.
# Logs go to walk-logs/<start time>/; the summary says seeds, actions, time and findings.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-sanitize jobs=2 steps=1000 chunk=20 forms= keep=
while getopts "fkb:j:s:c:" opt; do
    case $opt in
        f) forms=--forms ;;
        k) keep=--keep-going ;;
        b) build=$OPTARG ;;
        j) jobs=$OPTARG ;;
        s) steps=$OPTARG ;;
        c) chunk=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { echo "usage: $0 [-f] [-k] [-b BUILD_DIR] [-j JOBS] [-s STEPS] [-c CHUNK] FIRST_SEED SEED_COUNT" >&2; exit 2; }
first=$1 count=$2
walker=$build/tests/walk/tst_walk
[ -x "$walker" ] || { echo "no $walker: build it first (cmake --build $build --target tst_walk)" >&2; exit 2; }

logs=walk-logs/$(date +%Y%m%d-%H%M%S)
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=:/etc/localtime
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export walker steps logs forms keep

start=$(date +%s)
last=$((first + count - 1))
for ((a = first; a <= last; a += chunk)); do
    b=$((a + chunk - 1))
    ((b > last)) && b=$last
    echo "$a $b"
done | xargs -P "$jobs" -n 2 sh -c 'nice -n 19 "$walker" $forms $keep --seeds "$0-$1" --steps "$steps" > "$logs/seeds-$0-$1.log" 2>&1 || true'
seconds=$(($(date +%s) - start))

actions=0 findings=0
for log in "$logs"/seeds-*.log; do
    if line=$(grep -m1 '^walked seeds' "$log"); then
        actions=$((actions + $(echo "$line" | sed -E 's/.*: ([0-9]+) actions.*/\1/')))
        n=$(grep -c -E '^(FAILED seed|finding)' "$log" || true)
        findings=$((findings + n))
        ((n == 0)) || grep -A2 -E '^(FAILED seed|finding)' "$log" | grep -v '^--'
    else
        findings=$((findings + 1))
        echo "crash in $log while walking $(grep '^seed ' "$log" | tail -1)"
    fi
done
echo "campaign $logs: seeds $first-$last, $steps actions a seed, $actions actions in $seconds s" \
     "($((actions / (seconds > 0 ? seconds : 1))) actions/s), $findings findings"
[ "$findings" -eq 0 ]
