#!/bin/sh
# Redraws the menu picture and the logo mask, then traces both into regions/MenuTables.cpp and
# regions/LogoTable.cpp. Installs what it needs when missing: rsvg-convert, ImageMagick and the URW fonts for the
# menu picture, and the host compiler for the tracer.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/regions-tracer"
"$root/tools/install-deps.sh" python3 librsvg2-bin imagemagick fonts-urw-base35 cmake make g++

python3 "$root/assets/make_menu_bmp.py"
python3 "$root/assets/make_logo_mask.py"
cmake --preset native -B "$build" >/dev/null
cmake --build "$build" --target trace_outlines -j2
"$build/tools/trace_outlines/trace_outlines" "$root/assets/menu.bmp" "$root/assets/logo_mask.pbm" "$root/regions"
