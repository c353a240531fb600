#!/bin/bash
# Remakes sample/alpha.ppm with the project's own generator.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target make_sample_mask >/dev/null
build/make_sample_mask sample/alpha.ppm
