#!/usr/bin/env bash
# Usage: cli_test.sh VELOR_CLI PROGRAM_FOLDER [LOCALE_FOLDER]
# Runs velor-cli on a private copy of the shipped data and checks outputs and exit statuses.
set -u
cli=$1
shipped=$2
locales=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
# Private runtime and data folders: the working copies of every call go to the runtime folder.
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data
mkdir -m 0700 "$XDG_RUNTIME_DIR"
root=$work/root
mkdir -p "$root"
cp -r "$shipped/Fluids" "$shipped/HeatExch" "$shipped/TechData" "$root/"

passed=0
failed=0
# check NAME EXPECTED_STATUS PATTERN -- COMMAND...: the command exits with EXPECTED_STATUS and its
# standard output and error together match the extended regular expression PATTERN.
check() {
  local name=$1 status=$2 pattern=$3
  shift 4
  local out rc
  out=$("$@" 2>&1)
  rc=$?
  if [ "$rc" = "$status" ] && grep -Eq -- "$pattern" <<<"$out"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name (exit $rc, expected $status; wanted /$pattern/)"
    head -c 2000 <<<"$out"
    echo
  fi
}

duty() { # duty HOT_T_IN COLD_T_OUT [extra top-level fields]
  cat <<JSON
{"hot": {"kind": "liquid", "fluid": "Water", "t_in": $1, "t_out": 75, "p_in": 300, "mass_flow": 1.0549,
         "dp_min": 0, "dp_max": 25},
 "cold": {"fluid": "Water", "t_in": 70, "t_out": $2, "p_in": 100, "mass_flow": 2.3936, "dp_min": 0, "dp_max": 25},
 "heat_load": 200, "fouling": 0, "oversize_min": 0, "series": 1, "parallel": 1, "hot_location": "Tubes",
 "sizes": ["M 20.2000-4", "T 60.2000", "RUV 26.480"]}
JSON
}
duty 120 90 >"$work/duty.json"
duty 120 130 >"$work/bad.json"
grep -v '"heat_load"' "$work/duty.json" >"$work/missing.json"
# 200 kW of saturated steam at 300 kPa condensing in the coil, water 70 -> 90 deg.C.
cat >"$work/steam.json" <<JSON
{"hot": {"kind": "condensing", "fluid": "Saturated steam", "t_in": 133.52, "t_out": 133.52, "p_in": 300,
         "mass_flow": 0.0926, "volume_flow_in": 0.0561},
 "cold": {"fluid": "Water", "t_in": 70, "t_out": 90, "p_in": 100, "mass_flow": 2.3936, "dp_min": 0, "dp_max": 25},
 "heat_load": 200, "fouling": 0, "oversize_min": 0, "series": 1, "parallel": 1, "hot_location": "Tubes",
 "sizes": ["T 26.960", "RUV W 26.640", "TW 60.2000"]}
JSON

check "version" 0 '3\.4\.0' -- "$cli" --version
check "help lists commands" 0 'units' -- "$cli" --help
check "unknown code page" 2 'codepage must be 1250, 1251 or 1252' -- "$cli" rate --duty "$work/duty.json" \
  --codepage 1253 --root "$root"
check "code page by name" 0 'M 20.2000-4' -- "$cli" rate --duty "$work/duty.json" --codepage windows-1250 \
  --root "$root"
check "unknown command" 2 'unknown command' -- "$cli" frobnicate
check "no command" 2 'no command' -- "$cli"
check "deg.C to deg.F" 0 '^212$' -- "$cli" units convert temperature 100 --from deg.C --to deg.F
check "negative value" 0 '^-40$' -- "$cli" units convert temperature -40 --from deg.C --to deg.F
check "psig offset" 0 '^-14\.7$' -- "$cli" units convert pressure 0 --from kPa --to psig
check "unknown quantity" 2 'valid: heat_load, temperature' -- "$cli" units convert speed 1 --from a --to b
check "unknown unit" 2 'unknown unit .deg\.X' -- "$cli" units convert temperature 1 --from deg.X --to deg.F
check "unit list" 0 'USGal/min' -- "$cli" units list volume_flow
check "fluids list" 0 'Saturated steam' -- "$cli" fluids list --root "$root"
check "water props" 0 '"density": 943\.30' -- "$cli" fluids props Water --t 120 --p 550 --json --root "$root"
check "unknown fluid" 1 '.' -- "$cli" fluids props "No such fluid" --t 20 --root "$root"
check "catalogue types" 0 'RUV D' -- "$cli" catalogue types --root "$root"
check "catalogue show" 0 'RUV 26\.480' -- "$cli" catalogue show "RUV 26.480" --root "$root"
check "rate json" 0 '"SizeName": "T 60\.2000"' -- "$cli" rate --duty "$work/duty.json" --json --root "$root"
# Across the temperature cross of 120 -> 75 against 70 -> 90 one shell pass has no real F.
check "one shell pass refused" 0 '"SizeName": "M 20\.2000-4", "reason": "one shell pass cannot reach these outlet temperatures \(F has no real value at P = 0\.40, R = 2\.25\)"' -- \
  "$cli" rate --duty "$work/duty.json" --json --root "$root"
