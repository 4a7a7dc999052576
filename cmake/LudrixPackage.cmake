# The Debian package: `cpack -G DEB` in the build folder writes
# ludrix_<version>_amd64.deb from the install rules.  The libraries it
# needs come from dpkg-shlibdeps; what the programs start but do not link
# (the compilers of Quenby and Ostrel, the lesson server's web server,
# Graphviz and LaTeX for exported drawings) is recommended or suggested.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ludrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Ludrix developers <ludrix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching suite for automata theory and compiler construction")
set(CPACK_PACKAGE_DESCRIPTION "Five desktop programs and a command line for teaching:
 Kelvane edits, simulates, converts and exports automata; Sorvel turns
 regular expressions into automata; Tarnik derives sentences of
 context-free grammars; Quenby generates LL(1) and LALR(1) compilers in
 Scheme, Java, C# and Delphi; Ostrel draws and runs T-diagrams.  The
 ludrix command runs the same libraries without a window, and a lesson
 server serves Kelvane's workbook.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Loaded as plugins, so dpkg-shlibdeps cannot see them: the SVG icon
# engine for the window and file icons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "default-jdk-headless | default-jdk, mono-mcs, mono-runtime, fpc, chezscheme, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "lighttpd, graphviz, texlive-latex-base, texlive-pictures")
# Lintian's rules for a package built this way: no group-writable files.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
