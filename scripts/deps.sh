#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, where they are missing.
# Extra tool sets for CI, by name: fuzz (clang and its libFuzzer runtime), tidy
# (clang-tidy), valgrind, format (clang-format), lintian (the package's checker), bench
# (hyperfine, for the whole-process comparison of bench/whole_process.sh).
#   scripts/deps.sh [fuzz] [tidy] [valgrind] [format] [lintian] [bench]
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libncurses-dev libgtest-dev libgmock-dev
          libvterm-dev libbenchmark-dev nlohmann-json3-dev dpkg-dev man-db groff-base
          libxml2-utils librsvg2-bin libzip-dev libfccp-dev unzip)
for extra in "$@"; do
  case "$extra" in
    fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    tidy) packages+=(clang-tidy-14) ;;
    valgrind) packages+=(valgrind) ;;
    format) packages+=(clang-format-14) ;;
    lintian) packages+=(lintian) ;;
    bench) packages+=(hyperfine) ;;
    *) echo "deps.sh: unknown tool set '$extra'" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
as_root=(bash "$(dirname "$0")/as-root.sh")
"${as_root[@]}" apt-get update -q
# Through env: sudo would drop the variable from the environment.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
