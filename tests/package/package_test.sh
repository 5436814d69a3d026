#!/usr/bin/env bash
# Usage: package_test.sh SOURCE_FOLDER BUILD_FOLDER
# Packs the build folder into the Debian package and checks it with Debian's own tools: lintian
# (no error, no warning), the AppStream validator (not even a pedantic remark), the desktop entry
# validator and man's warnings on both manual pages. Then unpacks it into a throw-away root and
# runs the packed velor-cli there, completing its command line with bash-completion's own loader.
set -u
source_dir=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAILED: $*"
  failed=$((failed + 1))
}
# Shows a tool's findings and fails when it reported any.
check_quiet() {
  local what=$1 output=$2
  if [ -n "$output" ]; then
    fail "$what:"
    printf '%s\n' "$output"
  fi
}

"$source_dir/scripts/package.sh" --no-build --build-dir "$build" --output "$work/out" >"$work/package.log" 2>&1 || {
  cat "$work/package.log"
  echo "FAILED: scripts/package.sh"
  exit 1
}
deb=$(ls "$work"/out/velor_*.deb)
echo "package: $deb ($(stat -c %s "$deb") bytes)"

# Every file a Debian user expects beside the programs and their data.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for f in /usr/bin/velor /usr/bin/velor-cli /usr/share/doc/velor/copyright /usr/share/doc/velor/changelog.gz \
  /usr/share/man/man1/velor.1.gz /usr/share/man/man1/velor-cli.1.gz \
  /usr/share/metainfo/org.velor_project.velor.metainfo.xml /usr/share/applications/velor.desktop \
  /usr/share/bash-completion/completions/velor-cli /usr/share/icons/hicolor/scalable/apps/velor.svg; do
  grep -qx "$f" "$work/contents" || fail "not in the package: $f"
done
for size in 16 22 24 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/velor.png" "$work/contents" || fail "no ${size}px icon"
done

# Lintian's tags go to standard output (its notice about running as root to standard error).
lintian_output=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>"$work/lintian.err") ||
  fail "lintian exit status $?: $(cat "$work/lintian.err")"
check_quiet lintian "$lintian_output"

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
appstream_output=$(appstreamcli validate --pedantic --no-net --no-color \
  "$root/usr/share/metainfo/org.velor_project.velor.metainfo.xml" 2>&1) || fail "appstreamcli validate: $appstream_output"
[ "$appstream_output" = "✔ Validation was successful." ] || check_quiet "appstreamcli validate" "$appstream_output"
# The whole tree: the metainfo with the desktop entry it launches and the icons they name.
tree_output=$(appstreamcli validate-tree --pedantic --no-net --no-color "$root" 2>&1) || fail "appstreamcli validate-tree: $tree_output"
[ "$tree_output" = "✔ Validation was successful." ] || check_quiet "appstreamcli validate-tree" "$tree_output"
check_quiet desktop-file-validate "$(desktop-file-validate "$root/usr/share/applications/velor.desktop" 2>&1)"
for page in velor velor-cli; do
  man_output=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >"$work/$page.txt")
  check_quiet "man --warnings $page(1)" "$man_output"
  grep -q "^NAME" "$work/$page.txt" || fail "$page(1) has no NAME section"
done

# The packed programs run from the throw-away root, with the data the package carries.
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
version=$("$root/usr/bin/velor-cli" --version 2>&1) || fail "velor-cli --version: $version"
[ "$version" = "velor-cli $(dpkg-deb -f "$deb" Version)" ] || fail "velor-cli --version printed '$version'"
"$root/usr/bin/velor-cli" catalogue types >"$work/types" 2>&1 || fail "packed velor-cli catalogue types: $(cat "$work/types")"
grep -q "file missing" "$work/types" && fail "the package lacks catalogue files: $(grep 'file missing' "$work/types")"

# bash-completion looks in <data dir>/bash-completion/completions of every XDG data folder
# (/usr/share by default) and loads the completion the first time the command is completed.
if [ -r /usr/share/bash-completion/bash_completion ]; then
  completed=$(PATH="$root/usr/bin:$PATH" XDG_DATA_DIRS="$root/usr/share" bash --norc -c '
    . /usr/share/bash-completion/bash_completion
    __load_completion velor-cli || exit 1
    COMP_WORDS=(velor-cli cat); COMP_CWORD=1; COMP_LINE="velor-cli cat"; COMP_POINT=${#COMP_LINE}
    _velor_cli velor-cli cat velor-cli
    printf "%s\n" "${COMPREPLY[@]}"' 2>&1)
  [ "$completed" = "catalogue" ] || fail "bash-completion did not complete 'velor-cli cat' from the package: $completed"
else
  fail "bash-completion is not installed (scripts/install-deps.sh)"
fi

[ "$failed" = 0 ] && echo "package: lintian, appstreamcli, desktop-file-validate and man are content; velor-cli runs"
[ "$failed" = 0 ]
