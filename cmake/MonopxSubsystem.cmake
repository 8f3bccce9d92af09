# monopx_subsystem(<name> CORE_DEPS <libs...> QT_DEPS <libs...>)
#
# Every source folder under src/ holds a std-only core (its *.cpp files) and, in its qt/
# subfolder, the Qt glue (dialogs, panels, adapters). The core becomes monopx_<name> and links
# no Qt at all; the glue becomes monopx_<name>_qt. New files are picked up without editing
# any CMakeLists.txt.
function(monopx_subsystem name)
  cmake_parse_arguments(ARG "" "" "CORE_DEPS;QT_DEPS" ${ARGN})
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB qt_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/qt/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/qt/*.h)
  if(core_sources)
    add_library(monopx_${name} STATIC ${core_sources})
    target_include_directories(monopx_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(monopx_${name} PUBLIC ${ARG_CORE_DEPS})
    monopx_warnings(monopx_${name})
  else()
    add_library(monopx_${name} INTERFACE)
    target_include_directories(monopx_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(monopx_${name} INTERFACE ${ARG_CORE_DEPS})
  endif()
  if(qt_sources)
    add_library(monopx_${name}_qt STATIC ${qt_sources})
    set_target_properties(monopx_${name}_qt PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(monopx_${name}_qt PUBLIC monopx_${name} ${ARG_QT_DEPS})
    monopx_warnings(monopx_${name}_qt)
  else()
    add_library(monopx_${name}_qt INTERFACE)
    target_link_libraries(monopx_${name}_qt INTERFACE monopx_${name} ${ARG_QT_DEPS})
  endif()
endfunction()
