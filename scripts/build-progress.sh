#!/usr/bin/env bash
# Shows how far a build has come while keeping all it printed in a file:
#
#   build-command 2>&1 | bash scripts/build-progress.sh build/build-output.txt
#
# Reads the build's output (CMake, then Ninja's "[312/764] ..." steps) on standard input, writes
# all of it to the file and reports on standard error how far it is:
# "run: building, 312 of 764 steps done (4:05)", rewritten in place on one line on a terminal, and
# otherwise at the first step and at every tenth, so that a log gets ten lines rather than hundreds.
set -euo pipefail
log=$1
exec 3>"$log"
start=$SECONDS
on_terminal=false
if [ -t 2 ]; then
    on_terminal=true
fi

elapsed() {
    local seconds=$((SECONDS - start))
    printf '%d:%02d' $((seconds / 60)) $((seconds % 60))
}

shown_tenth=-1
line_open=false
while IFS= read -r line || [ -n "$line" ]; do
    printf '%s\n' "$line" >&3
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\  ]]; then
        step=${BASH_REMATCH[1]}
        total=${BASH_REMATCH[2]}
        report="run: building, $step of $total steps done ($(elapsed))"
        if $on_terminal; then
            printf '\r\033[K%s' "$report" >&2
            line_open=true
        elif [ "$total" -gt 0 ] && [ $((step * 10 / total)) -gt "$shown_tenth" ]; then
            shown_tenth=$((step * 10 / total))
            printf '%s\n' "$report" >&2
        fi
    fi
done
if $line_open; then
    printf '\n' >&2
fi
