#!/usr/bin/env bash
# Installs what is missing, builds the trainer with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen

BUILD_DIR=build bash scripts/build.sh -DTRAINER_BUILD_TESTS=ON
(cd build && ctest --output-on-failure -j"$(nproc)")
