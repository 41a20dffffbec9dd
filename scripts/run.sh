#!/usr/bin/env bash
# The main job: installs what is needed, builds, and starts Quillset.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
app=build/Quillset.app/Contents/MacOS/Quillset
if [ ! -x "$app" ]; then
    echo "run: the application is not part of this build yet; built modules are in build/" >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a "$app" "$@"
fi
exec "$app" "$@"
