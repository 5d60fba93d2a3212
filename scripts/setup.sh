# What ./play and ./check share: the Debian packages, and the steps that lead to a build. Source it with bash.

project=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")

play_packages=(
    g++ cmake ninja-build pkgconf ca-certificates
    # The game
    nlohmann-json3-dev librapidxml-dev libcli11-dev libsdl2-dev libasound2-dev libgl1 libgl1-mesa-dri libfreetype-dev
    libharfbuzz-dev libwebp-dev libjpeg-dev libpng-dev libmpg123-dev libcurl4-openssl-dev
    # The X server draws SDL's message boxes in its own fonts, which a bare system lacks
    xfonts-base
    # The content baker
    librsvg2-dev libcairo2-dev libfluidsynth-dev libmp3lame-dev musescore-general-soundfont-small fonts-roboto-slab
)
# A Node.js from elsewhere will do.
command -v npm >/dev/null || play_packages+=(nodejs npm)
web_packages=(emscripten node-acorn)
check_packages=(
    clang-format libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    libegl1 libegl-mesa0 xvfb xauth xdotool chromium
)

step() {
    printf '\n== %s\n' "$*" >&2
}

fail() {
    echo "$*" >&2
    exit 1
}

# One ./play or ./check at a time in a checkout, since two would install the same packages, where apt takes one at a
# time, and write the same files: a second one waits. `hold_checkout NAME WORK` takes the checkout until the script
# ends or calls release_checkout, and tells whoever waits that NAME does WORK. The commands that it runs go without
# the lock, so that nothing they leave running keeps it.
hold_checkout() {
    mkdir -p "$project/build"
    local file=$project/build/.lock holder
    exec {checkout_lock}<>"$file"
    if command -v flock >/dev/null && ! flock --nonblock "$checkout_lock"; then
        holder=$(<"$file")
        echo "Waiting while ${holder:-another ./play or ./check works} in $project" >&2
        flock "$checkout_lock"
    fi
    printf '%s (process %d) %s' "$1" "$$" "$2" >"$file"
}

release_checkout() {
    exec {checkout_lock}>&-
    unset checkout_lock
}

unlocked() {
    if [[ -v checkout_lock ]]; then
        "$@" {checkout_lock}>&-
    else
        "$@"
    fi
}

# Installs those of the named packages that are missing.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian. Assuming that the counterparts of these packages are installed: $*" >&2
        return
    fi
    local installed package missing=() as_root=()
    installed=$(dpkg-query --show --showformat '${db:Status-Status} ${Package}\n')
    for package; do
        grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    step "Installing ${missing[*]}"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "There is no sudo. As root, run: apt-get install ${missing[*]}"
        as_root=(sudo)
    fi
    unlocked "${as_root[@]}" apt-get update
    unlocked "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends \
        "${missing[@]}"
}

# Installs from npm unless the named package is there and the lock file has not changed. Further arguments go to npm.
install_node_modules() {
    local stamp=$project/node_modules/.installed-lock.json
    [[ -d $project/node_modules/$1 ]] && cmp -s "$project/package-lock.json" "$stamp" && return
    step "Installing $1 from npm"
    (cd "$project" && unlocked npm ci --ignore-scripts --no-audit --no-fund "${@:2}")
    cp "$project/package-lock.json" "$stamp"
}

# Configures a preset of CMakePresets.json and builds its targets. Further arguments go to `cmake --build`.
build() {
    step "Building ($1)"
    (cd "$project" && unlocked cmake --preset "$1" --log-level=WARNING >/dev/null &&
        unlocked cmake --build --preset "$@")
}
