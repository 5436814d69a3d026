#!/usr/bin/env bash
# Builds the Debian package velor_<version>_<arch>.deb.
#
#   scripts/package.sh [--build-dir DIR] [--output DIR] [--no-build]
#
# Configures and builds DIR (default: build-package) without tests and benchmarks, then packs
# what `cmake --install` installs with CPack into the output folder (default: DIR). Every time
# stamp in the package is SOURCE_DATE_EPOCH, by default the time of the last commit (outside a git
# checkout the release date of packaging/changelog), and no path of the build machine reaches the
# programs, so two builds of one commit give the same package byte for byte, in whatever folder
# they are made. --no-build packs DIR as it was built.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd -P)
build_dir=build-package
output_dir=
build=1
while [ $# -gt 0 ]; do
  case "$1" in
  --build-dir) build_dir=${2:?--build-dir needs a folder}; shift 2 ;;
  --output) output_dir=${2:?--output needs a folder}; shift 2 ;;
  --no-build) build=0; shift ;;
  -h | --help) sed -n '2,12s/^# \{0,1\}//p' "$0"; exit 0 ;;
  *) echo "package.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) ||
    SOURCE_DATE_EPOCH=$(date -u -d "$(sed -n 's/^ -- .*>  //p' packaging/changelog | head -n 1)" +%s)
fi
export SOURCE_DATE_EPOCH
# Files and folders the build makes get the permissions the package needs.
umask 022
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd -P)
output_dir=${output_dir:-$build_dir}
mkdir -p "$output_dir"

if [ "$build" = 1 ]; then
  # The compiler writes the source and build folders under fixed names (file names in debug
  # information, and so the build id the stripped programs keep). Hardened as Debian builds its
  # own packages: checked buffer functions, stack protection, read-only relocations bound at start.
  cxx_flags="-ffile-prefix-map=$source_dir=/usr/src/velor -ffile-prefix-map=$build_dir=/usr/src/velor/build"
  cxx_flags+=" -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection"
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELOR_BUILD_TESTS=OFF -DVELOR_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$cxx_flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now" >/dev/null
  cmake --build "$build_dir" -j"${VELOR_PACKAGE_JOBS:-$(nproc)}"
fi
for needed in bin/velor-cli packaging/changelog.gz; do
  [ -e "$build_dir/$needed" ] || {
    echo "package.sh: $build_dir/$needed is missing; build the folder first" >&2
    exit 1
  }
done

# CPack stages the install under the output folder; a stale stage would be packed too.
rm -rf "$output_dir/_CPack_Packages"
(cd "$build_dir" && cpack -G DEB -B "$output_dir" >"$output_dir/cpack.log" 2>&1) || {
  cat "$output_dir/cpack.log" >&2
  exit 1
}
rm -rf "$output_dir/_CPack_Packages"
ls "$output_dir"/velor_*.deb
