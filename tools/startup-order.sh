#!/usr/bin/env bash
# Writes cmake/startup-order.txt: the library's functions that the Demo runs from its start to its
# end, in the order first run, for the linker to place side by side (cmake/StartupOrder.cmake).
# The kernel maps a library's pages around each first touch, so code spread over the whole library
# made all of it resident at every start. Run after large changes to what a start does:
#   tools/startup-order.sh [build dir, default build-bench]
# Names that no longer exist are ignored by the linker; the order only ages.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
[ -x "$build/demo/Demo" ] || { echo "no $build/demo/Demo: build it first (./bench.sh builds build-bench)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "needs valgrind" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 valgrind --tool=callgrind --demangle=no --compress-strings=no \
    --callgrind-out-file="$out" "$build/demo/Demo" --quit-after-paint >/dev/null 2>&1
python3 - "$out" cmake/startup-order.txt <<'PY'
import re, sys
names, seen, obj = [], set(), None
for line in open(sys.argv[1]):
    if line.startswith('ob='):
        obj = line[3:].strip()
    elif line.startswith('fn=') and obj and 'libKalendo' in obj:
        name = line[3:].strip()
        if not name.startswith('0x') and name not in seen:
            seen.add(name)
            names.append(name)
# Static initialisers sit in .text.startup.*; a constructor or destructor may be emitted under
# either of its two names (complete and base object).
lines = ['.text.startup.*']
for name in names:
    if name.startswith('_GLOBAL__sub_I_'):
        continue
    for variant in dict.fromkeys([name, re.sub(r'([CD])([12])(E)', lambda m: m.group(1) + '21'[int(m.group(2)) - 1] + m.group(3), name, count=1)]):
        if '.text.' + variant not in lines:
            lines.append('.text.' + variant)
with open(sys.argv[2], 'w') as f:
    f.write('\n'.join(lines) + '\n')
print(f'{sys.argv[2]}: {len(lines)} sections')
PY
