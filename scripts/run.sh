#!/usr/bin/env bash
# Installs what is missing, builds the trainer and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
BUILD_DIR=build bash scripts/build.sh -DTRAINER_BUILD_TESTS=OFF
exec ./build/app/Project1
