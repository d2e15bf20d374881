# Sourced by the install scripts: "find what is missing, then install it".
#   install_missing PACKAGE...   installs those of the Debian packages that are
#                                not installed yet; does nothing when all are.
# Needs root, or sudo; without either it names what is missing and fails.

package_installed() {  # PACKAGE
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

as_root() {  # COMMAND...
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else echo "run this as root to: $*" >&2; return 1
  fi
}

install_missing() {  # PACKAGE...
  local missing=() p
  for p in "$@"; do package_installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]} (run this script as root to install them)" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The major version of the installed clang, for the packages Debian names by
# it (its runtime libraries); empty when there is no clang.
clang_major() {
  command -v clang >/dev/null 2>&1 || return 0
  clang -dumpversion | cut -d. -f1
}
