# add_deliverable(<name> <source>...)
#
# Makes and installs the shared library <name> out of the current folder, whose include/ holds the
# public headers and whose exports.map names the public symbols. The code is compiled into
# <name>_objects, which tests link to reach what the library hides.
function(add_deliverable name)
  string(TOUPPER ${name} upper_name)
  add_library(${name}_objects OBJECT ${ARGN})
  target_include_directories(${name}_objects PUBLIC . include)
  target_compile_definitions(${name}_objects PUBLIC ${upper_name}_BUILDING)

  add_library(${name} SHARED)
  add_library(Quenfel::${name} ALIAS ${name})
  target_link_libraries(${name} PRIVATE ${name}_objects)
  target_include_directories(${name} INTERFACE
                             $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>)

  if(WIN32)
    set_target_properties(${name} PROPERTIES PREFIX "")
  else()
    # Hidden visibility alone would leave the standard library's templates exported.
    set(exports ${CMAKE_CURRENT_SOURCE_DIR}/exports.map)
    target_link_options(${name} PRIVATE LINKER:--version-script=${exports})
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${exports})
  endif()

  install(TARGETS ${name} EXPORT Quenfel INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(DIRECTORY include/ TYPE INCLUDE)
endfunction()
