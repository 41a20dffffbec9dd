#!/usr/bin/env bash
# The main job: installs what is needed, builds, and shows Quillset at work from installation to
# finished documents (quillset-demo: a stand-in Illustrator 2026, the plug-in installed into it,
# and all eight tools run from the host's menus through their real dialogs, each on a sample
# document).
# With a display the dialogs open there for you to fill in; without one the demo acts as the user
# on a virtual display. Options go to the demo: --interactive leaves the host's prompt open at
# the end, --virtual keeps the dialogs off your display, --work DIR puts its files elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >&2
mkdir -p build
if [ -f build/build.ninja ]; then
    echo "run: building what changed since the last build (output in build/build-output.txt)" >&2
else
    echo "run: building for the first time, about 13 minutes on 8 cores, longer on fewer" \
        "(output in build/build-output.txt)" >&2
fi
start=$SECONDS
# The progress line reads Ninja's own step counter, whatever the user's NINJA_STATUS.
export NINJA_STATUS="[%f/%t] "
if ! BUILD_TARGETS=quillset-demo bash scripts/build.sh build 2>&1 |
    bash scripts/build-progress.sh build/build-output.txt; then
    echo "run: the build failed; the end of its output:" >&2
    tail -n 40 build/build-output.txt >&2
    exit 1
fi
elapsed=$((SECONDS - start))
printf 'run: built in %d:%02d\n' $((elapsed / 60)) $((elapsed % 60)) >&2
exec build/bin/quillset-demo --work "$PWD/build/demo" "$@"
