#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite headless:
# first the unit tests under AddressSanitizer and UBSan, then every test of the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
export QT_QUICK_BACKEND=software
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)

if [ "${QUILLSET_SKIP_SANITIZERS:-0}" != 1 ]; then
    echo "== sanitizer build (build-asan): unit tests"
    if [ ! -f build-asan/build.ninja ]; then
        cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLSET_SANITIZE=ON \
            -DQUILLSET_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1
    fi
    cmake --build build-asan -j "$jobs" --target quillset_unit_tests
    ctest --test-dir build-asan -L unit --output-on-failure -j "$jobs" --no-tests=ignore
fi

echo "== normal build (build): all tests"
bash scripts/build.sh build "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# Tests that need a real X server start under the virtual display; the others stay offscreen.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build --output-on-failure -j "$jobs" --no-tests=error
