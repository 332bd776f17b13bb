# Corrects JUCE 7.0.5's VST3 wrapper, which copies a bus's channel map (a std::vector) at every
# audio block and so allocates on the audio thread: the wrapper compiles a copy taking a reference.
function(tarvelin_take_vst3_channel_map_by_reference wrapper_target)
    get_target_property(modules juce::juce_audio_processors INTERFACE_JUCE_MODULE_PATH)
    set(header_path "juce_audio_processors/format_types/juce_VST3Common.h")
    set(installed "${modules}/${header_path}")
    set(by_value "const auto mapping = map[busIndex];")
    set(by_reference "const auto& mapping = map[busIndex];")

    if(NOT EXISTS "${installed}")
        message(FATAL_ERROR "Cannot read JUCE's ${installed}, whose per-block copy the VST3 wrapper needs corrected.")
    endif()
    # A newer JUCE in its place configures the build again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${installed}")
    # CMake reads it with plain line feeds, which the compiler takes as well.
    file(READ "${installed}" text)

    string(FIND "${text}" "${by_value}" at)
    if(at EQUAL -1)
        message(STATUS "JUCE's VST3 wrapper copies no channel map per block here; ${installed} is used unchanged.")
        return()
    endif()

    string(REPLACE "${by_value}" "${by_reference}" corrected "${text}")
    set(folder "${CMAKE_BINARY_DIR}/juce_corrected")
    set(copy "${folder}/${header_path}")
    set(staged "${CMAKE_BINARY_DIR}/CMakeFiles/juce_VST3Common.h.corrected")
    file(WRITE "${staged}" "${corrected}")
    get_filename_component(copy_folder "${copy}" DIRECTORY)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E make_directory "${copy_folder}" RESULT_VARIABLE made)
    if(made EQUAL 0)
        # Written only when it changes, so configuring again rebuilds nothing.
        file(COPY_FILE "${staged}" "${copy}" RESULT copied ONLY_IF_DIFFERENT)
    else()
        set(copied "cannot create ${copy_folder}")
    endif()
    if(NOT copied STREQUAL "0")
        message(FATAL_ERROR "Cannot write the corrected copy of JUCE's juce_VST3Common.h to ${copy} (${copied}); "
                            "without it the VST3 wrapper allocates on the audio thread at every block.")
    endif()

    # The wrapper includes the header by its module path, so the copy ahead of JUCE's modules wins
    # there; every other target keeps the installed header.
    target_include_directories(${wrapper_target} BEFORE PRIVATE "${folder}")
    message(STATUS "JUCE's VST3 wrapper takes the channel map by reference: ${copy}")
endfunction()
