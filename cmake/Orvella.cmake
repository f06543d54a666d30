# Shared helpers for the project's targets.

function(orvella_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
  if(ORVELLA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# orvella_library(<name> DIR <folder under src> [RECURSE] [NO_APP] [LIBS <deps>...])
# A static library made of every .cpp/.h in one folder of src/, linked whole into App
# (NO_APP: for test doubles, which only tests link).
function(orvella_library name)
  cmake_parse_arguments(ARG "RECURSE;NO_APP" "DIR" "LIBS;SOURCES" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${ARG_DIR})
  if(ARG_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  endif()
  add_library(${name} STATIC ${srcs} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  orvella_warnings(${name})
  if(NOT ARG_NO_APP)
    set_property(GLOBAL APPEND PROPERTY ORVELLA_APP_PARTS ${name})
  endif()
endfunction()

# orvella_test(<name> SOURCES <files>... LIBS <deps>...)
# One QtTest executable, registered with CTest, run offscreen in a fixed time zone.
function(orvella_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test orvella_test_support ${ARG_LIBS})
  orvella_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;LANG=C.UTF-8;LC_ALL=C.UTF-8;QT_LOGGING_RULES=*.debug=false;ORVELLA_TEST=1")
endfunction()
