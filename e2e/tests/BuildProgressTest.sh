#!/usr/bin/env bash
# The main command's build progress (scripts/build-progress.sh, given as $1): the whole build
# output kept in its file; on a terminal one line rewritten in place; elsewhere a line at every
# tenth of the steps, the first step at once.
set -euo pipefail
progress=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAILED: $1" >&2
    failures=$((failures + 1))
}

# A build of 40 steps as CMake and Ninja print it, a warning in the middle, no newline at its end.
{
    echo "-- Configuring done"
    for step in $(seq 1 40); do
        echo "[$step/40] Building CXX object step$step.o"
        if [ "$step" -eq 17 ]; then
            echo "warning: something to read later"
        fi
    done
    printf 'ninja: done'
} > "$work/build.txt"

# The elapsed time, whatever it was, reads as "(T)".
untimed() {
    sed -E 's/\([0-9]+:[0-9]{2}\)/(T)/g' "$1"
}

# Not a terminal: the output kept whole, a line per tenth of the steps.
bash "$progress" "$work/kept.txt" < "$work/build.txt" 2> "$work/shown.txt"
if ! cmp -s <(cat "$work/build.txt"; echo) "$work/kept.txt"; then
    fail "the kept output differs from the build's: $(diff <(cat "$work/build.txt"; echo) "$work/kept.txt")"
fi
# The first step shows at once how many there are.
expected=$(for step in 1 4 8 12 16 20 24 28 32 36 40; do
    echo "run: building, $step of 40 steps done (T)"
done)
if [ "$(untimed "$work/shown.txt")" != "$expected" ]; then
    fail "not one line per tenth of the steps:
$(cat "$work/shown.txt")"
fi

# A terminal (a pseudo-terminal of script(1)): one line, each step written over the last.
script -q -e -c "bash '$progress' '$work/kept-tty.txt' < '$work/build.txt'" /dev/null \
    > "$work/tty.txt"
shown=$(untimed "$work/tty.txt" | tr -d '\n')
if [ "$(grep -c . "$work/tty.txt")" -ne 1 ]; then
    fail "more than one line on the terminal: $(cat -A "$work/tty.txt")"
fi
if [ "$(grep -o $'\r\e\\[K' <<< "$shown" | wc -l)" -ne 40 ]; then
    fail "not every step written over the last: $(cat -A "$work/tty.txt")"
fi
if [[ $shown != *$'\r\e[K'"run: building, 40 of 40 steps done (T)"$'\r' ]]; then
    fail "the line does not end on the last step: $(cat -A "$work/tty.txt")"
fi
if ! cmp -s "$work/kept.txt" "$work/kept-tty.txt"; then
    fail "the output kept on a terminal differs"
fi

checks=5
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
