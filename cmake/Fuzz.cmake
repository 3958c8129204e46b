# fc_fuzz_targets(<library> <target>...)
#   libFuzzer targets, one <target>.cpp each in the current folder, over a
#   library that then carries the coverage and address checks itself. Only
#   clang builds them (configure with -DFC_FUZZ=ON); `make test` never does.
function(fc_fuzz_targets lib)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "FC_FUZZ needs clang; the fuzz targets of ${lib} are not built")
    return()
  endif()
  target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link,address)
  target_link_options(${lib} INTERFACE -fsanitize=address)
  foreach(name IN LISTS ARGN)
    add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${lib})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
  endforeach()
endfunction()
