# Builds the Debian package in a Release tree of its own, with Debian's compiler and linker
# flags (hardening: stack protector, fortified functions, read-only relocations).
#
#   cmake -D SOURCE_DIR=. -D BINARY_DIR=build/package [-D JOBS=4] [-D CXX=g++] \
#         -P cmake/BuildPackage.cmake
#
# The package lands in BINARY_DIR as monopx_<version>_<architecture>.deb.
foreach(required SOURCE_DIR BINARY_DIR)
  if(NOT ${required})
    message(FATAL_ERROR "BuildPackage.cmake needs -D ${required}=...")
  endif()
endforeach()
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)
get_filename_component(BINARY_DIR ${BINARY_DIR} ABSOLUTE)
if(NOT JOBS)
  cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${BINARY_DIR} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${status}): ${command}")
  endif()
endfunction()

function(build_flag name variable)
  # Run from the source folder, whose path the flags then map to "." in the debug data.
  execute_process(COMMAND dpkg-buildflags --get ${name} WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()
build_flag(CPPFLAGS cppflags)
build_flag(CXXFLAGS cxxflags)
build_flag(LDFLAGS ldflags)

file(MAKE_DIRECTORY ${BINARY_DIR})
# cpack strips the programs with CMAKE_STRIP; this one also drops the sections that only
# name the compiler, as Debian's own packaging does.
find_program(strip_program strip REQUIRED)
set(debian_strip ${BINARY_DIR}/debian-strip)
file(WRITE ${debian_strip}
     "#!/bin/sh\nexec ${strip_program} --remove-section=.comment --remove-section=.note \"$@\"\n")
file(CHMOD ${debian_strip} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(compiler)
if(CXX)
  set(compiler -DCMAKE_CXX_COMPILER=${CXX})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} ${compiler}
    -DCMAKE_BUILD_TYPE=Release -DMONOPX_TESTS=OFF -DMONOPX_SANITIZE=OFF
    -DCMAKE_STRIP=${debian_strip}
    "-DCMAKE_CXX_FLAGS=${cppflags} ${cxxflags}" "-DCMAKE_EXE_LINKER_FLAGS=${ldflags} -Wl,-z,now")
run(${CMAKE_COMMAND} --build ${BINARY_DIR} -j ${JOBS})
file(GLOB old_packages ${BINARY_DIR}/*.deb)
if(old_packages)
  file(REMOVE ${old_packages})
endif()
run(cpack -G DEB --config ${BINARY_DIR}/CPackConfig.cmake)
