#!/usr/bin/env bash
# The main job: installs what is needed, builds, and shows Quillset at work from installation to
# finished documents (quillset-demo: a stand-in Illustrator 2026, the plug-in installed into it,
# Merge Texts and Selection To Artboards run from the host's menus through the real dialogs).
# With a display the dialogs open there for you to fill in; without one the demo acts as the user
# on a virtual display. Options go to the demo: --interactive leaves the host's prompt open at
# the end, --virtual keeps the dialogs off your display, --work DIR puts its files elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >&2
mkdir -p build
echo "run: building (output in build/build-output.txt)" >&2
BUILD_TARGETS=quillset-demo bash scripts/build.sh build > build/build-output.txt 2>&1 || {
    tail -n 40 build/build-output.txt >&2
    exit 1
}
exec build/bin/quillset-demo --work "$PWD/build/demo" "$@"
