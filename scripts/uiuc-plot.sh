#!/bin/sh
# Draws the analysis of the APC Thin Electric 10x5 at 6005 rpm against its
# wind-tunnel measurements (tests/data/uiuc) into doc/uiuc-apce-10x5.png:
# XFOIL's polars at transition amplification 9 (the default) and 7.
#   scripts/uiuc-plot.sh [BUILD]
set -e
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 9 7; do
  mkdir "$work/n$n"
  "$build/bin/uiuc_compare" "$root/tests/data" --ncrit $n --csv "$work/n$n"
done
run=apce_10x5_kt0823_6005.csv
gnuplot <<GNUPLOT
set terminal pngcairo size 900,560 font ",11"
set output '$root/doc/uiuc-apce-10x5.png'
set datafile separator ','
set key autotitle columnhead
set multiplot layout 1,2 title 'APC Thin Electric 10x5 at 6005 rpm: UIUC wind tunnel and the analysis (NACA 4412, XFOIL polars)'
set xlabel 'J'
set grid
set key top right
set ylabel 'CT, CP'
plot '$work/n9/$run' using 2:3 with points pt 7 lc rgb '#1f4e9c' title 'CT measured', \
     '' using 2:6 with lines lw 2 lc rgb '#1f4e9c' title 'CT, Ncrit 9', \
     '$work/n7/$run' using 2:6 with lines lw 2 dt 2 lc rgb '#1f4e9c' title 'CT, Ncrit 7', \
     '$work/n9/$run' using 2:4 with points pt 5 lc rgb '#b03a2e' title 'CP measured', \
     '' using 2:7 with lines lw 2 lc rgb '#b03a2e' title 'CP, Ncrit 9', \
     '$work/n7/$run' using 2:7 with lines lw 2 dt 2 lc rgb '#b03a2e' title 'CP, Ncrit 7'
set ylabel 'eta'
set key bottom right
plot '$work/n9/$run' using 2:5 with points pt 7 lc rgb '#2e7d32' title 'eta measured', \
     '' using 2:8 with lines lw 2 lc rgb '#2e7d32' title 'eta, Ncrit 9', \
     '$work/n7/$run' using 2:8 with lines lw 2 dt 2 lc rgb '#2e7d32' title 'eta, Ncrit 7'
unset multiplot
GNUPLOT
