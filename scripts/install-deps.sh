#!/usr/bin/env bash
# Installs everything VELOR needs to build, run and test, from Debian 12's packages.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  g++ cmake ninja-build qt6-base-dev qt6-svg-dev libqt6svg6 qt6-charts-dev libqt6opengl6-dev libgtest-dev libgmock-dev libbenchmark-dev \
  libxkbcommon-dev fonts-dejavu-core qt6-qpa-plugins locales poppler-utils \
  clang-14 libclang-rt-14-dev >/dev/null
# Building and checking the Debian package (scripts/package.sh, the CTest test labelled package):
# manual pages, bitmap icons, lintian, AppStream, the desktop entry and the shell completion.
$SUDO apt-get install -y -qq --no-install-recommends \
  git scdoc librsvg2-bin lintian appstream desktop-file-utils bash-completion man-db >/dev/null
