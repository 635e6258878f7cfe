#!/bin/sh
# Builds the Debian package from a configured and built tree, unpacks it as dpkg would and
# checks what a user gets: the programs, the manual pages, the example city, the
# copyright file and changelog, and a Depends field that names the package of every shared
# library the programs need. The unpacked
# tree stays in ROOT_DIR (replaced on each run), for the test that runs the program from it.
# Usage: package_test.sh CPACK BUILD_DIR SOURCE_DIR ROOT_DIR PROGRAM...
set -eu
cpack=$1
build=$2
source=$3
root=$4
shift 4
programs="$*"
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

pages=$(cd "$source/docs" && for page in *.1; do echo "${page%.1}"; done)
example=usr/share/jizdoplan/example
doc=usr/share/doc/jizdoplan
expected=$( (for p in $programs; do echo "./usr/bin/$p"; done
             for p in $pages; do echo "./usr/share/man/man1/$p.1.gz"; done
             printf './%s\n' "$example/data/README.md" "$example/data/interval.txt" \
               "$example/data/linky.txt" "$example/data/sourad.txt" \
               "$example/data/zastavky.txt" "$example/map.svg" \
               "usr/share/jizdoplan/gtfs/plzen-pmdp/gtfs.zip" \
               "usr/share/jizdoplan/gtfs/plzen-pmdp/README.md" \
               "$doc/changelog.gz" "$doc/copyright") | LC_ALL=C sort)
actual=$(cd "$root" && find . -type f | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "file list differs:
$(printf '%s\n' "$expected" >"$work/expected"; printf '%s\n' "$actual" | diff "$work/expected" - || true)"

for p in $programs; do
  [ -x "$root/usr/bin/$p" ] || fail "$p is not executable"
done
for p in $pages; do
  gzip -dc "$root/usr/share/man/man1/$p.1.gz" | cmp -s - "$source/docs/$p.1" \
    || fail "the manual page $p.1 is not docs/$p.1"
done
for f in linky.txt interval.txt sourad.txt zastavky.txt README.md; do
  cmp -s "$root/$example/data/$f" "$source/data/$f" || fail "example data/$f differs from data/$f"
done
cmp -s "$root/$example/map.svg" "$source/docs/map.svg" || fail "example map.svg differs from docs/map.svg"
for f in gtfs.zip README.md; do
  cmp -s "$root/usr/share/jizdoplan/gtfs/plzen-pmdp/$f" "$source/examples/plzen-pmdp/$f" \
    || fail "the installed Plzeň feed's $f differs from examples/plzen-pmdp/$f"
done
grep -qF "Jízdní řády: Plzeňské městské dopravní podniky, a.s., Statutární město Plzeň, CC BY 4.0" \
  "$root/usr/share/jizdoplan/gtfs/plzen-pmdp/README.md" || fail "the Plzeň feed comes without its attribution"
# The installed import makes the whole town of the installed feed, as the README shows.
"$root/usr/bin/jizdoplan-import" "$root/usr/share/jizdoplan/gtfs/plzen-pmdp/gtfs.zip" \
  "$work/plzen" --date 20260211 >"$work/plzen.out" 2>&1 || fail "the installed import of Plzeň: $(cat "$work/plzen.out")"
[ "$(cat "$work/plzen/data/sit.txt")" = "306 45" ] || fail "Plzeň is not 306 stops and 45 lines: $(cat "$work/plzen/data/sit.txt")"
# The program does not create the results directory; an example without it cannot save.
[ -d "$root/$example/vysledky" ] || fail "the example has no vysledky directory"
[ -z "$(ls -A "$root/$example/vysledky")" ] || fail "the example's vysledky directory is not empty"

# The licence in the copyright file is LICENSE's text after its copyright line, in the
# format's layout (one leading blank, empty lines as " .").
awk 'text { print } previous == "" && $0 == "License: Expat" { text = 1 } { previous = $0 }' \
  "$root/$doc/copyright" | sed 's/^ //; s/^\.$//' >"$work/licence"
sed '1,/^Copyright (c) /d' "$source/LICENSE" | sed '1{/^$/d}' | cmp -s - "$work/licence" \
  || fail "the licence in the copyright file is not that of LICENSE"
version=$(dpkg-deb -f "$deb" Version)
gzip -dc "$root/$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
  || fail "the changelog's latest entry is not of version $version"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Each library the dynamic linker loads for a program must come from a declared package.
for program in $programs; do
  needed=$(readelf -d "$root/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || fail "$program needs no shared library: not a dynamic executable?"
  for soname in $needed; do
    path=$(ldd "$root/usr/bin/$program" | awk -v so="$soname" '$1 == so { print $3 }')
    [ -n "$path" ] || fail "$soname is not found on this system"
    owner=
    for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr$path"; do
      owner=$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | sed 's/[:,].*//') && [ -n "$owner" ] && break
    done
    [ -n "$owner" ] || fail "no installed package owns $path"
    printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -qx "$owner" \
      || fail "$soname comes from $owner, which Depends does not name"
  done
done
