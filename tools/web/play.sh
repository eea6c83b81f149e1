#!/usr/bin/env bash
# Builds the web version and opens it: serves build/web on http://127.0.0.1:8080 and
# opens the page in a browser when there is one (Ctrl-C stops the server).
#   tools/web/play.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/install.sh
tools/web/build.sh build/web
port=${1:-8080}
url="http://127.0.0.1:$port/chipfall.html"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xdg-open >/dev/null; then
  (sleep 1 && xdg-open "$url" >/dev/null 2>&1) &
fi
exec node tools/web/serve.mjs build/web "$port"
