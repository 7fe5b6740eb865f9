# Where the toolchain shares the unwinder, SHARED_UNWINDER names the DLLs that this takes. They are
# laid beside the libraries, as built and as installed.
foreach(dll IN LISTS SHARED_UNWINDER)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${path} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${dll} COPYONLY)
  install(PROGRAMS ${path} TYPE BIN)
endforeach()

# use_own_unwinder(<name>)
#
# Keeps the library <name>, which must let no exception out, from needing those DLLs.
function(use_own_unwinder name)
  if(SHARED_UNWINDER)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/UnwinderWindows.cpp)
    target_link_options(${name} PRIVATE -static LINKER:--wrap=__gcc_register_frame)
  endif()
endfunction()
