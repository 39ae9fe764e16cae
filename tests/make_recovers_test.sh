#!/usr/bin/env bash
# A configure that failed leaves a build folder with a CMake cache and no
# generated Makefile; the next plain "make build" must configure again and
# build. Uses a build folder of its own (core only, the command line tool
# only, to stay quick).
set -u
src=$(realpath "$1")
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\nFLTK_DIR:PATH=/nonexistent\n' "$src" > "$build/CMakeCache.txt"
mkdir -p "$build/CMakeFiles"
cd "$src"
make build BUILD="$build" CMAKE_ARGS=-DTIRROVEL_CORE_ONLY=ON JOBS=2 TARGET=tirrovel-cli > "$build/make.log" 2>&1
status=$?
if [ $status -ne 0 ] || [ ! -x "$build/bin/tirrovel-cli" ]; then
  tail -20 "$build/make.log"
  echo "FAIL: make build did not recover (status $status)"
  exit 1
fi
"$build/bin/tirrovel-cli" --version > /dev/null || { echo "FAIL: the rebuilt tool does not run"; exit 1; }
echo "make build recovered"
