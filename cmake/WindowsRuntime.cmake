# Where a Windows build finds the DLLs its programs load: Qt's, and with
# MinGW-w64 the compiler's runtime (libstdc++, libgcc_s, libwinpthread).
# The installer gathers them from here; Wine runs the programs with them.
get_target_property(qt_core_dll Qt6::Core LOCATION)
get_filename_component(LUMETRA_QT_BIN_DIR ${qt_core_dll} DIRECTORY)
get_target_property(qt_windows_plugin Qt6::QWindowsIntegrationPlugin LOCATION)
get_filename_component(qt_platforms_dir ${qt_windows_plugin} DIRECTORY)
get_filename_component(LUMETRA_QT_PLUGIN_DIR ${qt_platforms_dir} DIRECTORY)

# Debian's cross compiler keeps its DLLs among its libraries and names them
# when asked; MSYS2's keeps them beside itself.
set(LUMETRA_RUNTIME_DIRS ${LUMETRA_QT_BIN_DIR})
if(MINGW)
  get_filename_component(compiler_dir ${CMAKE_CXX_COMPILER} DIRECTORY)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
      set(dll_path ${compiler_dir}/${dll})
    endif()
    if(NOT EXISTS "${dll_path}")
      message(FATAL_ERROR "MinGW's ${dll} is neither among the compiler's libraries nor beside it: ${CMAKE_CXX_COMPILER}")
    endif()
    get_filename_component(dll_dir ${dll_path} DIRECTORY)
    get_filename_component(dll_dir ${dll_dir} REALPATH)
    list(APPEND LUMETRA_RUNTIME_DIRS ${dll_dir})
  endforeach()
  list(REMOVE_DUPLICATES LUMETRA_RUNTIME_DIRS)
endif()
