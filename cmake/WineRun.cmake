# Windows programs built on Linux run under Wine. wine-run in the build folder
# runs one with the DLLs and Qt plugins of this build, in a Wine prefix of the
# build's own (made on first use), without Wine's debug output:
#   build-windows/wine-run build-windows/cli/lumetra-cli.exe --version
# CTest runs every test program through it.
find_program(LUMETRA_WINE wine)
if(NOT LUMETRA_WINE)
  message(WARNING "Wine is missing (scripts/install-deps installs it): the Windows tests cannot run here.")
  return()
endif()
set(LUMETRA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix CACHE PATH "The Wine prefix the tests run in")

# Wine names the Linux root Z:; Windows programs take paths with either slash.
set(wine_path)
foreach(dir IN LISTS LUMETRA_RUNTIME_DIRS)
  list(APPEND wine_path "Z:${dir}")
endforeach()
set(LUMETRA_WINE_PATH "${wine_path}")
set(LUMETRA_WINE_PLUGIN_PATH "Z:${LUMETRA_QT_PLUGIN_DIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
