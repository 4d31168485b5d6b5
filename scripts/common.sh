# Sourced by the scripts in this folder: a failure always ends with one line saying what failed.
script_name=$(basename "$0")

fail() {
  echo "$script_name: $*" >&2
  exit 1
}

# Any command that fails without a word of its own still leaves a line behind.
trap 'rc=$?; echo "$script_name: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
set -o errtrace