check "one shell pass refused, table" 0 "size 'M 20\.2000-4' does not fit: one shell pass" -- \
  "$cli" rate --duty "$work/duty.json" --root "$root"
# Water above its boiling point at the side's pressure fails the check, with that temperature.
sed 's/"p_in": 300, "mass_flow": 1\.0549/"p_in": 100, "mass_flow": 1.0549/' "$work/duty.json" >"$work/boils.json"
check "boiling water refused" 1 '"marked": "hot_boiling", "boiling_temperature": 99\.57[0-9]*, "pressure": 100\}' -- \
  "$cli" rate --duty "$work/boils.json" --json --root "$root"
check "boiling water named" 1 "the hot liquid 'Water' boils at 100 kPa from 99\.6 deg\.C" -- \
  "$cli" rate --duty "$work/boils.json" --root "$root"
# A heat load twice what the flows carry is refused with both figures.
sed 's/"heat_load": 200/"heat_load": 400/' "$work/duty.json" >"$work/twice_load.json"
check "heat balance refused" 1 'heat load of 400 kW disagrees with the hot side.s mass flow and temperatures, which carry 200(\.[0-9]+)? kW' -- \
  "$cli" rate --duty "$work/twice_load.json" --root "$root"
check "heat balance refused, json" 1 '"error": "heat_balance", "side": "hot", "heat_load": 400' -- \
  "$cli" rate --duty "$work/twice_load.json" --json --root "$root"
# 30 % glycol below its table's first row (-10 deg.C) is rated with a warning and a JSON field.
cat >"$work/glycol.json" <<JSON
{"hot": {"kind": "liquid", "fluid": "Water", "t_in": 20, "t_out": 5, "p_in": 300, "mass_flow": 1.5907,
         "dp_min": 0, "dp_max": 50},
 "cold": {"fluid": "Ethylene glycol 30%", "t_in": -20, "t_out": 0, "p_in": 300, "mass_flow": 1.3760,
          "dp_min": 0, "dp_max": 50},
 "heat_load": 100, "fouling": 0, "oversize_min": 0, "series": 1, "parallel": 1, "hot_location": "Tubes",
 "sizes": ["PG40-40"]}
JSON
check "glycol below its table warned" 0 "warning: the cold inlet temperature of -20 deg\.C lies outside the table of 'Ethylene glycol 30%' \(-10 \.\.\. " -- \
  "$cli" rate --duty "$work/glycol.json" --root "$root"
check "glycol below its table in json" 0 '"outside_table": \[\s*$' -- \
  "$cli" rate --duty "$work/glycol.json" --json --root "$root"
check "glycol below its table, the row" 0 '\{"side": "cold", "end": "inlet", "fluid": "Ethylene glycol 30%", "temperature": -20, "table_first": -10,' -- \
  "$cli" rate --duty "$work/glycol.json" --json --root "$root"
check "rate json fields" 0 '"VelTubeSpCS"' -- "$cli" rate --duty "$work/duty.json" --json --root "$root"
check "rate failed check" 1 '"marked": "cold_outlet"' -- "$cli" rate --duty "$work/bad.json" --json --root "$root"
check "rate missing field" 2 'heat_load' -- "$cli" rate --duty "$work/missing.json" --json --root "$root"
check "rate missing file" 2 '.' -- "$cli" rate --duty "$work/none.json" --root "$root"
check "refused size named" 0 '"refused": \[\s*$' -- "$cli" rate --duty "$work/steam.json" --json --root "$root"
check "refused size reason" 0 '"SizeName": "T 26\.960", "reason": "the type tree refuses T' -- \
  "$cli" rate --duty "$work/steam.json" --json --root "$root"
