#!/usr/bin/env bash
# Installs what the suite needs to build and test on Debian (apt-get; sudo when not root),
# and the further packages named as arguments (what a script of its own needs).
set -euo pipefail
packages=("$@"
          g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcsv-dev
          qt6-base-dev libgl-dev fonts-liberation fonts-dejavu-core poppler-utils cups
          xvfb xdotool xclip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
