#!/bin/bash
# `cmake --install` to a prefix such as ~/.local leaves the saves' folder alone, its manifest uninstalls it, and each
# set of licence notices, the installed one and the browser version's, holds every file that its NOTICE points to.
# The build's own manifest stays as it was, since it is the one that uninstalls the player's install.
# install_test.sh BUILD
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() {
    echo "$*"
    exit 1
}

# The build's install script, but for the manifest, which goes to the scratch folder.
manifest=$build/install_manifest.txt
script=$(<"$build/cmake_install.cmake")
writes_manifest="file(WRITE \"$build/\${CMAKE_INSTALL_MANIFEST}\""
[[ $script == *"$writes_manifest"* ]] || fail "the install script writes its manifest in a way that this test misses"
writes_scratch_manifest="file(WRITE \"$scratch/\${CMAKE_INSTALL_MANIFEST}\""
echo "${script//"$writes_manifest"/"$writes_scratch_manifest"}" >"$scratch/cmake_install.cmake"
[[ -e $manifest ]] && cp -p "$manifest" "$scratch/before"

cmake -D CMAKE_INSTALL_PREFIX="$prefix" -P "$scratch/cmake_install.cmake" >/dev/null
if [[ -e $scratch/before ]]; then
    cmp -s "$manifest" "$scratch/before" || fail "the install test changed $manifest"
else
    [[ ! -e $manifest ]] || fail "the install test wrote $manifest"
fi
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

xargs rm <"$scratch/install_manifest.txt"
left=$(find "$prefix" -not -type d)
[[ -z $left ]] || fail "the manifest leaves files behind: $left"
