#!/usr/bin/env bash
# Builds the Debian package takro_VERSION_ARCH.deb with Debian's own tools: the
# programs built with Debian's hardening flags (dpkg-buildflags), installed by the
# same install rules as make install into a staging root, the run-time dependencies
# found by dpkg-shlibdeps from the programs themselves, then dpkg-deb and lintian.
#   packaging/make-deb.sh BUILD_FOLDER OUT_FOLDER
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-build/deb}")
out=$(realpath -m "${2:-build}")
jobs=${JOBS:-$(nproc)}
maintainer=${DEB_MAINTAINER:-TAKRO developers <takro@example.org>}
umask 022

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
mkdir -p "$build" "$out"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  >"$build/configure.log" \
  || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target takro takro-solve takro-engine takro_icons

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
logged=$(sed -n '1s/^takro (\([^)]*\)).*/\1/p' "$src/packaging/changelog")
if [ "$logged" != "$version" ]; then
  echo "make-deb: packaging/changelog's latest entry is $logged, the programs are $version" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)

root="$build/root"
rm -rf "$root"
DESTDIR="$root" cmake --install "$build" >/dev/null
# Stripped as Debian's own packages are (dh_strip): no symbols, no compiler notes.
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root"/usr/games/*
install -d "$root/usr/share/lintian/overrides"
install -m 644 "$src/packaging/lintian-overrides" "$root/usr/share/lintian/overrides/takro"
doc="$root/usr/share/doc/takro"
install -d "$doc"
install -m 644 "$src/packaging/copyright" "$doc/copyright"
gzip -9n <"$src/packaging/changelog" >"$doc/changelog.gz"
chmod 644 "$doc/changelog.gz"
gzip -9n "$root"/usr/share/man/man6/*.6

# dpkg-shlibdeps reads the package's names from a debian/control of its own.
shl=$(mktemp -d)
trap 'rm -rf "$shl"' EXIT
mkdir "$shl/debian"
printf 'Source: takro\n\nPackage: takro\nArchitecture: any\n' >"$shl/debian/control"
depends=$(cd "$shl" && dpkg-shlibdeps -O -e"$root/usr/games/takro" -e"$root/usr/games/takro-solve" -e"$root/usr/games/takro-engine" 2>/dev/null |
          sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "make-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

install -d "$root/DEBIAN"
size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@MAINTAINER@/$maintainer/" \
    -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" "$src/packaging/control.in" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

# One package in the folder: the one just made.
rm -f "$out"/takro_*_"$arch".deb
deb="$out/takro_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
