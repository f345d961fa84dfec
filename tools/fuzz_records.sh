#!/usr/bin/env bash
# Plays structured mutations of a real record over every endpoint, longer than the test suite does.
# Usage: tools/fuzz_records.sh [SEED] [COUNT]   (after tools/prepare.sh release tests-server)
set -euo pipefail
cd "$(dirname "$0")/.."
SIXFOLD_RECORD_FUZZ_SEED=${1:-$RANDOM} SIXFOLD_RECORD_FUZZ_COUNT=${2:-1000} \
    build/release/bin/tests-server --gtest_filter='RecordFuzzTest.*'
