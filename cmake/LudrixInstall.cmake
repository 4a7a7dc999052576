# The installed suite: programs in bin/, data in share/ludrix/, the helper
# programs (the LALR(1) generator, the lesson server's CGI programs) in
# libexec/ludrix/, and what the desktop needs (menu entries, file types,
# icons, manual page, completion) in their freedesktop places.
#
# The programs find data and helpers relative to their own folder, so an
# installation works from any prefix; the relative paths are derived here
# from the same variables the install rules use.
include(GNUInstallDirs)

set(LUDRIX_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/ludrix)
set(LUDRIX_HELPER_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/ludrix)
file(RELATIVE_PATH LUDRIX_DATA_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${LUDRIX_DATA_INSTALL_DIR})
file(RELATIVE_PATH LUDRIX_HELPERS_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${LUDRIX_HELPER_INSTALL_DIR})

# ludrix_install_program(TARGET): a program the user starts, with its menu
# entry (data/desktop/<output name>.desktop) when there is one.  Each
# program's CMakeLists.txt calls it once.
function(ludrix_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(entry ${PROJECT_SOURCE_DIR}/data/desktop/${name}.desktop)
  if(EXISTS ${entry})
    install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  endif()
endfunction()

# ludrix_install_helper(TARGET...): programs the suite starts itself.
function(ludrix_install_helper)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${LUDRIX_HELPER_INSTALL_DIR})
endfunction()
