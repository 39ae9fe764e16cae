#!/usr/bin/env bash
# Starts the real program on the display and looks for its window; then the
# argument rules: a case file opens, too many arguments end with status 2.
set -u
bin=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
passed=0 failed=0
check() { if [ "$2" == "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $1: expected [$2], got [$3]"; fi; }

window_title() {  # waits up to 10 s for a top-level window named like $1
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"$1\"" && { echo found; return; }
    sleep 0.1
  done
  echo missing
}

"$bin" & pid=$!
check "window titled Tirrovel 4.1" found "$(window_title 'Tirrovel 4.1')"
check "window class" 1 "$(xwininfo -root -tree | grep -c '"Tirrovel 4.1": ("Tirrovel" "Tirrovel")')"
kill "$pid"; wait "$pid" 2>/dev/null

case=$(mktemp --suffix=.dat)
"$(dirname "$bin")/tirrovel-cli" example -o "$case"
"$bin" "$case" & pid=$!
check "window titled with the case" found "$(window_title "Tirrovel 4.1 - $(basename "$case")")"
kill "$pid"; wait "$pid" 2>/dev/null
rm -f "$case"

# Without a display the message goes to stderr only (a box would need a user).
err=$(env -u DISPLAY "$bin" a b 2>&1 >/dev/null)
status=$?
check "too many arguments: message on stderr" "Wrong number of arguments: 3" "$(echo "$err" | head -1)"
check "too many arguments: status" 2 "$status"

# --help and --version answer without opening a window or a file.
check "--help" "0 1" "$(env -u DISPLAY "$bin" --help > out.txt 2>&1; echo $?) $(grep -c '^Usage: tirrovel ' out.txt)"
check "--version" "tirrovel 4.1 0" "$(env -u DISPLAY "$bin" --version) $?"
check "-V" "tirrovel 4.1" "$(env -u DISPLAY "$bin" -V)"
rm -f out.txt

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
