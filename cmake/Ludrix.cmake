# Helpers shared by the module, test, benchmark and fuzz folders.

set(LUDRIX_LIBRARIES "" CACHE INTERNAL "")

# ludrix_library(NAME DEPS...): a static library from src/NAME/*.cpp.
function(ludrix_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(ludrix_${name} STATIC ${sources})
  target_include_directories(ludrix_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set(deps "")
  foreach(dep ${ARGN})
    if(TARGET ${dep} OR dep MATCHES "::")
      list(APPEND deps ${dep})
    endif()
  endforeach()
  target_link_libraries(ludrix_${name} PUBLIC ${deps})
  target_compile_definitions(ludrix_${name} PUBLIC LUDRIX_VERSION="${PROJECT_VERSION}")
  set(LUDRIX_LIBRARIES ${LUDRIX_LIBRARIES} ludrix_${name} CACHE INTERNAL "")
endfunction()

# ludrix_test(NAME DIR LIBS...): one GoogleTest program from tests/DIR/*.cpp.
function(ludrix_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  foreach(lib ${ARGN})
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    LUDRIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LUDRIX_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/${dir}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUDRIX_DATA_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
endfunction()

# ludrix_qt_test(NAME SOURCE LIBS...): one Qt Test program on the offscreen platform.
function(ludrix_qt_test name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN} Qt6::Test)
  # tests/ui/frame_fixture.h and the other shared fixtures
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    LUDRIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LUDRIX_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
