#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Quillset need.
# Idempotent: packages already present are left alone and apt-get update runs at most once.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang-format
  # protocol
  protobuf-compiler libprotobuf-dev
  # logging
  libspdlog-dev libfmt-dev
  # document files of the stand-in host, and its fonts
  nlohmann-json3-dev libfontconfig-dev
  # Qt 5 and the QML modules the pages import
  qtbase5-dev qtbase5-dev-tools qtdeclarative5-dev qtdeclarative5-dev-tools
  qtquickcontrols2-5-dev libqt5svg5-dev
  qml-module-qtquick2 qml-module-qtquick-controls2 qml-module-qtquick-templates2
  qml-module-qtquick-layouts qml-module-qtquick-window2 qml-module-qtquick-dialogs
  qml-module-qtgraphicaleffects qml-module-qtqml-models2 qml-module-qttest
  # tests
  libgtest-dev libgmock-dev python3
  # headless and virtual displays, user input and screenshots for end-to-end runs
  xvfb xauth xdotool x11-utils imagemagick
  # the desktop's opener of links and folders (Help's link, the log folder, the update banner)
  xdg-utils
  # fonts: more than one family and style for the text engine
  fontconfig fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-noto-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
