#!/usr/bin/env bash
# Cross-builds what `plot` draws with for the Windows program, statically, from Debian's own
# source packages: zlib, libpng, FreeType, pixman and cairo (PDF, SVG and PNG surfaces, text
# through FreeType), and HarfBuzz to shape the text as pango does on Linux. Fetched and
# built once into FOLDER and reused:
#   FOLDER/prefix      the headers, static libraries and pkg-config files, and in
#                      share/licences the licence of each, which goes out with the program
#   FOLDER/apt         a package configuration of its own, its sources those of this machine
#                      as source packages: the machine's own configuration is left as it is
#   bash scripts/windows_figure_libraries.sh FOLDER
set -euo pipefail
folder=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$folder/prefix
host=x86_64-w64-mingw32
jobs=${SKALVENTOR_JOBS:-$(nproc)}
licences=$prefix/share/licences
[[ -f $prefix/lib/libcairo.a && -f $prefix/lib/libharfbuzz.a && -f $licences/harfbuzz.txt ]] && exit 0

apt=$folder/apt
mkdir -p "$apt/sources.list.d" "$apt/state/lists/partial" "$apt/cache/archives/partial" "$folder/sources" "$folder/build"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$file" >"$apt/sources.list.d/$(basename "$file")"
done
for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources.list.d/$(basename "$file")"
done
apt_own=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d" -o "Dir::State=$apt/state"
         -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
packages=(zlib libpng1.6 freetype pixman cairo harfbuzz)
if ! ls "$folder/sources"/harfbuzz_*.dsc >/dev/null 2>&1; then
    apt-get "${apt_own[@]}" -qq update
    # One package at a time: a source whose Debian changes cannot be fetched still brings its
    # upstream tarball, which is all the build takes from it.
    for package in "${packages[@]}"; do
        (cd "$folder/sources" && apt-get "${apt_own[@]}" -qq source --download-only "$package") ||
            echo "windows_figure_libraries: $package: only part of its source package could be fetched" >&2
    done
fi

# The upstream source of a package, with Debian's changes where they came.
unpack() {
    local package=$1 dsc
    dsc=$(ls "$folder/sources/${package}"_*.dsc | head -n 1)
    rm -rf "$folder/build/$package"
    mkdir -p "$folder/build/$package"
    if ! (cd "$folder/build/$package" && dpkg-source -x --no-check "$dsc" source >/dev/null 2>&1); then
        rm -rf "$folder/build/$package/source"
        mkdir -p "$folder/build/$package/source"
        tar -xf "$(ls "$folder/sources/${package}"_*.orig.tar.* | grep -v '\.asc$' | head -n 1)" \
            -C "$folder/build/$package/source" --strip-components=1
    fi
    cd "$folder/build/$package/source"
}

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
export CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
configure_static() { ./configure --host=$host --prefix="$prefix" --enable-static --disable-shared "$@" >configure.log; }
# Debian's changes may touch configure.ac and Makefile.am; the configure they came with
# builds all the same, without the autotools on this machine.
make_quiet() { make -s ACLOCAL=true AUTOCONF=true AUTOMAKE=true AUTOHEADER=true "$@" >/dev/null; }
# Each library once: a later run takes up after the last one built.
built() { [[ -f $prefix/lib/$1 ]]; }
# A static library's licence travels with the program: the upstream files named, and Debian's
# copyright file where it came with the source.
keep_licence() {
    local package=$1 file
    shift
    mkdir -p "$licences"
    # A source built from its upstream tarball alone has no debian/copyright: not a failure.
    for file in "$@" debian/copyright; do
        if [[ -f $file ]]; then printf '==> %s: %s <==\n\n' "$package" "$file"; cat "$file"; printf '\n'; fi
    done >"$licences/$package.txt"
}

# zlib's own configure knows no cross compiler and Debian's source has no win32 makefile:
# its library is its C files.
if ! built libz.a; then
    unpack zlib
    for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
                uncompr zutil; do
        $host-gcc -O2 -c "$file.c" -o "$file.o"
    done
    $host-ar rcs libz.a ./*.o
    mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
    cp libz.a "$prefix/lib/" && cp zlib.h zconf.h "$prefix/include/"
    version=$(sed -n 's/#define ZLIB_VERSION "\(.*\)"/\1/p' zlib.h)
    printf 'prefix=%s\nName: zlib\nDescription: zlib\nVersion: %s\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
        "$prefix" "$version" >"$prefix/lib/pkgconfig/zlib.pc"
    keep_licence zlib LICENSE
fi

if ! built libpng16.a; then
    unpack libpng1.6
    configure_static
    make_quiet -j"$jobs" install
    keep_licence libpng LICENSE
fi

if ! built libfreetype.a; then
    unpack freetype
    configure_static --with-zlib=yes --with-png=no --with-harfbuzz=no --with-bzip2=no --with-brotli=no
    make_quiet -j"$jobs" && make_quiet install
    keep_licence freetype LICENSE.TXT docs/FTL.TXT
fi

if ! built libpixman-1.a; then
    unpack pixman
    configure_static --disable-gtk --disable-libpng --disable-openmp
    make_quiet -j"$jobs" -C pixman install
    make_quiet install-pkgconfigDATA
    keep_licence pixman COPYING
fi

if ! built libcairo.a; then
    unpack cairo
    configure_static --enable-ft --disable-fc --enable-pdf --enable-svg --enable-png --enable-win32 --disable-xlib \
        --disable-xcb --disable-gobject --disable-trace --disable-interpreter --disable-script --disable-ps \
        --disable-full-testing --disable-gtk-doc CFLAGS="-O2 -DCAIRO_WIN32_STATIC_BUILD"
    make_quiet -j"$jobs" -C src install
    keep_licence cairo COPYING COPYING-MPL-1.1 COPYING-LGPL-2.1
fi

# HarfBuzz alone, without its optional libraries: the one file of all its sources.
if ! built libharfbuzz.a; then
    unpack harfbuzz
    $host-g++ -O2 -std=c++17 -fno-exceptions -fno-rtti -w -c src/harfbuzz.cc -o harfbuzz.o
    $host-ar rcs libharfbuzz.a harfbuzz.o
    mkdir -p "$prefix/include/harfbuzz"
    cp libharfbuzz.a "$prefix/lib/" && cp src/hb.h src/hb-*.h "$prefix/include/harfbuzz/"
    version=$(sed -n 's/^#define HB_VERSION_STRING "\(.*\)"/\1/p' src/hb-version.h)
    printf 'prefix=%s\nName: harfbuzz\nDescription: HarfBuzz\nVersion: %s\nLibs: -L${prefix}/lib -lharfbuzz\nCflags: -I${prefix}/include/harfbuzz\n' \
        "$prefix" "$version" >"$prefix/lib/pkgconfig/harfbuzz.pc"
    keep_licence harfbuzz COPYING
fi
echo "windows_figure_libraries: cairo, pixman, FreeType, HarfBuzz, libpng and zlib in $prefix"
