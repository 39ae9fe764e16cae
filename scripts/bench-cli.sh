#!/usr/bin/env bash
# Times tirrovel-cli design of the default case end to end.
set -eu
cli=$1
runs=200
start=$(date +%s%N)
for _ in $(seq $runs); do "$cli" design > /dev/null; done
end=$(date +%s%N)
echo "tirrovel-cli design, default case, end to end: $(( (end - start) / runs / 1000 )) us per run ($runs runs)"
