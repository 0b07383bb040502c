# Shared build helpers.
#
# lumo_add_library(NAME LIBS ... [GUI_LIBS ...] [EXCLUDE_DIRS d ...])
#   Builds a shared library from every .cpp/.h of the folder, except those under
#   a "gui/" sub-folder, which form NAME_gui when any exist. The logic target
#   must never link Qt6::Widgets; the check below enforces it.
#
# lumo_add_layered_library(NAME PARTS p1 p2 ... LIBS ... [GUI_LIBS ...])
#   One shared library built from sub-folders stacked in the order given: each
#   sub-folder is an object library that sees the folders before it and none
#   after it, so an include that points up the stack does not compile. The
#   gui/ sub-folders of all parts form NAME_gui. A part named by GUI_APART
#   keeps its gui/ apart, as NAME_<part>_gui linking GUI_APART_LIBS besides
#   NAME_gui: a heavy dependency (the web engine) then loads only into the
#   programs that show such windows. A part named by APART is left out of
#   NAME and forms its own shared library NAME_<part> over NAME, linking
#   APART_LIBS: the parts after it cannot include it, so NAME never needs
#   it, and a process that uses no such service maps neither it nor its
#   dependencies (Qt Network and what it brings). Its gui/ stays in NAME_gui,
#   which links it. Its classes are exported with NAME_<PART>_EXPORT.
#
# Every library exports only its own folder (and its logic sub-folders) as
# include path, so includes are flat: #include "VArchivi.h". Symbols are hidden
# unless marked with the library's export macro, NAME_EXPORT in the generated
# header <name>_export.h (lower case).
#
# lumo_add_test(NAME name LABEL label LIBS ... [GUI])
#   One QtTest executable from every .cpp in the calling folder plus the
#   shared test main, which runs each class registered with VTEST_CLASS; one
#   ctest entry "name.Class" per class. Links tests/common (LumoTestCommon,
#   and LumoTestArchivi when the test uses the archive library).

include(GenerateExportHeader)

set(LUMO_PCH_CORE <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash> <QtCore/QMap>
    <QtCore/QByteArray> <QtCore/QVariant> <QtCore/QObject> <QtCore/QDateTime> <memory> <vector> <string> <functional>)

# Precompiled headers for the libraries only: each one is a file of over
# 100 MB, and the many test and tool programs (unity-built anyway) would
# fill a disk with copies of it for little time saved.
option(LUMO_PCH "Precompile the common Qt headers of the libraries" ON)
function(lumo_pch target)
  get_target_property(type ${target} TYPE)
  if(NOT LUMO_PCH OR type STREQUAL "EXECUTABLE")
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${LUMO_PCH_CORE})
endfunction()

# Unity build: the sources of a large target compile in batches, one
# translation unit each, which saves parsing the same headers again and
# again. Names at file scope (anonymous namespaces, statics) must therefore
# be unique within a target.
option(LUMO_UNITY_BUILD "Compile large targets in batches of sources" ON)
set(LUMO_UNITY_MIN_SOURCES 8)
function(lumo_unity target)
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  list(LENGTH srcs n)
  if(LUMO_UNITY_BUILD AND n GREATER_EQUAL LUMO_UNITY_MIN_SOURCES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # Sources included into a batch count as headers for this warning; it
    # would flag every class that holds a type of its file's anonymous
    # namespace.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

function(lumo_check_logic_libs name)
  foreach(l IN LISTS ARGN)
    if(l STREQUAL "Qt6::Widgets" OR l STREQUAL "Qt6::Gui" OR l MATCHES "_gui$")
      message(FATAL_ERROR "${name} is a logic target and must not link ${l}")
    endif()
  endforeach()
endfunction()

# Sources of a folder split into logic and gui/ files, and the folders that
# hold them (the include path the target exports).
function(lumo_collect root exclude out_logic out_gui out_logic_dirs out_gui_dirs)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h)
  set(logic "")
  set(gui "")
  set(logic_dirs ${root})
  set(gui_dirs "")
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel ${root} ${f})
    set(skip OFF)
    foreach(x IN LISTS exclude)
      if(rel MATCHES "^${x}/")
        set(skip ON)
      endif()
    endforeach()
    if(skip)
      continue()
    endif()
    get_filename_component(dir ${f} DIRECTORY)
    if(rel MATCHES "(^|/)gui/")
      list(APPEND gui ${f})
      list(APPEND gui_dirs ${dir})
    else()
      list(APPEND logic ${f})
      list(APPEND logic_dirs ${dir})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES logic_dirs)
  list(REMOVE_DUPLICATES gui_dirs)
  set(${out_logic} ${logic} PARENT_SCOPE)
  set(${out_gui} ${gui} PARENT_SCOPE)
  set(${out_logic_dirs} ${logic_dirs} PARENT_SCOPE)
  set(${out_gui_dirs} ${gui_dirs} PARENT_SCOPE)
endfunction()

