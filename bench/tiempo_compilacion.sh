#!/usr/bin/env bash
# The CPU time of a clean build of one of scripts/test's two trees, without ccache, so
# that a change to the build can be judged on a machine that others keep busy (wall time
# there says little). Usage: bench/tiempo_compilacion.sh <ordinary|sanitized> <build folder>
# [jobs] [source folder] [-- more CMake options]. The folder is emptied first. Prints the
# wall, user and system seconds, the projection for two cores ((user + sys) / 2), the CPU
# seconds of compiling and of linking, and the steps that took the most CPU (each compile
# and link runs under a launcher that logs its own user and system time: a step's wall
# time in Ninja's log grows with the load, its CPU time much less).
set -euo pipefail
arbol=${1:?ordinary or sanitized}
carpeta=${2:?build folder}
trabajos=${3:-3}
fuentes=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 4 ] && [ "$4" != -- ]; then fuentes=$4; fi
mas=()
for ((i = 1; i <= $#; i++)); do
  if [ "${!i}" = -- ]; then mas=("${@:i+1}"); break; fi
done
source "$(dirname "$0")/../scripts/arboles"
case "$arbol" in
  ordinary) opciones=("${opciones_ordinario[@]}") ;;
  sanitized) opciones=("${opciones_sanitizado[@]}") ;;
  *) echo "the tree is ordinary or sanitized" >&2; exit 2 ;;
esac
rm -rf "$carpeta"
mkdir -p "$carpeta"
carpeta=$(cd "$carpeta" && pwd)
export CCACHE_DISABLE=1
# The launcher: one line per step, "<user> <system> <output>".
export TARVELO_CPU_PASOS="$carpeta/cpu-pasos.log"
lanzador="$carpeta/cpu-paso.sh"
cat >"$lanzador" <<'FIN'
#!/usr/bin/env bash
salida=?
for ((i = 1; i < $#; i++)); do
  j=$((i + 1))
  if [ "${!i}" = -o ]; then salida=${!j}; fi
done
exec /usr/bin/time -a -o "$TARVELO_CPU_PASOS" -f "%U %S $salida" "$@"
FIN
chmod +x "$lanzador"
cmake -S "$fuentes" -B "$carpeta" -G Ninja "${opciones[@]}" -DCMAKE_CXX_COMPILER_LAUNCHER="$lanzador" \
  -DCMAKE_CXX_LINKER_LAUNCHER="$lanzador" "${mas[@]}" >/dev/null
medida=$(mktemp)
/usr/bin/time -f "%e %U %S" -o "$medida" cmake --build "$carpeta" -j "$trabajos" >"$carpeta/build.log" 2>&1
read -r pared usuario sistema <"$medida"
rm -f "$medida"
awk -v a="$arbol" -v p="$pared" -v u="$usuario" -v s="$sistema" \
  'BEGIN { printf "%s: wall %s s, user %s s, sys %s s, CPU %.0f s, two cores ~%.0f s\n", a, p, u, s, u + s, (u + s) / 2 }'
# An object file is a compile; anything else the launcher ran is a link.
awk '{ c = $1 + $2; if ($3 ~ /\.o$/) comp += c; else enl += c }
     END { printf "compiling %.0f s of CPU, linking %.0f s\n", comp, enl }' "$TARVELO_CPU_PASOS"
awk '{ printf "%8.1f s  %s\n", $1 + $2, $3 }' "$TARVELO_CPU_PASOS" | sort -rn | head -30
