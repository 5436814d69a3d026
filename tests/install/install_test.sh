#!/usr/bin/env bash
# Usage: install_test.sh CMAKE BUILD_FOLDER INSTALLED_TEST_PROGRAM
# Installs into a temporary prefix, makes it read-only and runs the installed programs there: the
# command-line tool gives the build folder's results, the program starts offscreen, makes the
# user's data folder from the shipped data and calculates the default duty (INSTALLED_TEST_PROGRAM).
set -u
cmake=$1
build=$2
installed_test=$3
work=$(mktemp -d)
prefix=$work/prefix
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"

failed=0
fail() {
  echo "FAILED: $*"
  failed=$((failed + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  echo "FAILED: cmake --install"
  exit 1
}
for f in bin/velor bin/velor-cli share/velor/Fluids/Liquids.dat share/velor/HeatExch/M.dat \
  share/velor/Language/English/MsgData.dat share/applications/velor.desktop \
  share/mime/packages/velor.xml share/icons/hicolor/scalable/apps/velor.svg; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
# Every shipped language folder carries its user's manual.
languages=0
for folder in "$prefix"/share/velor/Language/*/; do
  languages=$((languages + 1))
  [ -s "$folder/Manual.pdf" ] && [ "$(head -c 5 "$folder/Manual.pdf")" = "%PDF-" ] ||
    fail "no user's manual in $folder"
done
[ "$languages" -ge 3 ] || fail "installed language folders: $languages"
grep -q 'MimeType=application/x-velor-project;' "$prefix/share/applications/velor.desktop" || fail "desktop entry"
grep -q 'pattern="\*.dca"' "$prefix/share/mime/packages/velor.xml" || fail "MIME type"
chmod -R a-w "$prefix"
touch "$work/marker"
sleep 1

# The duty of the README, rated by the installed tool (user's data) and the build's (its folder).
cat >"$work/duty.json" <<'JSON'
{"hot": {"kind": "liquid", "fluid": "Water", "t_in": 120, "t_out": 75, "p_in": 300, "mass_flow": 1.0549,
         "dp_min": 0, "dp_max": 25},
 "cold": {"fluid": "Water", "t_in": 70, "t_out": 90, "p_in": 100, "mass_flow": 2.3936, "dp_min": 0, "dp_max": 25},
 "heat_load": 200, "fouling": 0, "oversize_min": 0, "series": 1, "parallel": 1, "hot_location": "Tubes",
 "sizes": ["M 20.2000-4", "T 60.2000", "RUV 26.480", "PG40-40"]}
JSON
"$prefix/bin/velor-cli" rate --duty "$work/duty.json" --json >"$work/installed.json" 2>"$work/installed.err" ||
  fail "installed velor-cli rate: $(cat "$work/installed.err")"
"$build/bin/velor-cli" rate --duty "$work/duty.json" --json --root "$build/bin" >"$work/build.json" 2>/dev/null ||
  fail "build velor-cli rate"
grep -q '"SizeName"' "$work/installed.json" || fail "installed velor-cli rated no size"
cmp -s "$work/installed.json" "$work/build.json" || fail "installed and build results differ"

# The program starts, makes the user's data folder and its private working folder.
"$prefix/bin/velor" >"$work/velor.log" 2>&1 &
app=$!
for _ in $(seq 1 100); do
  [ -e "$XDG_DATA_HOME/velor/Fluids/Liquids.dat" ] && ls -d "$XDG_RUNTIME_DIR"/velor-work-* >/dev/null 2>&1 && break
  sleep 0.2
done
kill -0 "$app" 2>/dev/null || fail "the installed program did not keep running: $(cat "$work/velor.log")"
[ -e "$XDG_DATA_HOME/velor/Fluids/Liquids.dat" ] || fail "no user fluid database after the first start"
[ -d "$XDG_DATA_HOME/velor/Projects" ] || fail "no user Projects folder"
ls -d "$XDG_RUNTIME_DIR"/velor-work-* >/dev/null 2>&1 || fail "no private working folder"
kill "$app"
wait "$app" 2>/dev/null
app=
# The killed program left its working folder; the next one sweeps it.
left=$(ls -d "$XDG_RUNTIME_DIR"/velor-work-* 2>/dev/null)
"$prefix/bin/velor-cli" rate --duty "$work/duty.json" >/dev/null 2>&1
for d in $left; do [ -e "$d" ] && fail "stale working folder not swept: $d"; done

# Calculate the default duty in the program on the installed data; compare with the tool.
VELOR_INSTALLED_PREFIX=$prefix "$installed_test" || fail "installed program test"

# Nothing was written under the prefix.
changed=$(find "$prefix" -newer "$work/marker")
[ -z "$changed" ] || fail "written under the read-only prefix: $changed"

[ "$failed" = 0 ] && echo "installed read-only: all checks passed"
[ "$failed" = 0 ]