# moc looks again at a target when a file joins or leaves its globbed
# folder: the list of its sources is a file that changes only then, and the
# target's moc step depends on it.
# (Read back as a list file of the folder, it joins what moc's step depends
# on; a plain file dependency would only order the step.)
function(lumo_moc_follows_sources target)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.cmake)
  string(REPLACE ";" "\n# " text "${ARGN}")
  file(CONFIGURE OUTPUT ${list} CONTENT "# ${text}\n" @ONLY)
  include(${list})
endfunction()

# Hidden symbols and the export header of a shared library. Object libraries
# that go into it pass the library's name as `owner`.
function(lumo_exports target owner)
  string(TOLOWER ${owner} lower)
  set(dir ${PROJECT_BINARY_DIR}/exports/${owner})
  if(target STREQUAL owner)
    generate_export_header(${target} BASE_NAME ${owner} EXPORT_FILE_NAME ${dir}/${lower}_export.h)
  endif()
  target_include_directories(${target} PUBLIC ${dir})
  target_compile_definitions(${target} PRIVATE ${owner}_EXPORTS)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# One target of the build: its sources, the folders it exports as include
# path, what it links, and the library whose export macro it uses.
function(lumo_target target type owner)
  cmake_parse_arguments(A "" "" "SOURCES;DIRS;LIBS" ${ARGN})
  add_library(${target} ${type} ${A_SOURCES})
  lumo_moc_follows_sources(${target} ${A_SOURCES})
  target_include_directories(${target} PUBLIC ${A_DIRS})
  target_link_libraries(${target} PUBLIC ${A_LIBS})
  lumo_exports(${target} ${owner})
  lumo_pch(${target})
  lumo_unity(${target})
endfunction()

function(lumo_add_gui name gui gui_dirs gui_libs)
  if(gui)
    lumo_target(${name}_gui SHARED ${name}_gui SOURCES ${gui} DIRS ${gui_dirs} LIBS ${name} Qt6::Widgets ${gui_libs})
  endif()
endfunction()

function(lumo_add_library name)
  cmake_parse_arguments(A "" "" "LIBS;GUI_LIBS;EXCLUDE_DIRS" ${ARGN})
  lumo_check_logic_libs(${name} ${A_LIBS})
  lumo_collect(${CMAKE_CURRENT_SOURCE_DIR} "${A_EXCLUDE_DIRS}" logic gui logic_dirs gui_dirs)
  lumo_target(${name} SHARED ${name} SOURCES ${logic} DIRS ${logic_dirs} LIBS ${A_LIBS})
  lumo_add_gui(${name} "${gui}" "${gui_dirs}" "${A_GUI_LIBS}")
endfunction()

function(lumo_add_layered_library name)
  cmake_parse_arguments(A "" "GUI_APART;APART" "PARTS;LIBS;GUI_LIBS;GUI_APART_LIBS;APART_LIBS" ${ARGN})
  lumo_check_logic_libs(${name} ${A_LIBS})
  add_library(${name} SHARED)
  lumo_exports(${name} ${name})
  set(below ${A_LIBS})
  set(all_gui "")
  set(all_gui_dirs "")
  set(gui_libs ${A_GUI_LIBS})
  foreach(part IN LISTS A_PARTS)
    set(t ${name}_${part})
    lumo_collect(${CMAKE_CURRENT_SOURCE_DIR}/${part} "" logic gui logic_dirs gui_dirs)
    if(part STREQUAL A_APART)
      lumo_check_logic_libs(${t} ${A_APART_LIBS})
      lumo_target(${t} SHARED ${t} SOURCES ${logic} DIRS ${logic_dirs} LIBS ${name} ${A_APART_LIBS})
      list(APPEND gui_libs ${t})
    else()
      lumo_target(${t} OBJECT ${name} SOURCES ${logic} DIRS ${logic_dirs} LIBS ${below})
      # Objects go into the shared library only through a direct link.
      target_link_libraries(${name} PUBLIC ${t})
      set(below ${t})
    endif()
    if(part STREQUAL A_GUI_APART)
      set(apart_gui ${gui})
      set(apart_gui_dirs ${gui_dirs})
    else()
      list(APPEND all_gui ${gui})
      list(APPEND all_gui_dirs ${gui_dirs})
    endif()
  endforeach()
  lumo_add_gui(${name} "${all_gui}" "${all_gui_dirs}" "${gui_libs}")
  if(A_GUI_APART AND apart_gui)
    set(t ${name}_${A_GUI_APART}_gui)
    lumo_target(${t} SHARED ${t} SOURCES ${apart_gui} DIRS ${apart_gui_dirs} LIBS ${name}_gui ${A_GUI_APART_LIBS})
  endif()
endfunction()

