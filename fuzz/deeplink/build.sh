#!/bin/sh
# Builds and runs the deep-link query fuzzer with clang's libFuzzer, ASan and UBSan:
#   fuzz/deeplink/build.sh [seconds]     (default 30; the corpus is kept in build-fuzz/deeplink-corpus)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build-fuzz"
mkdir -p "$out/deeplink-corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$root" \
    "$root/fuzz/deeplink/DeepLinkQueryFuzzer.cpp" "$root/game/startup/DeepLinkQuery.cpp" \
    -o "$out/deeplink-query-fuzzer"
"$out/deeplink-query-fuzzer" -max_total_time="${1:-30}" -max_len=4096 "$out/deeplink-corpus"
