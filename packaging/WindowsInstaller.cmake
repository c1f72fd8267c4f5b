# The Windows installer: Lumetra-VERSION-win64.exe, made by CPack's NSIS
# generator from the install rules. It holds the two programs in bin\, the
# Qt and MinGW DLLs they load and the Qt plugins they need beside them, a
# Start-menu entry and an uninstaller. The DLLs are found by scanning what
# the programs and plugins load, never listed by hand.
include(GNUInstallDirs)

# Qt's plugins: the windows platform for the windows, offscreen for
# "lumetra-cli log plot", and the style that draws like Windows.
set(qt_plugins Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin Qt6::QWindowsVistaStylePlugin)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin
        LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)

# What Windows itself supplies stays out. Built on Windows, the scan finds
# it in the system folder; built on Linux, Wine's copies of the system DLLs
# stand in for that folder.
set(system_dlls)
set(system_dll_patterns [[.*/[Ss]ystem32/.*]])
if(CMAKE_CROSSCOMPILING)
  find_path(LUMETRA_WINDOWS_SYSTEM_DLL_DIR kernel32.dll
            PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib64/wine/x86_64-windows
                  /usr/lib/wine/x86_64-windows
            DOC "Windows system DLLs that the installer leaves out (Wine's)"
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT LUMETRA_WINDOWS_SYSTEM_DLL_DIR)
    message(WARNING "Wine's system DLLs were not found (scripts/install-deps installs Wine): "
                    "the installer cannot be made; set LUMETRA_WINDOWS_SYSTEM_DLL_DIR")
  endif()
  set(system_dlls ${LUMETRA_WINDOWS_SYSTEM_DLL_DIR})
  list(APPEND system_dll_patterns "^${LUMETRA_WINDOWS_SYSTEM_DLL_DIR}/")
endif()

# The scan names a DLL in lower case, as Windows treats names; a Linux host's
# file names are not so forgiving, so the DLLs whose names have capitals are
# linked under their lower-case names too, and each found file is installed
# under its own name.
set(dll_dirs ${LUMETRA_RUNTIME_DIRS})
if(CMAKE_HOST_UNIX)
  set(lower_case_dir ${CMAKE_CURRENT_BINARY_DIR}/dll-names)
  file(REMOVE_RECURSE ${lower_case_dir})
  file(MAKE_DIRECTORY ${lower_case_dir})
  foreach(dir IN LISTS LUMETRA_RUNTIME_DIRS)
    file(GLOB dlls ${dir}/*.dll)
    foreach(dll IN LISTS dlls)
      get_filename_component(name ${dll} NAME)
      string(TOLOWER ${name} lower)
      if(NOT name STREQUAL lower AND NOT EXISTS ${lower_case_dir}/${lower})
        file(CREATE_LINK ${dll} ${lower_case_dir}/${lower} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
  list(PREPEND dll_dirs ${lower_case_dir})
endif()

set(plugin_files)
foreach(plugin IN LISTS qt_plugins)
  list(APPEND plugin_files "$<TARGET_FILE:${plugin}>")
endforeach()
# Built on Linux, the scan reads the programs with MinGW's objdump; built on
# Windows, it finds its own tool.
set(scan_tool)
if(CMAKE_CROSSCOMPILING)
  set(scan_tool "
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")")
endif()
install(CODE "${scan_tool}
  file(GET_RUNTIME_DEPENDENCIES
      EXECUTABLES \"$<TARGET_FILE:lumetra>\" \"$<TARGET_FILE:lumetra-cli>\"
      MODULES ${plugin_files}
      DIRECTORIES ${dll_dirs} ${system_dlls}
      PRE_EXCLUDE_REGEXES [[^api-ms-]] [[^ext-ms-]]
      POST_EXCLUDE_REGEXES ${system_dll_patterns}
      RESOLVED_DEPENDENCIES_VAR dlls)
  foreach(dll IN LISTS dlls)
    file(REAL_PATH \${dll} file)
    file(INSTALL \${file} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    # Stripped as the programs are (CPack strips): MinGW's runtime comes
    # with its debugging information.
    if(CMAKE_INSTALL_DO_STRIP AND NOT \"${CMAKE_STRIP}\" STREQUAL \"\")
      get_filename_component(name \${file} NAME)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                              \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${name}\"
                      RESULT_VARIABLE stripped)
      if(NOT stripped EQUAL 0)
        message(FATAL_ERROR \"Cannot strip \${name}\")
      endif()
    endif()
  endforeach()
")

# A build with Microsoft's compiler brings its runtime DLLs the same way.
if(MSVC)
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
  include(InstallRequiredSystemLibraries)
endif()

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Lumetra)
set(CPACK_PACKAGE_VENDOR "Lumetra developers")
set(CPACK_PACKAGE_FILE_NAME Lumetra-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Lumetra)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Lumetra)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "firmware updates, parameter files and data logs of an RC car ESC")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/copyright)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Lumetra)
set(CPACK_NSIS_DISPLAY_NAME "Lumetra ${PROJECT_VERSION}")
set(CPACK_NSIS_MUI_ICON ${LUMETRA_ICON_FILE})
set(CPACK_NSIS_MUI_UNIICON ${LUMETRA_ICON_FILE})
set(CPACK_NSIS_INSTALLED_ICON_NAME ${CMAKE_INSTALL_BINDIR}\\\\lumetra.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit installer for 64-bit programs: it writes the registry's 64-bit
# view and needs no 32-bit Windows layer (nor Wine's) to run.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start menu's entries: the window, under the program's name, and the
# Graph window, which the main window offers no button for. The uninstaller
# takes the second away where it finds the Start-menu folder, in either of
# its two ways.
set(CPACK_PACKAGE_EXECUTABLES lumetra Lumetra)
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Lumetra Graph.lnk' '$INSTDIR\\\\${CMAKE_INSTALL_BINDIR}\\\\lumetra.exe' '--graph'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Lumetra Graph.lnk'")
include(CPack)
