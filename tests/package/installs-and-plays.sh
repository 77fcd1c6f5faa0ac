#!/usr/bin/env bash
# Packages the build in BUILD_DIR with CPack, unpacks the package into a temporary root (dpkg -x:
# the files as dpkg would install them) and starts the installed game from another working
# folder, with nothing pointing it at the source tree: --version, --check-assets, and three levels
# played headless by the bot. Then the same executable without its installed assets beside it,
# which must say where it looked. Usage: installs-and-plays.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/rumpus-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/rumpus_*.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.log"; fail "no package was written"; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

# The package's own fields: its version, and the libraries the binary links found by dpkg-shlibdeps.
[ "$(dpkg-deb -f "$deb" Package)" = rumpus ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libsdl2 libepoxy0 libopenal1 libsqlite3 libfreetype6 libpng16 libbullet libc6 fonts-dejavu-core; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib"
done

dpkg -x "$deb" "$work/root"
for f in usr/bin/rumpus usr/share/rumpus/assets/scenes/Game.json usr/share/applications/rumpus.desktop \
         usr/share/icons/hicolor/48x48/apps/rumpus.png usr/share/icons/hicolor/256x256/apps/rumpus.png; do
  [ -e "$work/root/$f" ] || fail "the package lacks /$f"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/rumpus.desktop" || fail "the desktop entry"
fi
grep -qx "Exec=rumpus" "$work/root/usr/share/applications/rumpus.desktop" || fail "the desktop entry's command"
grep -qx "Icon=rumpus" "$work/root/usr/share/applications/rumpus.desktop" || fail "the desktop entry's icon"

# Started from another folder, with a home of its own and nothing naming the source tree.
mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
game=$work/root/usr/bin/rumpus
run() { env -u RUMPUS_ASSETS -u SDL_VIDEODRIVER HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$@"; }
[ "$(run "$game" --version)" = "rumpus $version" ] || fail "--version: $(run "$game" --version)"
run "$game" --check-assets >"$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "--check-assets"; }
tail -1 "$work/check.txt"
run "$game" --headless --fresh --bot --levels 3 --seed 1 --trace "$work/trace.jsonl" >"$work/play.txt" 2>&1 ||
  { cat "$work/play.txt"; fail "the bot's three levels"; }
completed=$(grep -c '"kind":"state","state":"LevelComplete"' "$work/trace.jsonl" || true)
[ "$completed" -eq 3 ] || fail "$completed levels completed, not 3"
if grep -q '"kind":"log","level":"error"' "$work/trace.jsonl"; then
  grep '"kind":"log","level":"error"' "$work/trace.jsonl" >&2
  fail "error lines in the run"
fi
echo "3 levels played by the installed game"

# The same executable where no assets are installed beside it: it says where it looked and stops.
mkdir -p "$work/lone/bin"
cp "$game" "$work/lone/bin/rumpus"
set +e
run "$work/lone/bin/rumpus" --headless --fresh --frames 1 >"$work/lone.txt" 2>&1
code=$?
set -e
[ "$code" -eq 1 ] || { cat "$work/lone.txt"; fail "without assets: exit code $code, not 1"; }
grep -q "the game's assets were not found (looked in $work/lone/share/rumpus/assets)" "$work/lone.txt" ||
  { cat "$work/lone.txt"; fail "without assets: no line saying where it looked"; }
echo "without assets: $(cat "$work/lone.txt")"
