# Fails when two files compiled in one batch (a unity build) each define a function of their own
# (in an anonymous namespace, or static) of the same name. Within a batch each file sees the
# other's helpers, so a call can quietly pick a neighbour's overload that is a better match (a test
# would then check something else); files in one batch name their own helpers apart.
# Run as: cmake -DBINARY_DIR=<build folder> -P check_unity_batches.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE batches "${BINARY_DIR}/*/unity_*_cxx.cxx")
set(failures "")
foreach(batch ${batches})
    file(STRINGS "${batch}" includes REGEX "^#include \"")
    set(seen_names "")
    foreach(line ${includes})
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" source "${line}")
        # What Qt's tools generate names its own functions apart.
        cmake_path(IS_PREFIX BINARY_DIR "${source}" generated)
        if(generated)
            continue()
        endif()
        # Definitions start at the left margin: a return type, the name and its parameters, on a
        # line that is not a declaration (which ends with ';'). Those of the file's own are in an
        # anonymous namespace or static; the others are declared in a header for every file.
        file(STRINGS "${source}" heads
             REGEX "^(namespace {|} // namespace|[A-Za-z_][^=;(]*[ *&][A-Za-z_][A-Za-z0-9_]*\\()")
        set(names "")
        set(own OFF)
        foreach(head ${heads})
            if(head MATCHES "^namespace {")
                set(own ON)
                continue()
            elseif(head MATCHES "^} // namespace")
                set(own OFF)
                continue()
            elseif(head MATCHES "^(TEST|using|namespace|struct|class|enum|template|return|typedef|friend)[^A-Za-z0-9_]"
                   OR head MATCHES ";[ \t]*$" OR NOT (own OR head MATCHES "^static "))
                continue()
            endif()
            string(REGEX MATCH "[ *&]([A-Za-z_][A-Za-z0-9_]*)\\(" name "${head}")
            set(name "${CMAKE_MATCH_1}")
            if(name MATCHES "^operator" OR name IN_LIST names)
                continue()
            endif()
            list(APPEND names "${name}")
            if(DEFINED owner_${name})
                string(APPEND failures "  ${name}: ${owner_${name}} and ${source}\n")
            else()
                set(owner_${name} "${source}")
                list(APPEND seen_names "${name}")
            endif()
        endforeach()
    endforeach()
    foreach(name ${seen_names})
        unset(owner_${name})
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "Files compiled in one batch define functions of the same name:\n${failures}")
endif()
list(LENGTH batches count)
message(STATUS "${count} batches, no function name defined twice")
