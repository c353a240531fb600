#!/bin/bash
# Checks the committed sources' style: every shell script clean under
# ShellCheck at warning level (its settings in .shellcheckrc), every C++ file
# laid out as clang-format lays it out (.clang-format; clang-format 14, as on
# Debian 12, made the layout). Names what differs, and exits 1 then.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh
source tools/package_needs.sh
require_packages "${style_check_needs[@]}"

# The shell scripts: *.sh, and those without an extension by their first line.
scripts=()
sources=()
while IFS= read -r -d '' file; do
    case ${file##*/} in
    *.sh) scripts+=("$file") ;;
    *.cpp | *.h) sources+=("$file") ;;
    *.*) ;;
    *) head -n1 "$file" | grep -qE '^#!.*[/ ](ba)?sh$' && scripts+=("$file") ;;
    esac
done < <(git ls-files -z)

status=0
shellcheck -S warning -- "${scripts[@]}" || status=1
# And every expansion quoted, where word splitting is not meant (a path may
# have spaces in it): SC2086 and SC2046 are notes, below warning level.
shellcheck -S info -i SC2086,SC2046 -- "${scripts[@]}" || status=1
echo "shellcheck -S warning, and -i SC2086,SC2046: ${#scripts[@]} scripts"
clang-format --dry-run -Werror -- "${sources[@]}" || status=1
echo "$(clang-format --version | head -1) --dry-run -Werror: ${#sources[@]} C++ files"
exit $status
