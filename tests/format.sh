#!/bin/sh
# The tree keeps the house style of .clang-format.
cd "$1" || exit 2
files=$(find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print)
clang-format --dry-run --Werror $files && echo "$(echo "$files" | wc -l) files in the house style"
