#!/usr/bin/env bash
# Fails when a catalog lacks a text of the sources, that is when lupdate
# would leave an unfinished entry in it, or when a translation loses a
# placeholder (%1) or its access key (&), or puts an access key where it
# breaks a cursive word apart. Works on copies; the catalogs stay.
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
python3 - translations/*.ts <<'PY'
import re, sys
import xml.etree.ElementTree as ET

def text(e):
    # <byte value="xd"/> stands for a carriage return.
    return ''.join(e.itertext()) if e is not None else ''

def keys(s):
    return [m.group(1) for m in re.finditer(r'(?<!&)&([^&\s])', s.replace('&&', ''))]

# Arabic-script letters that join only the letter before them (or none): an underline may sit on one of
# them without splitting a word, when the letter before does not reach out to it either.
ends = set('\u0621\u0622\u0623\u0624\u0625\u0627\u0629\u062f\u0630\u0631\u0632\u0648\u0671\u0698')
def letter(c):
    return '\u0620' <= c <= '\u064a' or '\u066e' <= c <= '\u06d3' or '\u06fa' <= c <= '\u06ff'
def joins_onward(c):
    return letter(c) and c not in ends

problems = []
for path in sys.argv[1:]:
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            source = text(message.find('source'))
            translation = message.find('translation')
            forms = [text(f) for f in translation.iter('numerusform')] or [text(translation)]
            wanted = sorted(set(re.findall(r'%\d', source)))
            for form in forms:
                where = f'{path}: {name}: "{source[:50]}"'
                # A numerus form may say its number in words ("يومان" for two).
                if sorted(set(re.findall(r'%\d', form))) != wanted:
                    problems.append(f'{where}: placeholders {wanted} become "{form}"')
                if len(keys(source)) != len(keys(form)):
                    problems.append(f'{where}: access key lost or doubled in "{form}"')
                for m in re.finditer(r'(?<!&)&([^&\s])', form):
                    before = form[m.start() - 1] if m.start() > 0 else ' '
                    after = form[m.end()] if m.end() < len(form) else ' '
                    key = m.group(1)
                    if (joins_onward(before) and letter(key) and key != '\u0621') or (joins_onward(key) and letter(after)):
                        problems.append(f'{where}: the access key in "{form}" splits a joined word')
if problems:
    print('\n'.join(problems))
    sys.exit(1)
PY
echo "Every catalog translates every text."
