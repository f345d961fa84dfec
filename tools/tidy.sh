#!/usr/bin/env bash
# Runs clang-tidy over the game, the server and the tools as the release build compiles them; any
# finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/release/compile_commands.json ] || tools/prepare.sh release
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# g++ takes warning options that clang does not know.
run-clang-tidy -p build/release -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
    '/(src|server|tools)/' >"$report" 2>&1 || true
if grep -E 'warning:|error:' "$report"; then
    exit 1
fi
echo "clang-tidy: no findings"
