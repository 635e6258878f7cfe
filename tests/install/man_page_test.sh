#!/bin/sh
# A manual page must format without a single groff warning: a warning means a broken
# macro, font or escape that man shows as garbage or drops silently. A control byte (a
# form feed where "\f" was meant, a tab, a carriage return) formats without a warning but
# shows as garbage, so none is allowed either.
# Usage: man_page_test.sh PAGE
set -eu
page=$1
controls=$(LC_ALL=C grep -n '[[:cntrl:]]' "$page" | cut -d: -f1 | tr '\n' ' ')
if [ -n "$controls" ]; then
  echo "$page: control bytes on line(s) $controls"
  exit 1
fi
warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  exit 1
fi
# The NAME line is what whatis and apropos index: the program's name, as the page's.
lexgrog "$page" 2>/dev/null | grep -q "^$page: \"$(basename "$page" .1) - "