check "steam-side drop flagged" 0 '"SizeName": "RUV W 26\.640".*"VaporPressureDropWarning": true' -- \
  "$cli" rate --duty "$work/steam.json" --json --root "$root"
check "small steam-side drop" 0 '"SizeName": "TW 60\.2000".*"VaporPressureDropWarning": false' -- \
  "$cli" rate --duty "$work/steam.json" --json --root "$root"
check "refused csv row" 0 '^T 26\.960,+the type tree refuses' -- "$cli" rate --duty "$work/steam.json" --csv --root "$root"
if "$cli" rate --duty "$work/steam.json" --sizes all --root "$root" 2>&1 | grep -v '^RUV 26\.480 ' |
  grep -Eq '^(T|TD|RUV|GT) [0-9]|^PF30-'; then
  failed=$((failed + 1))
  echo "FAILED: --sizes all rates a size the type tree refuses for steam in the coil"
else
  passed=$((passed + 1))
fi

# A fluid database that exists but cannot be read is an error (exit 1), never "0 fitting sizes".
broken=$work/broken
cp -r "$root" "$broken"
rm "$broken/Fluids/Liquids.dat"
mkdir "$broken/Fluids/Liquids.dat"
check "unreadable fluid database" 1 'Liquids\.dat' -- "$cli" rate --duty "$work/duty.json" --root "$broken"
sed 's/"fluid": "Water", "t_in": 120/"fluid": "Glycol 99", "t_in": 120/' "$work/duty.json" >"$work/unknown.json"
check "unknown fluid in a duty" 1 "Glycol 99" -- "$cli" rate --duty "$work/unknown.json" --root "$root"
sed 's/"p_in": 100, "mass_flow": 2/"p_in": -20, "mass_flow": 2/' "$work/duty.json" >"$work/vacuum.json"
check "negative absolute pressure" 1 '"marked": "cold_pressure"' -- "$cli" rate --duty "$work/vacuum.json" --json --root "$root"

# Rating writes nothing into the program folder, and two calls side by side agree; each call's
# working folder is gone afterwards.
touch "$work/marker"
sleep 1
"$cli" rate --duty "$work/duty.json" --json --root "$root" >"$work/a.json" 2>/dev/null &
"$cli" rate --duty "$work/duty.json" --json --root "$root" >"$work/b.json" 2>/dev/null &
wait
check "nothing written into the program folder" 0 '^$' -- find "$root" -newer "$work/marker"
check "two calls side by side agree" 0 '^$' -- cmp "$work/a.json" "$work/b.json"
check "working folders removed" 0 '^$' -- find "$XDG_RUNTIME_DIR" -mindepth 1
# A folder left by a call that crashed is swept by the next call.
mkdir -p "$XDG_RUNTIME_DIR/velor-work-999999999-7"
"$cli" rate --duty "$work/duty.json" --root "$root" >/dev/null 2>&1
check "stale working folder swept" 0 '^$' -- find "$XDG_RUNTIME_DIR" -mindepth 1

# A --root without the data is an error naming what is missing, never empty lists or "0 fitting".
mkdir "$work/empty"
check "root that does not exist" 1 "$work/nowhere does not exist" -- "$cli" fluids list --root "$work/nowhere"
check "root without the fluids" 1 'Fluids/Liquids\.dat is missing' -- "$cli" fluids list --root "$work/empty"
check "root without the catalogue" 1 'HeatExch is missing' -- "$cli" catalogue types --root "$work/empty"
check "rate on a root without data" 1 'Liquids\.dat is missing' -- \
  "$cli" rate --duty "$work/duty.json" --root "$work/empty"
# Paths the system refuses to examine are errors or missing files, never an abort.
long=$work/$(printf 'a%.0s' $(seq 1 5000))
check "overlong root" 1 'does not exist \(File name too long\)' -- "$cli" catalogue types --root "$long"
check "overlong root for a rating" 1 'does not exist \(File name too long\)' -- \
  "$cli" rate --duty "$work/duty.json" --root "$long"
