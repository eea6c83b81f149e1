#!/usr/bin/env bash
# The web build's checks: builds it (tools/web/build.sh), then
#  - the wasm `chipfall run` under node gives byte-identical dumps to the native
#    program's (NATIVE_BUILD/chipfall) on a few levels and seeds;
#  - headless Chromium plays the page: level list, level 1, a mouse swap and a touch
#    swap that each score and cost one move, and a screenshot (build/web/browser-test.png).
# The browser driver, puppeteer-core, is pinned and kept in the user's cache folder.
#   tools/web/test.sh [NATIVE_BUILD]   (default build/rel)
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/web/common.sh
native=${1:-build/rel}
web=build/web
[ -x "$native/chipfall" ] || { echo "no native program at $native/chipfall (build it first)" >&2; exit 1; }

tools/web/build.sh "$web"

driver=${XDG_CACHE_HOME:-$HOME/.cache}/chipfall/web-driver-puppeteer-core-$PUPPETEER_VERSION
if [ ! -f "$driver/done" ]; then
  lock_beside "$driver"
  if [ ! -f "$driver/done" ]; then
    echo "== puppeteer-core $PUPPETEER_VERSION into $driver"
    rm -rf "$driver"
    mkdir -p "$driver"
    npm install --prefix "$driver" --no-audit --no-fund --no-save --loglevel=error "puppeteer-core@$PUPPETEER_VERSION" >/dev/null
    touch "$driver/done"
  fi
fi

echo "== wasm and native dumps"
for play in "01-first-steps 1 2,2,Top@90" "03-jelly-garden 7 3,3,Right@100" "05-stone-wall 2 1,4,Top@120" \
  "09-clockwork 5 4,2,Left@90" "10-grand-board 3 5,5,Bottom@100"; do
  read -r level seed swap <<<"$play"
  args=(run "content/levels/$level.json" --seed "$seed" --swap "$swap" --until-quiet)
  "$native/chipfall" "${args[@]}" >"$web/native.json"
  node "$web/chipfall_node.js" "${args[@]}" >"$web/wasm.json"
  if ! cmp -s "$web/native.json" "$web/wasm.json"; then
    echo "the wasm run differs from the native one: chipfall ${args[*]}" >&2
    diff <(tr ',' '\n' <"$web/native.json") <(tr ',' '\n' <"$web/wasm.json") | head -20 >&2
    exit 1
  fi
  echo "same: chipfall ${args[*]}"
done

echo "== headless Chromium"
NODE_PATH="$driver/node_modules" node tools/web/browser-test.mjs "$web" "$web/browser-test.png"
