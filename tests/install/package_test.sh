#!/bin/sh
# Builds the Debian package from a configured and built tree, unpacks it as dpkg would and
# checks what a user gets: the program, the manual page, the example city, and a Depends
# field that names the package of every shared library the program needs. The unpacked
# tree stays in ROOT_DIR (replaced on each run), for the test that runs the program from it.
# Usage: package_test.sh CPACK BUILD_DIR SOURCE_DIR ROOT_DIR
set -eu
cpack=$1
build=$2
source=$3
root=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack did not build the package"; }

# The README tells users to install exactly this file.
deb=$work/out/jizdoplan_1.0_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work/out"; fail "no $(basename "$deb")"; }

rm -rf "$root"
dpkg-deb -x "$deb" "$root"

example=usr/share/jizdoplan/example
expected="./usr/bin/jizdoplan
./$example/data/README.md
./$example/data/interval.txt
./$example/data/linky.txt
./$example/data/sourad.txt
./$example/map.svg
./usr/share/man/man1/jizdoplan.1.gz"
actual=$(cd "$root" && find . -type f | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "file list differs:
$(printf '%s\n' "$expected" >"$work/expected"; printf '%s\n' "$actual" | diff "$work/expected" - || true)"

[ -x "$root/usr/bin/jizdoplan" ] || fail "the program is not executable"
gzip -dc "$root/usr/share/man/man1/jizdoplan.1.gz" | cmp -s - "$source/docs/jizdoplan.1" \
  || fail "the manual page is not docs/jizdoplan.1"
for f in linky.txt interval.txt sourad.txt README.md; do
  cmp -s "$root/$example/data/$f" "$source/data/$f" || fail "example data/$f differs from data/$f"
done
cmp -s "$root/$example/map.svg" "$source/docs/map.svg" || fail "example map.svg differs from docs/map.svg"
# The program does not create the results directory; an example without it cannot save.
[ -d "$root/$example/vysledky" ] || fail "the example has no vysledky directory"
[ -z "$(ls -A "$root/$example/vysledky")" ] || fail "the example's vysledky directory is not empty"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Each library the dynamic linker loads for the program must come from a declared package.
needed=$(readelf -d "$root/usr/bin/jizdoplan" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "the program needs no shared library: not a dynamic executable?"
for soname in $needed; do
  path=$(ldd "$root/usr/bin/jizdoplan" | awk -v so="$soname" '$1 == so { print $3 }')
  [ -n "$path" ] || fail "$soname is not found on this system"
  owner=
  for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr$path"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | sed 's/[:,].*//') && [ -n "$owner" ] && break
  done
  [ -n "$owner" ] || fail "no installed package owns $path"
  printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -qx "$owner" \
    || fail "$soname comes from $owner, which Depends does not name"
done
