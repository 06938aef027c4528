#!/usr/bin/env bash
# The portable build's rules in the sources: threads only through platform/Threads.h, paths
# only through the file layer (no std::filesystem), no exceptions thrown or caught.
set -u
root="$1"
fail=0
check() { # what, pattern, then the files allowed to match
  local what="$1" pattern="$2"; shift 2
  local hits
  hits=$(grep -rnE "$pattern" "$root/src" "$root/tools" "$root/tests" "$root/bench" --include='*.cpp' --include='*.h' 2>/dev/null)
  for allowed in "$@"; do hits=$(printf '%s\n' "$hits" | grep -v "^$root/$allowed:"); done
  hits=$(printf '%s\n' "$hits" | sed '/^$/d')
  if [ -n "$hits" ]; then echo "$what:"; echo "$hits"; fail=1; fi
}
check "threads outside platform/Threads.h" \
  '#include <(thread|mutex|shared_mutex|condition_variable|future|semaphore|latch|barrier)>|std::(thread|jthread|mutex|recursive_mutex|condition_variable|async|this_thread)\b' \
  src/platform/Threads.h
check "std::filesystem (paths go through platform/Paths.h)" '#include <filesystem>|std::filesystem::|= std::filesystem;'
check "exceptions (errors are values)" '^\s*(try\s*\{|throw\b|\}\s*catch\s*\()|[;{]\s*throw\s' src/core/AllocationCounter.cpp
[ $fail = 0 ] && echo "1 passed, 0 failed"
exit $fail
