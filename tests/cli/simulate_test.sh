#!/usr/bin/env bash
# Usage: simulate_test.sh VELOR_CLI PROGRAM_FOLDER MANUAL_FOLDER [LOCALE_FOLDER]
# velor-cli simulate on a private copy of the shipped data: the part-load table in its three
# forms, its arguments and exit statuses, and the manuals' worked example.
set -u
cli=$1
shipped=$2
manuals=$3
locales=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data
mkdir -m 0700 "$XDG_RUNTIME_DIR"
root=$work/root
mkdir -p "$root"
cp -r "$shipped/Fluids" "$shipped/HeatExch" "$root/"

passed=0
failed=0
# check NAME EXPECTED_STATUS PATTERN -- COMMAND...: as in cli_test.sh.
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
field() { # field FILE PATH: the JSON member at PATH (a real parser)
  cmake -DFILE="$1" "-DPATH=$2" -P "$here/jsonfield.cmake" 2>&1
}

cat >"$work/duty.json" <<JSON
{"hot": {"kind": "liquid", "fluid": "Water", "t_in": 120, "t_out": 75, "p_in": 300, "mass_flow": 1.0549,
         "dp_min": 0, "dp_max": 25},
 "cold": {"fluid": "Water", "t_in": 70, "t_out": 90, "p_in": 100, "mass_flow": 2.3936, "dp_min": 0, "dp_max": 25},
 "heat_load": 200, "fouling": 0.05, "oversize_min": 0, "series": 1, "parallel": 1, "hot_location": "Tubes"}
JSON
cat >"$work/steam.json" <<JSON
{"hot": {"kind": "condensing", "fluid": "Saturated steam", "t_in": 133.52, "t_out": 133.52, "p_in": 300,
         "mass_flow": 0.0926, "volume_flow_in": 0.0561},
 "cold": {"fluid": "Water", "t_in": 70, "t_out": 90, "p_in": 100, "mass_flow": 2.3936, "dp_min": 0, "dp_max": 25},
 "heat_load": 200, "fouling": 0, "oversize_min": 0, "series": 1, "parallel": 1, "hot_location": "Shell"}
JSON
sim() { "$cli" simulate --root "$root" "$@"; }

# The table: five load points, then the design flows clean and fouled; a tenth of the flow runs
# the plate's hot channels in their lowest friction range.
check "table" 0 '^10 % .*laminar_hot$' -- sim --duty "$work/duty.json" --size PG40-40
check "table design rows" 0 '^design, fouled ' -- sim --duty "$work/duty.json" --size PG40-40
sim --duty "$work/duty.json" --size PG40-40 --json >"$work/a.json" 2>&1
check "json row count" 0 '^design_fouled$' -- field "$work/a.json" "rows;6;kind"
check "json varied" 0 '^both$' -- field "$work/a.json" "varied"
# At full load the fouled unit does what the design point asks, within the 1 % the flows were
# rounded to; the same row twice gives the same heat load.
check "json full load" 0 '^20[01]\.[0-9]+$' -- field "$work/a.json" "rows;0;heat_load"
full=$(field "$work/a.json" "rows;0;heat_load")
check "full load equals the design row" 0 "^${full//./\\.}$" -- field "$work/a.json" "rows;6;heat_load"
check "clean overshoots" 0 '^90\.7[0-9]+$' -- field "$work/a.json" "rows;5;t_cold_out"
sim --duty "$work/duty.json" --size PG40-40 --csv --vary cold --loads 80,40 >"$work/a.csv" 2>&1
check "csv header" 0 '^kind,load,mass_flow_hot,mass_flow_cold,fouling,heat_load,' -- head -1 "$work/a.csv"
check "csv rows" 0 '^5$' -- awk 'END { print NR }' "$work/a.csv"
check "csv cold varied" 0 '^load,40,1\.05[0-9]*,0\.957[0-9]*,0\.05' -- sed -n 3p "$work/a.csv"
# One shell pass far beyond the temperatures it was chosen for: it is simulated, with the warning.
check "temperature cross" 0 'temperature_cross' -- sim --duty "$work/duty.json" --size "M 20.3000-4" --loads 50
# A condenser: the cold flow varies, the condensed flow is found.
sim --duty "$work/steam.json" --size "GT 20.2000" --json --loads 50 >"$work/s.json" 2>&1
check "condenser varies the cold flow" 0 '^cold$' -- field "$work/s.json" "varied"
check "condenser finds its vapor flow" 0 '^0\.[0-9]+$' -- field "$work/s.json" "rows;0;mass_flow_hot"
check "condenser cannot vary the vapor" 1 'only the cold flow can vary' -- \
  sim --duty "$work/steam.json" --size "GT 20.2000" --vary hot

