#!/usr/bin/env bash
# Fails when a catalog lacks a text of the sources, that is when lupdate
# would leave an unfinished entry in it. Works on copies; the catalogs stay.
#   tools/check-translations.sh LUPDATE FOLDER...
set -euo pipefail
lupdate=$1; shift
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp translations/*.ts "$tmp"/
"$lupdate" -I "$PWD" -no-obsolete -locations none -silent "$@" -ts "$tmp"/*.ts
if grep -q 'type="unfinished"' "$tmp"/*.ts; then
    echo "Texts without a translation:"
    grep -B2 'type="unfinished"' "$tmp"/*.ts | grep '<source>' || true
    echo "Refresh the catalogs with: cmake --build build --target update_translations, then translate."
    exit 1
fi
echo "Every catalog translates every text."
