# GoogleTest from the distribution's sources, built with the cross compiler.
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# TinyXML 1 from Debian's source package (fetched by scripts/setup.sh).
set(_tinyxml ${TOVI2_THIRD_PARTY}/tinyxml)
if(EXISTS ${_tinyxml}/tinyxml.h)
  add_library(tinyxml STATIC
    ${_tinyxml}/tinyxml.cpp ${_tinyxml}/tinyxmlerror.cpp
    ${_tinyxml}/tinyxmlparser.cpp ${_tinyxml}/tinystr.cpp)
  target_include_directories(tinyxml SYSTEM PUBLIC ${_tinyxml})
  target_compile_options(tinyxml PRIVATE -w)
else()
  message(WARNING "TinyXML sources not found in ${_tinyxml}; run scripts/setup.sh")
endif()
