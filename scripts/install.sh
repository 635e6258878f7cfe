#!/usr/bin/env bash
# Builds the Debian package and installs it with apt-get, which also installs the packages
# it depends on: as root directly, as any other user through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/package.sh
# --reinstall: a rebuilt package of the same version replaces the installed one.
bash scripts/as-root.sh apt-get install -y -q --reinstall "$PWD"/build/package/jizdoplan_*.deb
