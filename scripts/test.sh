#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite headless:
# first the unit tests under AddressSanitizer and UBSan, then every other test of the normal build
# (the unit tests only when the sanitizer pass is left out: they are not built twice).
# At its end it prints each phase's wall time and the CPU time (user + system) it took.
set -euo pipefail
cd "$(dirname "$0")/.."

phases=()
phase_start=0
cpu_start=0
current_phase=
times_file=$(mktemp)
# Sets cpu to the CPU seconds (user + system) of every finished child process so far. `times`
# runs in this shell: a subshell would not see the children's times.
children_cpu() {
    times > "$times_file"
    cpu=$(awk 'NR == 2 {
        n = split($0, t, /[ \t]+/); s = 0
        for (i = 1; i <= n; i++) if (t[i] ~ /m/) { split(t[i], p, "m"); s += p[1] * 60 + p[2] }
        printf "%d", s }' "$times_file")
}
begin_phase() {
    echo "== $1"
    current_phase=$1
    phase_start=$SECONDS
    children_cpu
    cpu_start=$cpu
}
end_phase() {
    children_cpu
    phases+=("$(printf '%-34s %6ds wall %7ds CPU' "$current_phase" $((SECONDS - phase_start)) \
        $((cpu - cpu_start)))")
    current_phase=
}
report_phases() {
    local status=$?
    if [ -n "$current_phase" ]; then
        end_phase
    fi
    children_cpu
    rm -f "$times_file"
    echo
    echo "== phase times"
    printf '%s\n' "${phases[@]}"
    printf '%-34s %6ds wall %7ds CPU\n' total "$SECONDS" "$cpu"
    exit $status
}
trap report_phases EXIT

begin_phase "install packages"
bash scripts/install-deps.sh
end_phase

export QT_QPA_PLATFORM=offscreen
export QT_QUICK_BACKEND=software
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)

unit_tests_done=OFF
if [ "${QUILLSET_SKIP_SANITIZERS:-0}" != 1 ]; then
    begin_phase "sanitizer build (build-asan)"
    if [ ! -f build-asan/build.ninja ]; then
        cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLSET_SANITIZE=ON \
            -DQUILLSET_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1
    fi
    cmake --build build-asan -j "$jobs" --target quillset_sanitizer_tests
    end_phase
    begin_phase "sanitizer build: unit tests, integration tests of plug-in and host"
    ctest --test-dir build-asan -L 'unit|sanitizer' --output-on-failure -j "$jobs" --no-tests=ignore
    end_phase
    unit_tests_done=ON
fi

begin_phase "normal build (build)"
# The unit tests have run under the sanitizers: the normal build leaves them out. It optimises as
# the Release build of the benchmarks does (-O3), so that warnings that only the optimiser finds
# stop the test run too; the sanitizer build covers the unoptimised code.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O3 -g1 -DNDEBUG" -DQUILLSET_SKIP_UNIT_TESTS=$unit_tests_done
cmake --build build -j "$jobs"
end_phase

begin_phase "normal build: tests"
skip=()
if [ "$unit_tests_done" = ON ]; then
    skip=(-LE '^unit$')
fi
# Tests that need a real X server start under the virtual display; the others stay offscreen.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir build --output-on-failure -j "$jobs" --no-tests=error "${skip[@]}"
end_phase
