# CMake toolchain for 64-bit Windows programs built on Debian with MinGW-w64
# (posix threads) against the Qt 6.4.2 beside this file, as
# scripts/build-windows-toolchain installs them. Use:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=<this file>
# Qt's host tools (moc, rcc, uic, lrelease) come from Debian's own Qt 6.4.2.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(LUMETRA_QT_WINDOWS_PREFIX "${CMAKE_CURRENT_LIST_DIR}/qt-6.4.2-mingw64")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${LUMETRA_QT_WINDOWS_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${LUMETRA_QT_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine (its moc, rcc, uic)")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "CMake packages of the host Qt")
