#!/usr/bin/env bash
# Runs the test command (or the command given) with one core kept busy by
# stress-ng, as on a shared CI machine: a test that passes only on an idle
# machine fails here. Usage: scripts/test-under-load.sh [COMMAND ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh all
[ $# -gt 0 ] || set -- ./scripts/test-all.sh

stress-ng --cpu 1 --timeout 0 --quiet &
stress_pid=$!
trap 'kill "$stress_pid" 2>/dev/null; wait "$stress_pid" 2>/dev/null || true' EXIT
"$@"
