#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own. The layers,
# bottom up: engine, script, objects; then api/engine beside the game, whose
# own three layers are game/world (the state the whole game shares and the
# services actors ask of the running level), game/actors (heroes, blocks,
# enemies, bosses, shots) and game/flow (levels, menus, map loading, the
# factories); then api/game; the program (program/) on top. A test file
# (tests/<layer>/...) stands in the layer it tests, and so does a header of
# such a test folder it includes. A source under game/ outside its three
# layers is refused too.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

grep -rHE '^\s*#\s*include "' engine script objects api game program tests \
    --include='*.h' --include='*.cpp' |
awk '
BEGIN {
  base = "engine script objects"
  allowed["engine"] = "engine"
  allowed["script"] = "engine script"
  allowed["objects"] = base
  allowed["api/engine"] = base " api/engine"
  allowed["game/world"] = base " game/world"
  allowed["game/actors"] = base " game/world game/actors"
  allowed["game/flow"] = base " game/world game/actors game/flow"
  allowed["api/game"] = base " api/engine game/world game/actors game/flow api/game"
  allowed["program"] = allowed["api/game"] " program"
  split("engine script objects api/engine game/world game/actors game/flow api/game program", layers, " ")
}
function layerOf(path,   i) {
  sub(/^tests\//, "", path)
  for (i in layers)
    if (index(path, layers[i] "/") == 1)
      return layers[i]
  return ""
}
{
  file = substr($0, 1, index($0, ":") - 1)
  match($0, /#[ \t]*include "[^"]+"/)
  target = substr($0, RSTART, RLENGTH)
  sub(/^#[ \t]*include "/, "", target)
  sub(/"$/, "", target)
  from = layerOf(file)
  if (from == "") {
    if (index(file, "game/") == 1 && !(file in outside)) {
      print file " lies in game/ outside its layers (world, actors, flow)"
      outside[file] = 1
      bad = 1
    }
    next
  }
  to = layerOf(target)
  if (to == "")
    next
  n = split(allowed[from], ok, " ")
  permitted = 0
  for (i = 1; i <= n; i++)
    if (ok[i] == to)
      permitted = 1
  if (!permitted) {
    print file " includes " target ", above its layer"
    bad = 1
  }
}
END { exit bad }
'
