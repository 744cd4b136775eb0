# Installs the libraries, their headers, the game, its content and an exported CMake package:
#
#     find_package(SquadRun REQUIRED)
#     target_link_libraries(app PRIVATE SquadRun::framework SquadRun::platform)
#
# Layout: lib/ (one archive per module), include/<module>/ (public headers and their detail/),
# bin/squad-run, share/squadrun/content/ (found by the engine at run time), lib/cmake/SquadRun/.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS ${SQUAD_MODULES} EXPORT SquadRunTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
foreach(folder platform framework persistence audio meta ui sensing gameplay flow)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
      FILES_MATCHING PATTERN "*.h")
  endif()
endforeach()
if(TARGET squad-run)
  install(TARGETS squad-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# Editor folders (.vscode, the schemas written for it) are not game content.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/squadrun/content
  PATTERN ".*" EXCLUDE)

set(SQUAD_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/SquadRun)
install(EXPORT SquadRunTargets NAMESPACE SquadRun:: DESTINATION ${SQUAD_PACKAGE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/SquadRunConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/SquadRunConfig.cmake
  INSTALL_DESTINATION ${SQUAD_PACKAGE_DIR}
  PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/SquadRunConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/SquadRunConfig.cmake
              ${PROJECT_BINARY_DIR}/package/SquadRunConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/SquadRunDependencies.cmake
  DESTINATION ${SQUAD_PACKAGE_DIR})
