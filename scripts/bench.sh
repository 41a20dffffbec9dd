#!/usr/bin/env bash
# Builds Quillset optimised (Release) in build-bench/ and runs every benchmark (every program
# named *_benchmark), then prints one table of the rows they report:
# measure, project, baseline, ratio (min / median / max of interleaved pairs), goal.
# Each benchmark's full output stays in build-bench/bench-logs/. Benchmarks named as arguments
# run alone: ./scripts/bench.sh iwpipe_roundtrip_benchmark
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh > /dev/null
dir=build-bench
if [ ! -f "$dir/build.ninja" ]; then
    launcher=()
    if command -v ccache > /dev/null; then
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" > /dev/null
fi

if [ $# -gt 0 ]; then
    benchmarks=("$@")
else
    mapfile -t benchmarks < <(ninja -C "$dir" -t targets all |
        sed -n 's/^\([A-Za-z0-9_]*_benchmark\): .*/\1/p' | grep -v '^cmake_' | sort -u)
fi
# The benchmarks, with what they load (plug-in builds, helper programs) as their dependencies.
cmake --build "$dir" -j "$(nproc)" --target "${benchmarks[@]}" > "$dir/bench-build.log" 2>&1 || {
    tail -40 "$dir/bench-build.log"
    exit 1
}

logs=$dir/bench-logs
mkdir -p "$logs"
rows=$logs/rows.tsv
: > "$rows"
export QT_QUICK_BACKEND=software
for benchmark in "${benchmarks[@]}"; do
    echo "running $benchmark" >&2
    status=0
    # Benchmarks that need a display get a virtual one of their own.
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$dir/bin/$benchmark" > "$logs/$benchmark.txt" 2>&1 ||
        status=$?
    if grep -q '^@row' "$logs/$benchmark.txt"; then
        grep '^@row' "$logs/$benchmark.txt" | cut -f2- >> "$rows"
    else
        printf '%s\t%s\t-\t-\t-\n' "$benchmark: no table rows, see $logs/$benchmark.txt" "-" >> "$rows"
    fi
    if [ "$status" -ne 0 ]; then
        printf '%s\t%s\t-\t-\t-\n' "$benchmark" "FAILED (exit $status), see $logs/$benchmark.txt" >> "$rows"
    fi
done

echo
awk -F'\t' '
    BEGIN { OFS = "" }
    { for (i = 1; i <= 5; i++) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } }
    END {
        split("measure|project|baseline|ratio min / median / max|goal", head, "|")
        for (i = 1; i <= 5; i++) if (length(head[i]) > w[i]) w[i] = length(head[i])
        line = ""
        for (i = 1; i <= 5; i++) line = line sprintf("%-" w[i] "s  ", head[i])
        print line
        line = ""
        for (i = 1; i <= 5; i++) { dash = sprintf("%" w[i] "s", ""); gsub(/ /, "-", dash); line = line dash "  " }
        print line
        for (r = 1; r <= NR; r++) {
            line = ""
            for (i = 1; i <= 5; i++) line = line sprintf("%-" w[i] "s  ", cell[r, i])
            print line
        }
    }' "$rows"
if grep -q 'NOT met\|FAILED' "$rows"; then
    echo
    echo "Goals not met or benchmarks failed: see the rows above and $logs/."
fi
