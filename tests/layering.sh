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
check core platform engine draw backend $game
check platform engine draw backend $game
check engine draw backend $game
# The draw list sits between the engine and the backends: it knows no drawing library.
check draw backend $game
check backend $game
check backend/mix backend/sdl backend/desktop
# The text rasteriser serves every renderer alike: it knows none of them, nor any drawing library.
check backend/text backend/sdl backend/web backend/headless backend/mix backend/desktop
check backend/headless backend/mix backend/desktop
for g in framework data battle progression shop front; do check "$g" draw backend app; done
if grep -rn -E '#include [<"](SDL|SDL_ttf)' "$src/draw" 2>/dev/null; then echo "draw must not include SDL"; fail=1; fi
if grep -rn -E '#include [<"](SDL|SDL_ttf|ft2build|freetype)' "$src/backend/text" 2>/dev/null; then
  echo "the text rasteriser must not include SDL or FreeType"; fail=1
fi
# The browser build has no SDL: its backend draws, plays and stores through the page.
if grep -rn -E '#include [<"](SDL|SDL_ttf|SDL_mixer)' "$src/backend/web" "$src/app/web" 2>/dev/null; then
  echo "the browser build must not include SDL"; fail=1
fi
[ $fail = 0 ] && echo "1 passed, 0 failed"
exit $fail
