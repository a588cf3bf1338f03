#!/usr/bin/env bash
# Plays a test-case script with marivane-dialogue and compares its output with the transcript
# beside it (same name, .transcript). In the transcript, "select: N" lines give the choices
# (1-based, in order), "set: $name=VALUE" lines the variables set before the start, and an
# "error: ..." line what stderr must say. The exit status must be 1 with an error line, 0 when
# the transcript ends with "stop", else 3 (the selections ran out).
set -uo pipefail
tool=$1
script=$2
transcript=${script%.dlg}.transcript

selects=$(grep '^select: ' "$transcript" | sed 's/^select: //' | paste -sd, -)
expected=$(grep -v -e '^select: ' -e '^set: ' -e '^error: ' "$transcript")
expected_error=$(grep '^error: ' "$transcript" || true)
args=(run "$script")
[ -n "$selects" ] && args+=(--select "$selects")
while IFS= read -r setting; do
  args+=(--set "$setting")
done < <(grep '^set: ' "$transcript" | sed 's/^set: //')

if [ -n "$expected_error" ]; then
  expected_status=1
elif [ "$(tail -n 1 "$transcript")" = "stop" ]; then
  expected_status=0
else
  expected_status=3
fi

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
actual=$("$tool" "${args[@]}" 2>"$errors")
status=$?

failed=0
if [ "$actual" != "$expected" ]; then
  echo "output differs from $transcript:"
  diff <(echo "$expected") <(echo "$actual")
  failed=1
fi
if [ "$(cat "$errors")" != "$expected_error" ]; then
  echo "stderr: expected '$expected_error', got '$(cat "$errors")'"
  failed=1
fi
if [ "$status" -ne "$expected_status" ]; then
  echo "exit status: expected $expected_status, got $status"
  failed=1
fi
exit $failed
