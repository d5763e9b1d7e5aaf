# cmake --install and cpack: the host, the plug-in module with its companions, the C header
# with its pkg-config file, the shipped scenarios and templates, laid out by GNUInstallDirs.
# The folders themselves are set at the top (PT_MODULE_INSTALL_DIR, PT_DATA_INSTALL_DIR), since
# pt-host finds its files relative to its own folder (host/core/base/InstallLayout.h).

# The interface version, read from the header so that the two never disagree.
file(STRINGS ${PROJECT_SOURCE_DIR}/include/pt/plugin_api.h pt_api_version_lines
     REGEX "^#define PT_API_VERSION_(MAJOR|MINOR) [0-9]+$")
string(REGEX REPLACE ".*MAJOR ([0-9]+).*MINOR ([0-9]+).*" "\\1.\\2" PT_API_VERSION "${pt_api_version_lines}")
if(NOT PT_API_VERSION MATCHES "^[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "plugin_api.h: PT_API_VERSION_MAJOR and _MINOR not found")
endif()

# The pkg-config file finds the prefix from its own folder, so an unpacked tree works too.
file(RELATIVE_PATH pt_pkgconfig_to_prefix ${CMAKE_INSTALL_FULL_DATADIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/install/pt-plugin.pc.in ${PROJECT_BINARY_DIR}/install/pt-plugin.pc @ONLY)
install(FILES include/pt/plugin_api.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pt)
install(FILES ${PROJECT_BINARY_DIR}/install/pt-plugin.pc DESTINATION ${CMAKE_INSTALL_DATADIR}/pkgconfig)

if(TARGET pt-host)
  install(TARGETS pt-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The module finds htmDraw beside itself; $ORIGIN lets it find LogClient there too.
  set_target_properties(pt_Dorvan PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS pt_Dorvan LogClient htmDraw LIBRARY DESTINATION ${PT_MODULE_INSTALL_DIR})

  # The module reads the access number from the INI beside it, which pt-host writes from its
  # database on start; an installed module folder is read-only to users, so the package ships
  # the INI with the number of the host's default database (from its schema, one source).
  file(STRINGS ${PROJECT_SOURCE_DIR}/host/core/store/Schema.cpp pt_access_number_line
       REGEX "\"access_number\", \"[0-9]+\"")
  string(REGEX REPLACE ".*\"access_number\", \"([0-9]+)\".*" "\\1" PT_DEMO_ACCESS_NUMBER "${pt_access_number_line}")
  if(NOT PT_DEMO_ACCESS_NUMBER MATCHES "^[0-9]+$")
    message(FATAL_ERROR "host/core/store/Schema.cpp: the default access_number not found")
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/install/pt_Dorvan.ini.in ${PROJECT_BINARY_DIR}/install/pt_Dorvan.ini
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/install/pt_Dorvan.ini DESTINATION ${PT_MODULE_INSTALL_DIR})

  install(DIRECTORY host/scenarios DESTINATION ${PT_DATA_INSTALL_DIR})
  # The account-panel templates are compiled into the module; installed for reference.
  install(DIRECTORY res/ DESTINATION ${PT_DATA_INSTALL_DIR}/templates)
endif()

# cpack (in the build folder) makes pt-host_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pt-host)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "pt_Dorvan developers")
set(CPACK_PACKAGE_CONTACT "pt_Dorvan developers <pt-host@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Reference host of the pt_Dorvan payment-type plug-in, with the module and its C header")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The dependencies are the packages of the libraries the binaries link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# The package as a user gets it: made, unpacked into a temporary root, its demo run from there.
if(PT_BUILD_TESTS AND TARGET pt-host)
  add_test(NAME package.deb COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-package.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(package.deb PROPERTIES TIMEOUT 120)
  # The host's layout test checks the installed paths against these folders.
  target_compile_definitions(test_host PRIVATE PT_TEST_MODULE_INSTALL_DIR="${PT_MODULE_INSTALL_DIR}"
                                               PT_TEST_DATA_INSTALL_DIR="${PT_DATA_INSTALL_DIR}")
endif()
