#!/bin/bash
# Makes the Wine prefix $1 once, with no Mono or Gecko, which nothing here
# needs; an existing one is left as it is.
set -euo pipefail
export WINEPREFIX=$1 WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -u >/dev/null 2>&1
    wineserver -w
fi
