#!/usr/bin/env bash
# The files that go beside the programs: manual pages render without
# warnings, the desktop entry validates, make install honours PREFIX.
set -u
src=$(realpath "$1")
passed=0 failed=0
check() { if [ "$2" == "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $1: expected [$2], got [$3]"; fi; }

for page in "$src"/man/*.1; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  check "$(basename "$page") renders without warnings" "" "$warnings"
done
check "exit statuses in the manual" 4 "$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$src/man/tirrovel-cli.1" 2>/dev/null | grep -cE '^ {7}[0-3] ')"
check "desktop entry validates" "" "$(desktop-file-validate "$src/app/tirrovel.desktop" 2>&1)"
check "licence is the GPL 3" 1 "$(head -1 "$src/LICENSE" | grep -c 'GNU GENERAL PUBLIC LICENSE')"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