check "no size" 2 'needs --duty DUTY.json and --size NAME' -- sim --duty "$work/duty.json"
check "unknown size" 1 "the size 'PG40-999' is in no type file" -- sim --duty "$work/duty.json" --size PG40-999
check "type not rated for the hot side" 1 'the GT sizes are not rated for a liquid hot side' -- \
  sim --duty "$work/duty.json" --size "GT 20.2000"
check "bad vary" 2 '--vary takes hot, cold or both' -- sim --duty "$work/duty.json" --size PG40-40 --vary none
for loads in '50,abc' '0' '-10' '50,,10' 'inf'; do
  check "bad loads '$loads'" 2 '--loads takes load points' -- \
    sim --duty "$work/duty.json" --size PG40-40 --loads "$loads"
done
check "both formats" 2 'choose one of --json and --csv' -- sim --duty "$work/duty.json" --size PG40-40 --json --csv

# Each manual's worked example: its command, run on the duty file of its worked rating example,
# prints exactly the table the manual shows.
for manual in "$manuals"/*.md; do
  name=$(basename "$manual" .md)
  awk '/^```json/ { block = ""; inside = 1; next }
       inside && /^```/ { if (block ~ /"heat_load"/) { printf "%s", block; exit } inside = 0; next }
       inside { block = block $0 "\n" }' "$manual" >"$work/$name.json"
  awk '/^```/ { if (inside) { if (found) exit; inside = 0 } else { inside = 1; first = 1 } next }
       inside && first { first = 0; if ($0 ~ /, (hot|cold|both) flow varied$/) found = 1 }
       inside && found { print }' "$manual" >"$work/$name.table"
  command=$(grep -o '`velor-cli simulate --duty duty\.json [^`]*`' "$manual" | tail -1 | tr -d '`')
  if [ ! -s "$work/$name.json" ] || [ ! -s "$work/$name.table" ] || [ -z "$command" ]; then
    failed=$((failed + 1))
    echo "FAILED: $name manual: no duty file, simulate command or part-load table found"
    continue
  fi
  read -r -a words <<<"${command#velor-cli simulate --duty duty.json }"
  sim --duty "$work/$name.json" "${words[@]}" >"$work/$name.out" 2>&1
  check "$name manual's part-load example" 0 '^$' -- diff "$work/$name.table" "$work/$name.out"
done

# Machine-read numbers keep the decimal point under a comma-decimal locale, the loads included.
if [ -n "$locales" ] && [ -d "$locales/pl_PL.UTF-8" ]; then
  LOCPATH=$locales LC_ALL=pl_PL.UTF-8 "$cli" simulate --root "$root" --duty "$work/duty.json" --size PG40-40 \
    --json >"$work/pl.json" 2>&1
  check "pl_PL json equals C json" 0 '^$' -- cmp "$work/pl.json" "$work/a.json"
  check "pl_PL loads" 0 '^load,12\.5,' -- env LOCPATH="$locales" LC_ALL=pl_PL.UTF-8 "$cli" simulate \
    --root "$root" --duty "$work/duty.json" --size PG40-40 --csv --loads 12.5
else
  echo "skipped: no comma-decimal locale"
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
