#!/usr/bin/env bash
# Builds everything and runs every test. Options go to ctest: ./test.sh -R Settings
set -euo pipefail
cd "$(dirname "$0")"
tools/prepare.sh release
ctest --preset release -j "$(nproc)" "$@"
