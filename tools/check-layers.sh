#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own. The layers,
# bottom up: engine, script, objects, then api/engine and game (flow and
# actors) side by side, then api/game; the program (game/main.cpp) and the
# tests sit on top.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

grep -rHE '^\s*#\s*include "' engine script objects api game/flow game/actors \
    --include='*.h' --include='*.cpp' |
awk '
BEGIN {
  allowed["engine"] = "engine"
  allowed["script"] = "engine script"
  allowed["objects"] = "engine script objects"
  allowed["api/engine"] = "engine script objects api/engine"
  allowed["game/flow"] = "engine script objects game/flow game/actors"
  allowed["game/actors"] = "engine script objects game/flow game/actors"
  allowed["api/game"] = "engine script objects api/engine game/flow game/actors api/game"
  split("api/engine api/game game/flow game/actors engine script objects", layers, " ")
}
function layerOf(path,   i) {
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
