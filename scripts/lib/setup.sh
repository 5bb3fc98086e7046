# Shared by scripts/run and scripts/test: installs what the build needs on Debian 12.

# The packages every build needs; callers may add their own.
KESTRAVA_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev
                   libfontconfig-dev fonts-dejavu-core fonts-liberation2)

# What the Windows cross build and its tests under Wine need (scripts/test, scripts/package-windows).
KESTRAVA_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64 wine64 googletest)

# ensure_packages PKG...: installs the ones that are missing with apt-get (sudo when not root).
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

build_jobs() { nproc 2>/dev/null || echo 2; }
