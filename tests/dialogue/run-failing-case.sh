#!/usr/bin/env bash
# A script that must not compile. Its first line says what the error must be:
#   // expect: DLG010 at 7
# The tool must exit 1 and report that code at that line.
set -uo pipefail
tool=$1
script=$2
read -r _ _ code _ line < "$script"
errors=$("$tool" run "$script" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ]; then
  echo "exit status: expected 1, got $status"
  exit 1
fi
if ! grep -q -- ":$line: $code " <<<"$errors"; then
  echo "expected $code at line $line, got:"
  echo "$errors"
  exit 1
fi
