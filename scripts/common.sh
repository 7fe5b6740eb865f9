# shellcheck shell=bash
# Sourced by the other scripts. Moves to the top of the project.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# Runs a command, and shows its output only if it fails.
quietly() {
  local output
  output=$("$@" 2>&1) || {
    printf '%s\n' "$output" >&2
    return 1
  }
}

# Installs those of the given Debian packages that are missing.
need() {
  local package missing=()
  for package in "$@"; do
    if [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) != installed* ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} > 0)) || return 0
  echo "Installing ${missing[*]}" >&2
  # A source that we do not need may be unreachable. If one that we need is, the install says so.
  quietly as_root apt-get update || true
  quietly as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install --yes --no-install-recommends "${missing[@]}"
}

need_build_tools() {
  need g++ cmake ninja-build zlib1g-dev libexpat1-dev
}

need_test_tools() {
  need_build_tools
  need libgtest-dev libgmock-dev libbenchmark-dev locales
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  echo "Building into build/$preset" >&2
  quietly cmake --preset "$preset"
  quietly cmake --build "build/$preset" ${1:+--target "$@"}
}

run_tests() {
  ctest --test-dir "build/$1" --parallel "$(nproc)" --output-on-failure --no-tests=error
}

fail() {
  echo "$0: $*" >&2
  exit 1
}
