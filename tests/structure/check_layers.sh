#!/usr/bin/env bash
# Reads the include lines of the source tree and fails when one points the wrong way:
# a library including a library it may not stand on, a mapcore folder including a higher
# folder, anything outside the engine reaching into its internal headers, or a core
# library including a Qt header. Usage: check_layers.sh [SOURCE_ROOT]
set -uo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root/src" || exit 2

# What each library may include besides itself.
declare -A allowed=(
  [appbase]=""
  [tilelib]="appbase"
  [tavric]=""
  [mapcore]="appbase tilelib tavric"
  [tilesetdoc]="appbase tilelib"
  [helpcore]="appbase"
  [cli]="appbase tilelib tavric mapcore tilesetdoc"
  [qtshared]="appbase tilelib mapcore helpcore"
  [vellmap]="appbase tilelib tavric mapcore helpcore qtshared"
  [tiles]="appbase tilelib tilesetdoc helpcore qtshared"
)
core="appbase tilelib tavric mapcore tilesetdoc helpcore cli"
# mapcore's folders from the bottom up; a folder may include its own and lower ones.
mapcore_layers=(util model view document render tools maplets output app api ide)

failures=0
fail() { echo "$1"; failures=$((failures + 1)); }

rank=-1
rank_of() {  # sets rank
  local i
  rank=-1
  for i in "${!mapcore_layers[@]}"; do
    [ "${mapcore_layers[$i]}" = "$1" ] && { rank=$i; return; }
  done
}

while IFS= read -r -d '' file; do
  lib="${file%%/*}"
  [ -n "${allowed[$lib]+set}" ] || { fail "$file: library '$lib' has no entry in the layer table"; continue; }
  while IFS= read -r line; do
    target="" qt=""
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]] && target="${BASH_REMATCH[1]}"
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z0-9]*)\> ]] && qt="${BASH_REMATCH[1]}"
    if [ -n "$qt" ] && [[ " $core " == *" $lib "* ]]; then
      fail "$file: a core library includes the Qt header <$qt>"
    fi
    [ -n "$target" ] || continue
    [[ "$target" == */* ]] || continue  # a header beside the file
    to="${target%%/*}"
    if [ "$to" = tavric ] && [[ "$target" == tavric/internal/* ]] && [ "$lib" != tavric ]; then
      fail "$file: includes the engine's internal header $target"
    fi
    if [ "$to" != "$lib" ]; then
      [[ " ${allowed[$lib]} " == *" $to "* ]] || fail "$file: $lib may not include $target"
      continue
    fi
    if [ "$lib" = mapcore ]; then
      from_folder="${file#*/}"; from_folder="${from_folder%%/*}"
      to_folder="${target#*/}"; to_folder="${to_folder%%/*}"
      rank_of "$from_folder"; from_rank=$rank
      rank_of "$to_folder"; to_rank=$rank
      if [ "$from_rank" -lt 0 ]; then fail "$file: mapcore folder '$from_folder' has no place in the layers"
      elif [ "$to_rank" -lt 0 ]; then fail "$file: includes $target from a folder with no place in the layers"
      elif [ "$to_rank" -gt "$from_rank" ]; then fail "$file: $from_folder includes $target from a higher layer"
      fi
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -print0 | sed -z 's|^\./||')

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) break the layers"
  exit 1
fi
echo "layers: every include points downward"
