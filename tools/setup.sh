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

# What ./bench.sh needs: the compiler, Qt's Widgets and Quick development files, the catalogs' tools,
# Google Benchmark, the QML modules bench_quick loads and one font. Nothing for the desktop tests: the
# fonts that arrive with ImageMagick change which face the grid's "Arial" is (bench/README.md).
KALENDO_BENCH_PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    libbenchmark-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools fonts-dejavu-core ccache
    qt6-declarative-dev qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml qml6-module-qtqml-workerscript)

KALENDO_BUILD_PACKAGES=("${KALENDO_BENCH_PACKAGES[@]}" libqt6uitools6)
# Qt SQL's SQLite driver: the delegate's tests and examples/records.
KALENDO_BUILD_PACKAGES+=(libqt6sql6-sqlite)
# The demo under a real window manager (tests/wm).
KALENDO_BUILD_PACKAGES+=(xvfb xauth openbox xdotool x11-utils imagemagick xclip)
# What a screen reader meets (tests/atspi): Xvfb, a D-Bus session, the accessibility bus, pyatspi.
KALENDO_BUILD_PACKAGES+=(dbus-x11 at-spi2-core python3-pyatspi)
# Qt Designer's CMake package needs Qt6OpenGLWidgets, which Debian ships apart: without it the plugin and
# its tests are left out silently.
KALENDO_BUILD_PACKAGES+=(libqt6opengl6-dev)
# Wayland: Qt's plugin, and a compositor for tests/wayland (headless, and on X11 inside Xvfb).
KALENDO_BUILD_PACKAGES+=(qt6-wayland weston)
# Qt Quick Test for the QML module's test cases (the module itself and examples/quick: above).
KALENDO_BUILD_PACKAGES+=(qml6-module-qttest)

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
    # One compiler per core; KALENDO_JOBS=N for fewer on a machine others share.
    cmake --build "$dir" -j"${KALENDO_JOBS:-$(nproc)}" "${targets[@]}"
}