loop=$work/loop
cp -r "$root" "$loop"
rm "$loop/HeatExch/GV.dat"
ln -s GV.dat "$loop/HeatExch/GV.dat"
check "type file that links to itself" 0 '^GV +GV\.dat .*file missing' -- "$cli" catalogue types --root "$loop"
check "rating beside a type file that links to itself" 0 '^T 60\.2000 ' -- \
  "$cli" rate --duty "$work/duty.json" --root "$loop"
check "temporary folder that does not exist" 0 'fitting size' -- \
  env -u XDG_RUNTIME_DIR TMPDIR=/nonexistent "$cli" rate --duty "$work/duty.json" --root "$root"

# Unbounded work from arguments is refused before it starts.
check "duty file without end" 2 'larger than 1048576 bytes' -- "$cli" rate --duty /dev/zero --root "$root"
check "table step too small" 2 'more than 100000 rows' -- "$cli" fluids table Water --step 1e-9 --root "$root"
check "table range too wide" 2 'more than 100000 rows' -- \
  "$cli" fluids table Water --from 0 --to 1e12 --step 1 --root "$root"
check "vapor table step too small" 2 'more than 100000 rows' -- \
  "$cli" fluids table "Saturated steam" --step 1e-9 --root "$root"

# Flows and fouling that no exchanger can be rated for are refused with the field named; a size
# listed twice is rated once.
for bad in 's/"mass_flow": 1\.0549/"mass_flow": 0/;hot.mass_flow' \
  's/"mass_flow": 2\.3936/"mass_flow": -2.3936/;cold.mass_flow' \
  's/"fouling": 0/"fouling": -0.1/;fouling'; do
  sed "${bad%;*}" "$work/duty.json" >"$work/badfield.json"
  check "duty field ${bad##*;} refused" 2 "duty field '${bad##*;}' must be" -- \
    "$cli" rate --duty "$work/badfield.json" --root "$root"
done
sed 's/"volume_flow_in": 0\.0561/"volume_flow_in": 0/' "$work/steam.json" >"$work/badfield.json"
check "duty field hot.volume_flow_in refused" 2 "duty field 'hot.volume_flow_in' must be" -- \
  "$cli" rate --duty "$work/badfield.json" --root "$root"
sed 's/"sizes": \["M 20\.2000-4", "T 60\.2000"/"sizes": ["T 60.2000", "T 60.2000", "M 20.2000-4", "T 60.2000"/' \
  "$work/duty.json" >"$work/twice.json"
check "a size listed twice is rated once" 0 '^1 fitting size' -- "$cli" rate --duty "$work/twice.json" --root "$root"

# A property row holding a NaN is refused with its file named: no "nan" in JSON, no "NAN" with
# exit 0, no "0 fitting".
nan=$work/nan
cp -r "$root" "$nan"
# The density of the first row: 80-bit quiet NaN (significand C000000000000000, exponent 7FFF).
printf '\x00\x00\x00\x00\x00\x00\x00\xc0\xff\xff' | dd of="$nan/Fluids/PropLiquids.dat" bs=1 seek=24 conv=notrunc \
  status=none
damaged='1 record of .*PropLiquids\.dat holds a value that is not a number'
check "damaged row: table" 1 "$damaged" -- "$cli" fluids table Water --json --root "$nan"
check "damaged row: props" 1 "$damaged" -- "$cli" fluids props Water --t 20 --root "$nan"
check "damaged row: rate" 1 "$damaged" -- "$cli" rate --duty "$work/duty.json" --json --root "$nan"

# Machine-read numbers keep the decimal point under a comma-decimal locale.
if [ -n "$locales" ] && [ -d "$locales/pl_PL.UTF-8" ]; then
  LOCPATH=$locales LC_ALL=pl_PL.UTF-8 "$cli" rate --duty "$work/duty.json" --json --root "$root" \
    >"$work/pl.json" 2>/dev/null
  check "rate json under pl_PL parses" 0 '^[0-9]+\.[0-9]+$' -- cmake -DFILE="$work/pl.json" \
    "-DPATH=results;0;Area" -P "$here/jsonfield.cmake"
  check "pl_PL json equals C json" 0 '^$' -- cmp "$work/pl.json" "$work/a.json"
  "$cli" rate --duty "$work/duty.json" --csv --root "$root" >"$work/c.csv" 2>/dev/null
  LOCPATH=$locales LC_ALL=pl_PL.UTF-8 "$cli" rate --duty "$work/duty.json" --csv --root "$root" \
    >"$work/pl.csv" 2>/dev/null
  check "pl_PL csv equals C csv" 0 '^$' -- cmp "$work/pl.csv" "$work/c.csv"
