# Shared build helpers.
#
# lumo_add_library(NAME folder LIBS ... [GUI_LIBS ...] [INCLUDE_ROOT dir])
#   Builds a shared library from every .cpp/.h of the folder, except those under
#   a "gui/" sub-folder, which form NAME_gui when any exist. The logic target
#   must never link Qt6::Widgets; the check below enforces it.
#
# lumo_add_test(NAME name LABEL label LIBS ... [GUI])
#   One QtTest executable from every .cpp in the calling folder plus the
#   shared test main, which runs each class registered with VTEST_CLASS.

set(LUMO_PCH_CORE <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash> <QtCore/QMap>
    <QtCore/QByteArray> <QtCore/QVariant> <QtCore/QObject> <QtCore/QDateTime> <memory> <vector> <string> <functional>)

function(lumo_pch target)
  target_precompile_headers(${target} PRIVATE ${LUMO_PCH_CORE})
endfunction()

function(lumo_add_library name)
  cmake_parse_arguments(A "" "INCLUDE_ROOT" "LIBS;GUI_LIBS;SOURCES_ROOT" ${ARGN})
  set(root ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h)
  set(logic "")
  set(gui "")
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel ${root} ${f})
    if(rel MATCHES "(^|/)gui/")
      list(APPEND gui ${f})
    else()
      list(APPEND logic ${f})
    endif()
  endforeach()
  add_library(${name} SHARED ${logic})
  if(NOT A_INCLUDE_ROOT)
    set(A_INCLUDE_ROOT ${PROJECT_SOURCE_DIR})
  endif()
  target_include_directories(${name} PUBLIC ${A_INCLUDE_ROOT} ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  lumo_pch(${name})
  foreach(l IN LISTS A_LIBS)
    if(l STREQUAL "Qt6::Widgets" OR l STREQUAL "Qt6::Gui" OR l MATCHES "_gui$")
      message(FATAL_ERROR "${name} is a logic target and must not link ${l}")
    endif()
  endforeach()
  if(gui)
    add_library(${name}_gui SHARED ${gui})
    target_link_libraries(${name}_gui PUBLIC ${name} Qt6::Widgets ${A_GUI_LIBS})
    lumo_pch(${name}_gui)
  endif()
endfunction()

function(lumo_add_test)
  cmake_parse_arguments(A "GUI" "NAME;LABEL" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${A_NAME} ${srcs} ${PROJECT_SOURCE_DIR}/tests/common/testmain.cpp)
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} Qt6::Test)
  if(A_GUI)
    target_link_libraries(${A_NAME} PRIVATE Qt6::Widgets)
    target_compile_definitions(${A_NAME} PRIVATE VTEST_GUI=1)
  endif()
  lumo_pch(${A_NAME})
  add_test(NAME ${A_NAME} COMMAND ${A_NAME})
  set(env "QT_QPA_PLATFORM=offscreen;LUMO_SOURCE_DIR=${PROJECT_SOURCE_DIR};LUMO_BINARY_DIR=${PROJECT_BINARY_DIR}")
  set_tests_properties(${A_NAME} PROPERTIES LABELS "${A_LABEL}" ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()
