# Shared helpers for the project's targets.

function(orvella_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
  if(ORVELLA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# orvella_library(<name> DIR <folder under src> [RECURSE] [NO_APP] [PATTERNS <names>...] [LIBS <deps>...])
# A static library made of every .cpp/.h in one folder of src/, linked whole into App
# (NO_APP: for test doubles, which only tests link). PATTERNS: only the files of the folder whose
# names match one of the patterns ("add_product*"), so that two libraries can share a folder.
function(orvella_library name)
  cmake_parse_arguments(ARG "RECURSE;NO_APP" "DIR" "LIBS;SOURCES;PATTERNS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${ARG_DIR})
  if(ARG_PATTERNS)
    set(srcs "")
    foreach(pattern IN LISTS ARG_PATTERNS)
      file(GLOB matched CONFIGURE_DEPENDS ${dir}/${pattern}.cpp ${dir}/${pattern}.h)
      list(APPEND srcs ${matched})
    endforeach()
    list(REMOVE_DUPLICATES srcs)
  elseif(ARG_RECURSE)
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
  # Each test links most of the libraries: without their debug information a test program is a
  # tenth of the size, and the suite's build fits a small disk.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_link_options(${name} PRIVATE -Wl,--strip-debug)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;LANG=C.UTF-8;LC_ALL=C.UTF-8;QT_LOGGING_RULES=*.debug=false;ORVELLA_TEST=1")
endfunction()

# orvella_font_resources(<name> OUTPUT <var> PREFIX <resource prefix> FONTS <path>...)
# Copies font files of the installed font packages (paths under ORVELLA_FONT_DIR; "a|b" takes
# the first of a and b that is there) into the build and compiles them into Qt resources,
# :<prefix>/<file name>, with rcc --name <name> (Q_INIT_RESOURCE(<name>) loads them). A font
# that is not installed is left out with a warning: the program then falls back to another
# face. <var> names the generated source to add to a target.
function(orvella_font_resources name)
  cmake_parse_arguments(ARG "" "OUTPUT;PREFIX" "FONTS" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(entries "")
  set(copies "")
  foreach(font IN LISTS ARG_FONTS)
    string(REPLACE "|" ";" choices "${font}")
    set(found "")
    foreach(choice IN LISTS choices)
      if(EXISTS "${ORVELLA_FONT_DIR}/${choice}")
        set(found "${ORVELLA_FONT_DIR}/${choice}")
        break()
      endif()
    endforeach()
    if(NOT found)
      message(WARNING "Font ${font} is not in ${ORVELLA_FONT_DIR} (scripts/setup.sh installs the font "
                      "packages); the program will use a stand-in face")
      continue()
    endif()
    get_filename_component(file "${found}" NAME)
    configure_file("${found}" "${dir}/${file}" COPYONLY)
    string(APPEND entries "    <file>${file}</file>\n")
    list(APPEND copies "${dir}/${file}")
  endforeach()
  # Written through configure_file so that an unchanged list does not rebuild the resources.
  file(WRITE "${dir}/${name}.qrc.in" "<RCC>\n  <qresource prefix=\"${ARG_PREFIX}\">\n${entries}  </qresource>\n</RCC>\n")
  configure_file("${dir}/${name}.qrc.in" "${dir}/${name}.qrc" COPYONLY)
  set(cpp "${dir}/qrc_${name}.cpp")
  add_custom_command(OUTPUT "${cpp}"
    COMMAND Qt6::rcc --name ${name} --output "${cpp}" "${dir}/${name}.qrc"
    DEPENDS "${dir}/${name}.qrc" ${copies}
    COMMENT "Compiling the ${name} font files into resources"
    VERBATIM)
  set_source_files_properties("${cpp}" PROPERTIES GENERATED TRUE SKIP_AUTOGEN TRUE)
  set(${ARG_OUTPUT} "${cpp}" PARENT_SCOPE)
endfunction()
