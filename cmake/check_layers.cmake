# Fails when a source folder includes a header of a folder above it in the layer order.
# Run as: cmake -DSOURCE_DIR=<repo>/src -P check_layers.cmake
set(layers core cards poker profile play sound ui net table history cardtables stayfold blackjack
    solitaire game2048 platform app)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp")
set(failures "")
foreach(path ${sources})
    string(REGEX MATCH "^[^/]+" folder "${path}")
    list(FIND layers "${folder}" own)
    if(own EQUAL -1)
        string(APPEND failures "  ${path}: folder '${folder}' has no place in the layer order\n")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"/]+/")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"/]+)/.*" "\\1" target "${line}")
        list(FIND layers "${target}" other)
        if(other GREATER own)
            string(APPEND failures "  ${path} includes ${target}/ (above ${folder}/)\n")
        endif()
        # A folder below a layer (table/hosting/) sits on top of that layer: its view/ module
        # imports the layer's view/, so the layer's view/ never includes it.
        if(path MATCHES "^${folder}/view/" AND line MATCHES "include[ \t]+\"${folder}/[^\"/]+/view/")
            string(APPEND failures "  ${path} includes a view below ${folder}/ (above ${folder}/view/)\n")
        endif()
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "Upward includes:\n${failures}")
endif()
