#!/usr/bin/env bash
# Runs a command as root: directly when already root (a fresh system may have no sudo),
# through sudo otherwise.
#   scripts/as-root.sh COMMAND [ARGUMENT ...]
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
  exec "$@"
fi
exec sudo "$@"
