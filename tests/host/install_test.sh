#!/bin/bash
# `cmake --install` to a prefix such as ~/.local leaves the saves' folder alone, and each set of licence notices, the
# installed one and the browser version's, holds every file that its NOTICE points to.
# install_test.sh BUILD
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "$*"
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
[[ ! -e $prefix/share/vantrel ]] || fail "the install put files where the saves are kept: $(ls "$prefix/share/vantrel")"
[[ -x $prefix/bin/vantrel && -f $prefix/share/games/vantrel/icon.png ]] || fail "the game or its data is missing"

for notices in "$prefix/share/doc/vantrel" "$build/web/licences"; do
    [[ -f $notices/NOTICE ]] || fail "no NOTICE in $notices"
    for file in $(grep -oE '[a-z0-9-]+\.copyright|Apache-2\.0' "$notices/NOTICE"); do
        [[ -s $notices/$file ]] || fail "$notices/NOTICE points to $file, which is missing"
    done
    for name in "Noto Emoji" "Roboto Slab" "MuseScore" "JSON for Modern C++" "RapidXML"; do
        grep -q "$name" "$notices/NOTICE" || fail "$notices/NOTICE does not name $name"
    done
done
grep -q CLI11 "$prefix/share/doc/vantrel/NOTICE" || fail "the installed NOTICE does not name CLI11"
grep -q Emscripten "$build/web/licences/NOTICE" || fail "the browser version's NOTICE does not name Emscripten"
