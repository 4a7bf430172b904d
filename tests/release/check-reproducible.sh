#!/usr/bin/env bash
# Builds the launcher once more from a copy of the sources in another folder and compares it byte for byte with the
# build under test: the executable depends only on its sources.
# Usage: check-reproducible.sh SOURCE_DIR BUILT_EXE
set -euo pipefail
source=$1 built=$2
work=$(mktemp -d /tmp/dustvale-rebuild.XXXXXX)
trap 'rm -rf "$work"' EXIT
copy="$work/elsewhere/TheDustvale-sources"
mkdir -p "$copy"
tar -C "$source" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
cmake --preset windows -S "$copy" >/dev/null
cmake --build "$copy/build/windows" --target TheDustvale -j"$(nproc)" >/dev/null
if cmp "$built" "$copy/build/windows/TheDustvale.exe"; then
  echo "identical: $(sha256sum <"$built" | cut -d' ' -f1)"
else
  echo "the rebuilt TheDustvale.exe differs from $built" >&2
  exit 1
fi
