#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
need=(cmake ninja-build g++ pkg-config libncurses-dev libsdl2-dev libasound2-dev libgtest-dev tmux python3
      console-data console-setup-linux xvfb xdotool libx11-dev zlib1g-dev)
[ "${1:-}" = "--fuzz" ] && need+=(clang libclang-rt-14-dev)
# The Debian package and the checks of what is installed: the package tools, lintian,
# and the validators of the menu entry and the AppStream file.
[ "${1:-}" = "--deb" ] && need+=(dpkg-dev lintian desktop-file-utils appstream)
# The tests: GNU parallel shares a problem file out among solvers as a user would.
[ "${1:-}" = "--test" ] && need+=(parallel)
# The page: Emscripten builds it, node runs the wasm bench and the browser tests, Chromium is the browser.
if [ "${1:-}" = "--web" ]; then
  need+=(emscripten chromium)
  command -v node >/dev/null 2>&1 || need+=(nodejs)
  command -v npm >/dev/null 2>&1 || need+=(npm)
fi
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get -o DPkg::Lock::Timeout=900 update -qq && DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get -o DPkg::Lock::Timeout=900 update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}"
else
  echo "TAKRO needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run make again." >&2
  exit 1
fi
