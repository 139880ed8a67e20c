#!/bin/sh
# Builds and runs the ghost reader fuzzer with clang's libFuzzer, ASan and UBSan:
#   fuzz/ghost/build.sh [seconds]     (default 30; the corpus is kept in build-fuzz/ghost-corpus)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build-fuzz"
mkdir -p "$out/ghost-corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$root" \
    "$root/fuzz/ghost/GhostReaderFuzzer.cpp" "$root"/game/ghosts/format/*.cpp \
    "$root/runtime/platform/Gzip.cpp" "$root"/runtime/core/Log*.cpp \
    -lz -o "$out/ghost-reader-fuzzer"
"$out/ghost-reader-fuzzer" -max_total_time="${1:-30}" -max_len=65536 -rss_limit_mb=1024 "$out/ghost-corpus"
