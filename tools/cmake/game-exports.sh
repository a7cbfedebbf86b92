#!/bin/sh
# Writes the version script of libgame: game-exports.sh NM OUT "OBJECT;..." "PEER;...".
#
# Nothing outside the game calls into it: its component types register themselves when it loads.
# Exporting its ~14,000 symbols made the dynamic loader look each one up at every start, so only
# two kinds stay exported:
#  - a symbol some other image of the process also has (the platform libraries, libstdc++, the
#    static libraries the programs link beside the game): an inline function, a template
#    instantiation or a type's RTTI that must stay one object program-wide;
#  - any vague-linkage object with state (inline variables, statics of inline functions and their
#    guards), even when no other image has it today, so there can never be two copies of one.
# Everything else is the game's own and binds inside it.
set -eu
nm=$1 out=$2 objects=$3 peers=$4
tmp="$out.tmp"

# Every name the peers define or reference ("name@@VERSION" compares by its plain name).
: > "$tmp.peers"
oldifs=$IFS
IFS=';'
for peer in $peers; do
  [ -f "$peer" ] || continue
  case "$peer" in
    *.so|*.so.*) "$nm" -D "$peer" ;;
    *) "$nm" "$peer" ;;
  esac
done 2>/dev/null | awk '{ n = $NF; sub(/@.*/, "", n); print n }' >> "$tmp.peers"
# shellcheck disable=SC2086
set -- $objects
IFS=$oldifs
"$nm" "$@" > "$tmp.game"

awk '
  FNR == NR { peer[$0] = 1; next }
  # Global and weak definitions only ("ADDRESS TYPE NAME"); u, v, w are the unique and weak kinds.
  NF == 3 && $2 ~ /^[A-TVWX-Zuvw]$/ {
    name = $3
    keep = (name in peer) || $2 == "u" || ($2 ~ /^[Vv]$/ && name !~ /^_ZT[ISVTC]/)
    if (keep && !(name in kept)) { kept[name] = 1; print "    " name ";" }
  }
' "$tmp.peers" "$tmp.game" | sort > "$tmp.kept"

{
  echo "/* Made by tools/cmake/game-exports.sh; see there. */"
  echo "{"
  echo "  global:"
  cat "$tmp.kept"
  echo "  local:"
  echo "    *;"
  echo "};"
} > "$tmp"
mv "$tmp" "$out"
rm -f "$tmp.peers" "$tmp.game" "$tmp.kept"
