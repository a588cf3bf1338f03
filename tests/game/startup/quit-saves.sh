#!/bin/sh
# A new player's first launch ended by SIGTERM (as a logout or shutdown does) leaves a
# save, and the next launch reads it without setting anything aside.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/data" "$dir/cache" "$dir/cloud"
set -- "$game" --headless --data-dir "$dir/data" --cache-dir "$dir/cache" --cloud-dir "$dir/cloud"

"$@" &
pid=$!
# The story variables are written once the core object is up, well after the signals are handled.
i=0
until [ -s "$dir/data/Data/vars.dat" ]; do
  i=$((i + 1))
  [ $i -le 300 ] || { kill -KILL $pid; echo "the game did not start"; exit 1; }
  sleep 0.1
done
kill -TERM $pid
wait $pid
test -s "$dir/data/Data/savegame.dat" || { echo "no save after SIGTERM"; exit 1; }

"$@" --frames 60
test -s "$dir/data/Data/savegame.dat"
if ls "$dir/data/Data" | grep -q '\.bad'; then echo "the save did not load"; exit 1; fi