else
  echo "skipped: no comma-decimal locale"
fi

# A FIFO (which an ordinary open waits on for ever) or a folder in place of a fluid, type,
# language, project or settings file is refused at once as an unreadable file is, naming the file.
special() { # special fifo|folder PATH: puts one in place of PATH
  rm -rf "$2"
  if [ "$1" = fifo ]; then mkfifo "$2"; else mkdir "$2"; fi
}
unreadable() { printf 'cannot read .*%s \\(not a regular file\\)' "$1"; }
mkdir -p "$work/config"
for kind in fifo folder; do
  for file in Fluids/Liquids.dat HeatExch/T.dat; do
    rm -rf "$work/special"
    cp -r "$root" "$work/special"
    special $kind "$work/special/$file"
    check "$kind for $file: rate" 1 "$(unreadable "$file")" -- \
      timeout 1 "$cli" rate --duty "$work/duty.json" --sizes all --root "$work/special"
  done
  check "$kind for HeatExch/T.dat: catalogue show" 1 "$(unreadable HeatExch/T.dat)" -- \
    timeout 1 "$cli" catalogue show "T 60.2000" --root "$work/special"
  rm -rf "$work/special"
  cp -r "$shipped" "$work/special"
  special $kind "$work/special/Language/Polish/MsgData.dat"
  check "$kind for a language file: report" 1 "$(unreadable Language/Polish/MsgData.dat)" -- \
    timeout 1 "$cli" report --duty "$work/duty.json" --size "M 20.2000-4" --language Polish \
    --pdf "$work/special.pdf" --store "$work/settings.ini" --root "$work/special"
  special $kind "$work/special.dca"
  check "$kind for a project file: show" 1 "$(unreadable special.dca)" -- timeout 1 "$cli" project show "$work/special.dca"
  check "$kind for a project file: report" 1 "$(unreadable special.dca)" -- \
    timeout 1 "$cli" report "$work/special.dca" --pdf "$work/special.pdf" --store "$work/settings.ini" \
    --root "$shipped"
  special $kind "$work/special.ini"
  check "$kind for a settings file" 1 "$(unreadable special.ini)" -- \
    timeout 1 "$cli" settings show --store "$work/special.ini"
  special $kind "$work/config/VELOR 3.4.0.conf"
  check "$kind for the user's settings file" 1 "$(unreadable 'VELOR 3.4.0.conf')" -- \
    env XDG_CONFIG_HOME="$work/config" timeout 1 "$cli" settings show
done
check "no sheet from a refused file" 1 '' -- test -e "$work/special.pdf"

# Technical data sheets: the standard variant of a size, a variant by catalogue number, no sheet
# for GV, and the options that exclude each other.
store=$work/settings.ini
check "tech data sheet of a size's standard variant" 0 '^$' -- "$cli" report --duty "$work/duty.json" \
  --size "T 60.2000" --tech-data --pdf "$work/tech.pdf" --store "$store" --root "$shipped"
check "tech data sheet is a PDF" 0 '^%PDF' -- head -c 4 "$work/tech.pdf"
check "tech data of a missing catalogue number" 1 'no variant with catalogue number 99' -- "$cli" report \
  --duty "$work/duty.json" --size "T 60.2000" --tech-data --catalog-number 99 --pdf "$work/x.pdf" \
  --store "$store" --root "$shipped"
check "no tech data sheet for GV" 1 'has no technical data sheet' -- "$cli" report --duty "$work/duty.json" \
  --size "GV 20.2000" --tech-data --pdf "$work/x.pdf" --store "$store" --root "$shipped"
check "catalogue number needs tech data" 2 'needs --tech-data' -- "$cli" report --duty "$work/duty.json" \
  --size "M 20.2000-4" --catalog-number 01.0001.01 --pdf "$work/x.pdf" --store "$store" --root "$shipped"
check "tech data and extended exclude each other" 2 'exclude each other' -- "$cli" report \
  --duty "$work/duty.json" --size "M 20.2000-4" --tech-data --extended --pdf "$work/x.pdf" --root "$shipped"
check "no PDF after a refused request" 1 '' -- test -e "$work/x.pdf"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
