# tarn_library(NAME DIRS dir... [DEPS dep...]): one static library per layer,
# built from every source below its folders. Sources are globbed so that
# adding a file to a topic folder needs no edit here. A library links only
# the layers below it; tools/check-layers.sh keeps the includes in order.
function(tarn_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()
