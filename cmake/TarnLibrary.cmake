# tarn_library(NAME DIR [DEPS ...]): one static library per subsystem folder,
# built from every source below DIR. Sources are globbed so that adding a
# file to a topic folder needs no edit here.
function(tarn_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  # The subsystem libraries call each other in a cycle; repeat them on the
  # link line often enough that every symbol resolves whatever the order.
  set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
endfunction()
