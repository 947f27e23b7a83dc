#!/bin/sh
# Formats every C++ file of the tree in place with the style in .clang-format. Run from
# anywhere; commit the result on its own, so that the history keeps code and layout apart.
#   scripts/format.sh           format the whole tree
#   scripts/format.sh --check   list the files whose layout differs, change nothing
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null 2>&1 || { echo "format.sh: clang-format is missing (apt-get install clang-format)" >&2; exit 2; }
if [ "${1:-}" = "--check" ]; then
    status=0
    for f in $(git ls-files '*.cpp' '*.h'); do
        if ! clang-format "$f" | cmp -s - "$f"; then
            echo "$f"
            status=1
        fi
    done
    exit $status
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
