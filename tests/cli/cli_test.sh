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
{"hot": {"kind": "liquid", "fluid": "Water", "t_in": $1, "t_out": 75, "p_in": 100, "mass_flow": 1.0628,
         "dp_min": 0, "dp_max": 25},
 "cold": {"fluid": "Water", "t_in": 70, "t_out": $2, "p_in": 100, "mass_flow": 2.3936, "dp_min": 0, "dp_max": 25},
 "heat_load": 200, "fouling": 0, "oversize_min": 0, "series": 1, "parallel": 1, "hot_location": "Tubes",
 "sizes": ["M 20.2000-4", "T 60.2000", "RUV 26.480"]}
JSON
}
duty 120 90 >"$work/duty.json"
duty 120 130 >"$work/bad.json"
grep -v '"heat_load"' "$work/duty.json" >"$work/missing.json"

check "version" 0 '3\.4\.0' -- "$cli" --version
check "help lists commands" 0 'units' -- "$cli" --help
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
check "rate json" 0 '"SizeName": "M 20\.2000-4"' -- "$cli" rate --duty "$work/duty.json" --json --root "$root"
check "rate json fields" 0 '"VelTubeSpCS"' -- "$cli" rate --duty "$work/duty.json" --json --root "$root"
check "rate failed check" 1 '"marked": "cold_outlet"' -- "$cli" rate --duty "$work/bad.json" --json --root "$root"
check "rate missing field" 2 'heat_load' -- "$cli" rate --duty "$work/missing.json" --json --root "$root"
check "rate missing file" 2 '.' -- "$cli" rate --duty "$work/none.json" --root "$root"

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

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
