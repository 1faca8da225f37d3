# Sourced by test.sh, demo.sh and bench.sh: installs the Debian packages the build needs.
# Usage: kalendo_need_packages pkg...
kalendo_need_packages() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

KALENDO_BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    libbenchmark-dev qt6-tools-dev qt6-tools-dev-tools libqt6uitools6 fonts-dejavu-core ccache)
# Qt SQL's SQLite driver: the delegate's tests and examples/records.
KALENDO_BUILD_PACKAGES+=(libqt6sql6-sqlite)
# The demo under a real window manager (tests/wm).
KALENDO_BUILD_PACKAGES+=(xvfb xauth openbox xdotool x11-utils imagemagick xclip)
# What a screen reader meets (tests/atspi): Xvfb, a D-Bus session, the accessibility bus, pyatspi.
KALENDO_BUILD_PACKAGES+=(dbus-x11 at-spi2-core python3-pyatspi)
# Qt Designer's CMake package needs Qt6OpenGLWidgets, which Debian ships apart: without it the plugin and
# its tests are left out silently.
KALENDO_BUILD_PACKAGES+=(libqt6opengl6-dev)
# lupdate and lrelease for the catalogs in translations/
KALENDO_BUILD_PACKAGES+=(qt6-l10n-tools)
# Wayland: Qt's plugin, and a compositor for tests/wayland (headless, and on X11 inside Xvfb).
KALENDO_BUILD_PACKAGES+=(qt6-wayland weston)
# The QML module Kalendo (quick/), its Qt Quick Test cases and examples/quick.
KALENDO_BUILD_PACKAGES+=(qt6-declarative-dev qml6-module-qtquick qml6-module-qtquick-controls
    qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-window
    qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qttest)

# Configures (once) and builds into $1 with the remaining arguments passed to cmake; after "--",
# only the named targets (and what they need) are built, else everything.
kalendo_build() {
    local dir=$1; shift
    local launcher=() configure=() targets=()
    while [ $# -gt 0 ]; do
        if [ "$1" = -- ]; then
            shift
            targets=(--target "$@")
            break
        fi
        configure+=("$1")
        shift
    done
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S . -B "$dir" "${launcher[@]}" "${configure[@]}" >/dev/null
    fi
    cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
}
