#!/usr/bin/env bash
# The CPU time of a clean build of one of scripts/test's two trees, without ccache, so
# that a change to the build can be judged on a machine that others keep busy (wall time
# there says little). Usage: bench/tiempo_compilacion.sh <ordinary|sanitized> <build folder>
# [jobs] [source folder]. The folder is emptied first. Prints the wall, user and system
# seconds, the projection for two cores ((user + sys) / 2), and the slowest steps from
# Ninja's log.
set -euo pipefail
arbol=${1:?ordinary or sanitized}
carpeta=${2:?build folder}
trabajos=${3:-3}
fuentes=${4:-$(cd "$(dirname "$0")/.." && pwd)}
case "$arbol" in
  ordinary)
    opciones=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
              -DTARVELO_CORE_ONLY=OFF -DTARVELO_SANITIZE=OFF -DTARVELO_BENCH=ON -DTARVELO_GENERATORS=ON) ;;
  sanitized)
    opciones=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTARVELO_CORE_ONLY=OFF -DTARVELO_SANITIZE=ON
              -DTARVELO_BENCH=OFF -DTARVELO_GENERATORS=OFF) ;;
  *) echo "the tree is ordinary or sanitized" >&2; exit 2 ;;
esac
rm -rf "$carpeta"
export CCACHE_DISABLE=1
cmake -S "$fuentes" -B "$carpeta" -G Ninja "${opciones[@]}" >/dev/null
medida=$(mktemp)
/usr/bin/time -f "%e %U %S" -o "$medida" cmake --build "$carpeta" -j "$trabajos" >"$carpeta/build.log" 2>&1
read -r pared usuario sistema <"$medida"
rm -f "$medida"
awk -v a="$arbol" -v p="$pared" -v u="$usuario" -v s="$sistema" \
  'BEGIN { printf "%s: wall %s s, user %s s, sys %s s, CPU %.0f s, two cores ~%.0f s\n", a, p, u, s, u + s, (u + s) / 2 }'
# Ninja's log: start and end in ms, then the output; the slowest twenty.
awk -F'\t' 'NR > 1 { printf "%8.1f s  %s\n", ($2 - $1) / 1000, $4 }' "$carpeta/.ninja_log" | sort -rn | head -20
