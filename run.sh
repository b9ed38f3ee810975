#!/usr/bin/env bash
# Installs what building and starting the window needs and is missing (what the tests need
# is test.sh's), builds Tavelo in Release without its tests (the programs and the icons
# that "cmake --install" and cpack take) and starts its window.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh run
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVELO_TESTS=OFF
cmake --build build-release
exec build-release/bin/tavelo "$@"
