#!/usr/bin/env bash
# Builds the game and starts it. Options go to the game: ./run.sh --help lists them.
set -euo pipefail
root=$(dirname "$0")
"$root/tools/prepare.sh" release sixfold
exec "$root/build/release/bin/sixfold" "$@"
