#!/bin/sh
# A manual page must format without a single groff warning: a warning means a broken
# macro, font or escape that man shows as garbage or drops silently.
# Usage: man_page_test.sh PAGE
set -eu
page=$1
warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  exit 1
fi
# The NAME line is what whatis and apropos index: the program's name, as the page's.
lexgrog "$page" 2>/dev/null | grep -q "^$page: \"$(basename "$page" .1) - "
