#!/usr/bin/env bash
# Builds and starts vellmap from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build/bin
exec ./vellmap "$@"
