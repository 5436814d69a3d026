#!/usr/bin/env bash
# Takes the pictures of the user's manual from the program itself and writes them, made small for
# the PDF, to docs/manual/images/<Language>/ for every shipped language:
#   tools/manual/make_screenshots.sh [BUILD_FOLDER]          (default: build)
# Needs a configured build folder (the tool and the shipped data are built here, two jobs at a
# time) and ImageMagick's convert (apt-get install imagemagick). Commit the pictures it writes.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)

cmake --build "$build" -j2 --target velor-manual-shots velor_language_data velor_data_fluids velor_catalogue_data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"

for folder in "$source_dir"/data/languages/*/; do
  language=$(basename "$folder")
  shots=$work/$language
  "$build/tools/velor-manual-shots" "$build/bin" "$shots" "$language"
  target=$source_dir/docs/manual/images/$language
  mkdir -p "$target"
  for picture in "$shots"/*.png; do
    # Screens keep their size (the PDF scales them to the text width); a palette of 256 colours
    # without dithering keeps every picture small and its flat areas flat.
    convert "$picture" -strip +dither -colors 256 -define png:compression-level=9 "$target/$(basename "$picture")"
  done
  echo "$language: $(ls "$target" | wc -l) pictures in $target"
done
