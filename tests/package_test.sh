#!/usr/bin/env bash
# The Debian package as a user meets it: built with CPack, installed with
# dpkg, tirrovel-cli run from /usr/bin, removed again without a trace.
# Needs root; skipped (status 77) without it or when a tirrovel package is
# already installed on this machine, so that nobody's installation is touched.
set -u
build=$(realpath "$1")
[ "$(id -u)" -eq 0 ] || { echo "not root: skipped"; exit 77; }
if dpkg-query -W -f='${Status}' tirrovel 2>/dev/null | grep -q installed; then
  echo "a tirrovel package is installed already: skipped"; exit 77
fi
passed=0 failed=0
check() { if [ "$2" == "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $1: expected [$2], got [$3]"; fi; }
work=$(mktemp -d)
trap 'dpkg -r tirrovel > /dev/null 2>&1; rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" > cpack.log 2>&1)
check "cpack" 0 $?
deb=$(ls "$work"/tirrovel_*.deb 2>/dev/null | head -1)
check "package built" 1 "$(ls "$work"/tirrovel_*.deb 2>/dev/null | wc -l)"
check "depends on xfoil and gnuplot" 2 "$(dpkg-deb -f "$deb" Depends | grep -o 'xfoil\|gnuplot-nox' | wc -l)"

dpkg -i "$deb" > "$work/dpkg.log" 2>&1
check "dpkg -i" 0 $?
cd "$work"
/usr/bin/tirrovel-cli design > report.txt
check "installed tirrovel-cli designs" "0 1" "$? $(grep -c '^Results:' report.txt)"
check "installed version" "tirrovel-cli 4.1" "$(/usr/bin/tirrovel-cli --version)"
check "manual page installed" 1 "$(man -w tirrovel-cli 2>/dev/null | grep -c '^/usr/share/man/man1/tirrovel-cli.1')"
check "licence installed" 1 "$(ls /usr/share/doc/tirrovel/LICENSE | wc -l)"
check "xfoil wrapper installed" 1 "$(ls /usr/libexec/tirrovel/Xfoil | wc -l)"
/usr/bin/tirrovel-cli geometry --no-check --step blade.step > /dev/null 2>&1
check "installed tirrovel-cli writes solids through its CAD module" "0 1" "$? $(ls blade.step 2>/dev/null | wc -l)"

files=$(dpkg -L tirrovel | grep -v '/$')
dpkg -r tirrovel > "$work/remove.log" 2>&1
check "dpkg -r" 0 $?
left=0
for f in $files; do [ -f "$f" ] && left=$((left + 1)) && echo "left behind: $f"; done
check "nothing of the package left" 0 "$left"
check "package gone" 0 "$(dpkg-query -W -f='${Status}' tirrovel 2>/dev/null | grep -c ' installed')"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
