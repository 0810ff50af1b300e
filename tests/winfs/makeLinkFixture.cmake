# Makes DIR/target/keep.txt and DIR/tree/link, a link to DIR/target, afresh.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/target ${DIR}/tree)
file(WRITE ${DIR}/target/keep.txt "keep")
execute_process(COMMAND ${CMAKE_COMMAND} -E create_symlink ../target ${DIR}/tree/link RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not make the folder link (${rc})")
endif()
