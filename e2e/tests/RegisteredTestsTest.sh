#!/usr/bin/env bash
# Every test registered in the build folder $1 is a program that its build made: a test that a
# build leaves out is not registered there either, so that ctest after any build runs only tests
# it can start.
set -euo pipefail
build=$1
listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
ctest --test-dir "$build" --show-only=json-v1 > "$listing"
python3 - "$listing" <<'PY'
import json, os, shutil, sys

tests = json.load(open(sys.argv[1]))["tests"]
missing = []
for test in tests:
    command = test.get("command") or []
    program = command[0] if command else ""
    if not (os.path.isabs(program) and os.access(program, os.X_OK)) and not shutil.which(program):
        missing.append(f"{test['name']}: {program or 'its program'} is not there")
print(f"{len(tests)} tests registered")
if missing:
    print("FAILED: registered tests whose program the build did not make:", *missing, sep="\n  ")
    sys.exit(1)
PY
