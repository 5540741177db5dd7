#!/usr/bin/env bash
# The online options that name no world, mode, server or port are refused before a run
# starts, with the reason and a non-zero exit.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
# arguments | a part of the reason
cases=(
  "play --mode online --world 4|--world"
  "play --mode duel|--mode"
  "play --mode online --rooms nohost|--rooms: expected HOST:PORT"
  "play --mode online --rooms host:70000|--rooms: expected HOST:PORT"
  "rooms-server --port 0|--port"
  "rooms-server --bind nohost|cannot open UDP port 5055 on nohost"
  "rooms-server --per-address 0|--per-address"
)
for c in "${cases[@]}"; do
  args=${c%%|*} reason=${c#*|}
  # shellcheck disable=SC2086
  extra=(); [[ $args == play* ]] && extra=(--frames 1 --data-dir "$data/run")
  if out=$(timeout 20 "$bin" $args "${extra[@]}" 2>&1); then fail "$args was accepted"; fi
  grep -qF -- "$reason" <<<"$out" || fail "$args: no reason \"$reason\""
done
echo "online refusals: ok"
