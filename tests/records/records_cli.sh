#!/usr/bin/env bash
# The records program itself: a file that is no database gives a clear message, the program still
# starts (on a table in memory) and ends, and the file is left byte for byte.
set -euo pipefail
records=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head -c 4096 /dev/zero | tr '\0' 'x' > "$dir/junk.sqlite"
cp "$dir/junk.sqlite" "$dir/before"
KALENDO_MESSAGES=stderr QT_QPA_PLATFORM=offscreen timeout 60 "$records" --db "$dir/junk.sqlite" \
    --screenshot "$dir/shot.png" 2> "$dir/err" || { cat "$dir/err"; echo "records did not end well"; exit 1; }
grep -q "junk.sqlite cannot be opened" "$dir/err" || { cat "$dir/err"; echo "no message naming the file"; exit 1; }
cmp -s "$dir/junk.sqlite" "$dir/before" || { echo "the file was changed"; exit 1; }
# A new file is made with the sample rows.
KALENDO_MESSAGES=stderr QT_QPA_PLATFORM=offscreen timeout 60 "$records" --db "$dir/new/records.sqlite" \
    --screenshot "$dir/shot.png" 2> "$dir/err" || { cat "$dir/err"; exit 1; }
[ -s "$dir/new/records.sqlite" ] || { echo "no database made"; exit 1; }
echo "records: a bad file is reported and kept; a new one is made"