# Whether any of `targets` links `lib`, directly or through other targets.
function(lumo_links_to out lib)
  set(todo ${ARGN})
  set(seen "")
  set(found OFF)
  while(todo)
    list(POP_FRONT todo t)
    if(t STREQUAL lib)
      set(found ON)
      break()
    endif()
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
    if(deps)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Test entries: one per QtTest class (listed by the executable after each
# build), each with its own timeout; a test function that hangs fails after
# QTEST_FUNCTION_TIMEOUT, naming itself. The limits are what a class, a
# function or a program test may take on an idle machine, times
# LUMO_TEST_TIMEOUT_SCALE: on a machine several times busier (a shared
# build machine, other suites beside) a test that works still ends within
# them; only a hang reaches them.
set(LUMO_TEST_TIMEOUT 120 CACHE STRING "Seconds one test class may take on an idle machine")
set(LUMO_TEST_FUNCTION_TIMEOUT 60 CACHE STRING "Seconds one test function may take on an idle machine")
set(LUMO_TEST_TIMEOUT_SCALE 5 CACHE STRING "How many times their idle limits the tests are given (a busy machine)")
math(EXPR LUMO_TEST_CLASS_LIMIT "${LUMO_TEST_TIMEOUT} * ${LUMO_TEST_TIMEOUT_SCALE}")
math(EXPR LUMO_TEST_FUNCTION_LIMIT "${LUMO_TEST_FUNCTION_TIMEOUT} * ${LUMO_TEST_TIMEOUT_SCALE}")

function(lumo_add_test)
  cmake_parse_arguments(A "GUI" "NAME;LABEL" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${A_NAME} ${srcs} ${PROJECT_SOURCE_DIR}/tests/common/testmain.cpp)
  lumo_moc_follows_sources(${A_NAME} ${srcs})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} LumoTestCommon Qt6::Test)
  lumo_links_to(uses_archivi Dedezov ${A_LIBS})
  if(uses_archivi)
    target_link_libraries(${A_NAME} PRIVATE LumoTestArchivi)
  endif()
  if(A_GUI)
    target_link_libraries(${A_NAME} PRIVATE Qt6::Widgets)
    target_compile_definitions(${A_NAME} PRIVATE VTEST_GUI=1)
  endif()
  lumo_pch(${A_NAME})
  lumo_unity(${A_NAME})
  set(env "QT_QPA_PLATFORM=offscreen|QTEST_DISABLE_STACK_DUMP=1|QTEST_FUNCTION_TIMEOUT=${LUMO_TEST_FUNCTION_LIMIT}000"
          "|LUMO_SOURCE_DIR=${PROJECT_SOURCE_DIR}|LUMO_BINARY_DIR=${PROJECT_BINARY_DIR}")
  string(CONCAT env ${env})
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}_classes.cmake)
  add_custom_command(TARGET ${A_NAME} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${A_NAME}> -D NAME=${A_NAME} -D OUT=${classes}
            -D LABEL=${A_LABEL} -D TIMEOUT=${LUMO_TEST_CLASS_LIMIT} -D ENV=${env}
            -P ${PROJECT_SOURCE_DIR}/cmake/LumoTestClasses.cmake
    VERBATIM)
  # A change of the script relinks the executable, so that its entries are
  # written again.
  set_property(TARGET ${A_NAME} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/LumoTestClasses.cmake)
  # ctest reads the entries when it runs; before the first build there are none.
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}_include.cmake)
  file(WRITE ${include} "if(EXISTS [=[${classes}]=])\n  include([=[${classes}]=])\nelse()\n  add_test(${A_NAME}_NOT_BUILT ${A_NAME}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# lumo_add_program_test(NAME name LABEL label TIMEOUT seconds COMMAND program args...)
#   TIMEOUT: the seconds on an idle machine (times LUMO_TEST_TIMEOUT_SCALE).
#   A program of the build run as a test (a benchmark at a small size, the
#   gallery). Its home, XDG and temporary folders lie in the build tree, so
#   that it never writes into the user's real home, nor leaves anything in
#   the system's temporary folder (Qt's runtime folder, when XDG_RUNTIME_DIR
#   is not set, goes there too). A QtTest program's waits follow the same
#   function limit as the class entries'.
function(lumo_add_program_test)
  cmake_parse_arguments(A "" "NAME;LABEL;TIMEOUT" "COMMAND" ${ARGN})
  set(home ${PROJECT_BINARY_DIR}/testhome/${A_NAME})
  file(MAKE_DIRECTORY ${home}/.config ${home}/.local/share ${home}/.cache ${home}/tmp)
  add_test(NAME ${A_NAME} COMMAND ${A_COMMAND})
  math(EXPR timeout "${A_TIMEOUT} * ${LUMO_TEST_TIMEOUT_SCALE}")
  set_tests_properties(${A_NAME} PROPERTIES LABELS "${A_LABEL}" TIMEOUT ${timeout}
    ENVIRONMENT "HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;TMPDIR=${home}/tmp;QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=${LUMO_TEST_FUNCTION_LIMIT}000;LUMO_SOURCE_DIR=${PROJECT_SOURCE_DIR};LUMO_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()
