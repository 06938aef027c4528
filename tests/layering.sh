#!/usr/bin/env bash
# Each layer includes only the layers below it.
set -u
src="$1"
fail=0
check() { # folder, then the folders it must not include
  local dir="$1"; shift
  for bad in "$@"; do
    hits=$(grep -rn -E "#include \"$bad/" "$src/$dir" 2>/dev/null)
    if [ -n "$hits" ]; then echo "$dir must not include $bad/:"; echo "$hits"; fail=1; fi
  done
}
game="framework data battle progression shop front app"
check core platform engine backend $game
check platform engine backend $game
check engine backend $game
check backend $game
check backend/mix backend/sdl backend/desktop
check backend/headless backend/mix backend/desktop
for g in framework data battle progression shop front; do check "$g" backend app; done
[ $fail = 0 ] && echo "1 passed, 0 failed"
exit $fail
