#!/usr/bin/env bash
# tirrovel-cli as a user runs it: outputs, files and exit codes.
set -u
cli=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
passed=0 failed=0

check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $1: expected [$2], got [$3]"; fi
}

"$cli" design > report.txt 2> err.txt
check "design exit" 0 $?
check "design report" "" "$(diff report.txt "$data/worked_case_report.txt")"
check "design stderr" "" "$(cat err.txt)"

"$cli" design "$data/d12_case.dat" -o d12.txt --save-case after.dat --obj blades.obj
check "d12 exit" 0 $?
check "d12 report ends with one extra line feed" "$(tail -n +2 "$data/d12_report.txt"; echo)" "$(tail -n +2 d12.txt)"
check "report file's last bytes" "$(printf ']\n\n' | od -c)" "$(tail -c 3 d12.txt | od -c)"
check "saved case" "D	12" "$(sed -n 7p after.dat)"
check "obj faces" "$((10 * 6 * 2))" "$(grep -c '^f ' blades.obj)"

"$cli" example -o case.dat
check "example exit" 0 $?
sed -i 's/^40\t100\t1/0\t100\t1/' case.dat
"$cli" design case.dat > out.txt 2> err.txt
check "refused exit" 1 $?
check "refused message" "Flight speed has to be greater than 0!" "$(cat err.txt)"
check "refused prints no report" "" "$(cat out.txt)"

printf 'garbage\n' > bad.dat
"$cli" design bad.dat 2> err.txt
check "unreadable exit" 1 $?
check "unreadable message names the file" 1 "$(grep -c 'bad.dat' err.txt)"

"$cli" design "$data/d12_case.dat" -o /no/such/dir/r.txt 2> err.txt
check "unwritable report exit" 1 $?

"$cli" cd-table -o table.txt
check "cd-table exit" 0 $?
check "cd-table lines" 7 "$(wc -l < table.txt)"
check "cd-table heading" "CL/Re	200000	733333	1.26667e+06	" "$(head -1 table.txt | cut -f1-4)	"

"$cli" > /dev/null 2>&1;                 check "no command" 2 $?
"$cli" frobnicate > /dev/null 2>&1;      check "unknown command" 2 $?
"$cli" design -x > /dev/null 2>&1;       check "unknown option" 2 $?
"$cli" design -o > /dev/null 2>&1;       check "missing value" 2 $?
"$cli" cd-table > /dev/null 2>&1;        check "cd-table without -o" 2 $?
"$cli" design a.dat b.dat > /dev/null 2>&1; check "two cases" 2 $?
"$cli" --help | grep -q "tirrovel-cli design";  check "help" 0 $?

cd /
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
