#!/usr/bin/env bash
# Installs the dependencies, builds VELOR and starts it with its shipped data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ ! -x build/bin/velor ]; then
  echo "run.sh: the program build/bin/velor was not built" >&2
  exit 1
fi
exec build/bin/velor "$@"
