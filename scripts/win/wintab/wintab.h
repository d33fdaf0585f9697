/* Wintab for the Qt build: Wine's wintab.h (LGPL, copied beside this file as wine_wintab.h by
 * scripts/build-qt-mingw.sh) with the macros that Wine's own headers would define around it.
 * Qt's tablet support names the Wintab functions' calling convention API, as the Wintab
 * documentation does. */
#ifndef JT_WINTAB_SHIM_H
#define JT_WINTAB_SHIM_H

#include <windows.h>

#ifndef API
#define API WINAPI
#endif

#ifndef DECL_WINELIB_TYPE_AW
#ifdef UNICODE
#define DECL_WINELIB_TYPE_AW(type) typedef type##W type;
#define WINELIB_NAME_AW(func) func##W
#else
#define DECL_WINELIB_TYPE_AW(type) typedef type##A type;
#define WINELIB_NAME_AW(func) func##A
#endif
#endif

#include "wine_wintab.h"

#endif
