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

# Qt's own catalogues for the program's languages (qtbase_<code>.qm) put its
# dialogs and buttons in the window's language. The program looks for them in
# Qt's translations folder, then in "translations" beside itself; a Windows
# Qt from Qt's installer or MSYS2 has that folder, the cross-built Qt here has
# none, so the build machine's Qt of the same version lends its catalogues.
get_filename_component(qt_prefix ${LUMETRA_QT_BIN_DIR} DIRECTORY)
file(GLOB program_catalogues ${PROJECT_SOURCE_DIR}/translations/lumetra_*.ts)
set(LUMETRA_QT_CATALOGUES)
foreach(catalogue IN LISTS program_catalogues)
  string(REGEX REPLACE ".*/lumetra_(.*)\\.ts$" "qtbase_\\1.qm" qt_catalogue ${catalogue})
  unset(qt_catalogue_file CACHE)
  find_file(qt_catalogue_file ${qt_catalogue}
            PATHS ${qt_prefix}/translations ${QT_HOST_PATH}/share/qt6/translations
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT qt_catalogue_file)
    message(FATAL_ERROR "Qt's ${qt_catalogue} is in neither ${qt_prefix}/translations nor "
                        "${QT_HOST_PATH}/share/qt6/translations (Debian: qt6-translations-l10n)")
  endif()
  list(APPEND LUMETRA_QT_CATALOGUES ${qt_catalogue_file})
endforeach()
unset(qt_catalogue_file CACHE)

# Puts Qt's catalogues in "translations" beside a program of the build.
function(lumetra_ship_qt_catalogues target)
  add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/translations
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${LUMETRA_QT_CATALOGUES} $<TARGET_FILE_DIR:${target}>/translations
      VERBATIM)
endfunction()
