#!/bin/bash
# Builds the program for the browser and serves it on this machine only;
# open the address it prints. Ctrl-C stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh
source tools/package_needs.sh
require_packages "${web_build_needs[@]}" "${web_serve_needs[@]}"
bash tools/build_web.sh
port="${PORT:-8000}"
echo "Open http://127.0.0.1:$port/ in your browser."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
