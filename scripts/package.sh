#!/usr/bin/env bash
# Writes the packages into dist/ (or $JT_DIST_DIR):
#   jiangtaitong-<version>-windows-x64.zip     the portable folder: unpack anywhere, start classbell.exe
#   jiangtaitong-<version>-windows-x64-setup.exe   the installer (current user, no administrator)
#   jiangtaitong-<version>-windows-x64.msi     the MSI package (all users of the PC; Group Policy)
#   jiangtaitong_<version>_amd64.deb            the Linux package
# It builds what it needs: the Linux program in build/ ($JT_BUILD_DIR), the Windows program in
# build-win/ ($JT_WIN_BUILD_DIR; Qt for Windows is built once into the user's cache folder).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dist=$(realpath -m "${JT_DIST_DIR:-$repo/dist}")
linux_build=$(realpath -m "${JT_BUILD_DIR:-$repo/build}")
win_build=$(realpath -m "${JT_WIN_BUILD_DIR:-$repo/build-win}")
export LC_ALL=C.UTF-8  # zip stores the Chinese file names as UTF-8, flagged so
version=$(sed -n 's/^project(jiangtaitong VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
mkdir -p "$dist"

"$repo/scripts/install-deps.sh" --windows

# --- Linux: the .deb -------------------------------------------------------------------------
echo "Building the Linux package"
# A build folder configured already (the test command's) is built as it is configured.
if [[ -f $linux_build/CMakeCache.txt ]]; then
  cmake --build "$linux_build" -j "$(nproc)"
else
  JT_BUILD_DIR="$linux_build" "$repo/scripts/build.sh"
fi
rm -rf "$linux_build/cpack"
(cd "$linux_build" && cpack -G DEB -B "$linux_build/cpack" >/dev/null)
deb=$(find "$linux_build/cpack" -maxdepth 1 -name 'jiangtaitong_*.deb' | head -1)
[[ -n $deb ]] || { echo "cpack wrote no .deb" >&2; exit 1; }
cp "$deb" "$dist/"

# --- Windows: the portable folder --------------------------------------------------------------
echo "Building the Windows program"
qt=$("$repo/scripts/build-windows.sh" "$win_build")
stage=$win_build/stage/jiangtaitong
rm -rf "$win_build/stage"
cmake --install "$win_build/main" --prefix "$stage" >/dev/null
# Qt as DLLs (its licence allows this as a shared build), the plugins the program uses, the
# JPEG library and mingw's runtime.
for dll in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libturbojpeg.dll \
           libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  cp "$qt/bin/$dll" "$stage/"
done
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll
         imageformats/qgif.dll imageformats/qico.dll imageformats/qjpeg.dll)
for p in "${plugins[@]}"; do
  mkdir -p "$stage/$(dirname "$p")"
  cp "$qt/plugins/$p" "$stage/$p"
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.dll "$stage"/*/*.dll "$stage/classbell.exe"
# Qt's own texts (OK, Cancel, the file dialog) in Chinese. Qt for Windows is built from a source
# without translations; the catalogue of Debian's Qt (the same version) serves it unchanged.
qm=/usr/share/qt6/translations/qtbase_zh_CN.qm
[[ -f $qm ]] || { echo "$qm is missing (Debian package qt6-translations-l10n)" >&2; exit 1; }
mkdir -p "$stage/translations"
cp "$qm" "$stage/translations/"
cp "$repo/packaging/windows/使用说明.txt" "$stage/"

zip_name=jiangtaitong-$version-windows-x64.zip
rm -f "$dist/$zip_name"
(cd "$win_build/stage" && zip -qr -X "$dist/$zip_name" jiangtaitong)

# --- Windows: the installer ----------------------------------------------------------------------
# The program's files (always replaced) and the default data (kept where the teacher has one).
nsis=$win_build/nsis
rm -rf "$nsis" && mkdir -p "$nsis"
cp "$repo/packaging/windows/installer.nsi" "$nsis/"
is_program() { [[ $1 == classbell.exe || $1 == *.dll || $1 == *.qm || $1 == 使用说明.txt ]]; }
{
  while IFS= read -r -d '' dir; do
    rel=${dir#"$stage"}; rel=${rel#/}
    printf 'SetOutPath "$INSTDIR%s"\n' "${rel:+\\${rel//\//\\}}"
    while IFS= read -r -d '' f; do
      name=$(basename "$f")
      is_program "$name" && printf 'File "%s"\n' "$f"
    done < <(find "$dir" -maxdepth 1 -type f -print0 | sort -z)
  done < <(find "$stage" -type d -print0 | sort -z)
} > "$nsis/program_files.nsh"
{
  while IFS= read -r -d '' dir; do
    rel=${dir#"$stage"}; rel=${rel#/}
    printf 'SetOutPath "$INSTDIR%s"\n' "${rel:+\\${rel//\//\\}}"
    while IFS= read -r -d '' f; do
      name=$(basename "$f")
      is_program "$name" || printf 'File "%s"\n' "$f"
    done < <(find "$dir" -maxdepth 1 -type f -print0 | sort -z)
  done < <(find "$stage" -type d -print0 | sort -z)
} > "$nsis/data_files.nsh"
{
  while IFS= read -r -d '' f; do
    rel=${f#"$stage/"}
    is_program "$(basename "$f")" && printf 'Delete "$INSTDIR\\%s"\n' "${rel//\//\\}"
  done < <(find "$stage" -type f -print0 | sort -z)
  for d in platforms styles imageformats translations; do printf 'RMDir "$INSTDIR\\%s"\n' "$d"; done
} > "$nsis/program_uninstall.nsh"
setup_name=jiangtaitong-$version-windows-x64-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DOUTFILE="$dist/$setup_name" \
  -DSTAGE="$stage" "$nsis/installer.nsi"

# --- Windows: the MSI package ---------------------------------------------------------------------
msi_name=jiangtaitong-$version-windows-x64.msi
"$repo/scripts/make-msi.sh" "$stage" "$version" "$dist/$msi_name" 2> "$win_build/wixl.log" ||
  { cat "$win_build/wixl.log" >&2; exit 1; }

echo "Packages in $dist:"
ls -l "$dist" | sed 1d
