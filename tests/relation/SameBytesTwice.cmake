# Runs the relation table generator twice and compares the two outputs with each other and with
# the text the build embedded: the table must not depend on anything but the generator.
foreach(run first second)
    execute_process(COMMAND ${GENERATOR} ${WORK_DIR}/relation_table_${run}.txt RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "tarvelin-relgen failed on the ${run} run: ${result}")
    endif()
endforeach()
foreach(other ${WORK_DIR}/relation_table_second.txt ${BUILT_TEXT})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/relation_table_first.txt ${other}
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "relation table text differs from ${other}")
    endif()
endforeach()
file(REMOVE ${WORK_DIR}/relation_table_first.txt ${WORK_DIR}/relation_table_second.txt)
