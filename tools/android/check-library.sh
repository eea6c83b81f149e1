#!/usr/bin/env bash
# Checks a build of libmain.so as an Android device needs it: every loaded segment aligned
# for 16 KB pages (Android 15 devices may use them) and JNI_OnLoad exported, with the other
# symbols named after the file (SDL_main, the entry SDL's activity calls).
set -euo pipefail
lib=${1:?usage: tools/android/check-library.sh LIBRARY [SYMBOL...]}
shift
status=0
loads=0
for align in $(readelf -lW "$lib" | awk '$1 == "LOAD" {print $NF}'); do
  loads=$((loads + 1))
  if [ $((align)) -lt 16384 ]; then
    echo "$lib: a segment aligned to $align bytes, not 16 KB" >&2
    status=1
  fi
done
if [ $loads -eq 0 ]; then
  echo "$lib: no loadable segment (not a shared library?)" >&2
  status=1
fi
for symbol in JNI_OnLoad "$@"; do
  if ! readelf -W --dyn-syms "$lib" | awk -v s="$symbol" '$4 == "FUNC" && $5 == "GLOBAL" && $7 != "UND" && $8 == s {found=1} END {exit !found}'; then
    echo "$lib: $symbol is not exported" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "$lib: 16 KB pages, exports JNI_OnLoad${*:+ $*}"
exit $status
