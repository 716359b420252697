# parlorix_library(<name> [QT] SOURCES ... DEPS ...)
#   A subsystem library parlorix_<name>. Pure model libraries never link Qt.
function(parlorix_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(parlorix_${name} STATIC ${ARG_SOURCES})
    # Model libraries are plain C++: no Qt code generators.
    set_target_properties(parlorix_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_include_directories(parlorix_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(parlorix_${name} PUBLIC ${ARG_DEPS})
endfunction()

# parlorix_test_library(<name> SOURCES ... DEPS ...)
#   Code several test programs share (a screen fixture, a test server): compiled once into a
#   library they link, with the include folders and definitions of a test program.
function(parlorix_test_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        PARLORIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        PARLORIX_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output")
endfunction()

# The libraries that take in what other machines send, or what is read back from disk: the nearby
# and online links and their wire decoders, the hosts and guests of friends' poker and card tables,
# the saved games, and the platform's sockets, discovery and chat client.
set(PARLORIX_HOSTILE_INPUT_LIBRARIES
    parlorix_net parlorix_net_online parlorix_table parlorix_table_online parlorix_cardtables
    parlorix_platform parlorix_platform_nearby parlorix_platform_online)

# parlorix_link_closure(<out> <library>...)
#   Every target the libraries bring into a link, directly or through one another.
function(parlorix_link_closure out)
    set(seen "")
    set(todo ${ARGN})
    while(todo)
        list(POP_FRONT todo item)
        if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
            set(item "${CMAKE_MATCH_1}")
        endif()
        if(NOT TARGET "${item}" OR item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${item}")
        get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
        if(libs)
            list(APPEND todo ${libs})
        endif()
        get_target_property(imported ${item} IMPORTED)
        get_target_property(type ${item} TYPE)
        if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(libs ${item} LINK_LIBRARIES)
            if(libs)
                list(APPEND todo ${libs})
            endif()
        endif()
    endwhile()
    set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# parlorix_faces_hostile_input(<out> <library>...)
#   TRUE when a test program linking these libraries runs code that takes in what peers, servers
#   or files send (PARLORIX_HOSTILE_INPUT_LIBRARIES) without drawing screens. `make test` runs such
#   programs a second time under AddressSanitizer and UndefinedBehaviorSanitizer (label
#   "hostile-input"). Screen programs are left to `make test-asan`: their QML modules are most of
#   the build, and the code they reach through the platform is tested without screens as well.
function(parlorix_faces_hostile_input out)
    parlorix_link_closure(closure ${ARGN})
    set(faces FALSE)
    foreach(lib IN LISTS PARLORIX_HOSTILE_INPUT_LIBRARIES)
        if(lib IN_LIST closure)
            set(faces TRUE)
        endif()
    endforeach()
    if("Qt6::Quick" IN_LIST closure)
        set(faces FALSE)
    endif()
    set(${out} ${faces} PARENT_SCOPE)
endfunction()

# parlorix_hostile_input_test(<program> <test>...)
#   Runs these CTest tests, which run <program>, in the sanitized pass of `make test` too.
function(parlorix_hostile_input_test program)
    foreach(test IN LISTS ARGN)
        get_test_property(${test} LABELS labels)
        if(NOT labels)
            set(labels "")
        endif()
        list(APPEND labels hostile-input)
        set_tests_properties(${test} PROPERTIES LABELS "${labels}")
    endforeach()
    add_dependencies(hostile-input-tests ${program})
endfunction()

# parlorix_test(<name> SOURCES ... DEPS ... [LABELS ...] [SCREEN] [OPENGL <gtest filter>])
#   One GoogleTest program; each test case becomes a CTest test. SCREEN tests run offscreen.
#   Tests labelled "slow" stay out of the debug suite and run in the optimized pass of `make test`.
#   A program that reaches the hostile-input libraries gets the label "hostile-input" as well
#   (parlorix_faces_hostile_input), so its tests, old and new, also run under the sanitizers.
#   The cases OPENGL selects run a second time as "<case>.opengl": on the OpenGL renderer in a
#   private X server each starts itself, comparing every picture they save with the software
#   renderer's (tests/support/screen_paths.hpp).
function(parlorix_test name)
    cmake_parse_arguments(ARG "SCREEN" "OPENGL" "SOURCES;DEPS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    if(PARLORIX_PRECOMPILE_TESTS)
        target_precompile_headers(${name} REUSE_FROM parlorix_test_pch)
        target_compile_options(${name} PRIVATE -fPIC)
        # Qt's moc output for the program (empty for most) reads none of the test headers: loading
        # the precompiled one would be most of its compile.
        set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    # g++ 12 at -O3 warns of overlapping copies inside std::string's operator+ where there are none.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
    # Tests find the source tree and their output folder through these definitions.
    target_compile_definitions(${name} PRIVATE
        PARLORIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        PARLORIX_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output")
    set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_LABELS)
        list(APPEND props LABELS "${ARG_LABELS}")
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 120
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${props})
    if(ARG_OPENGL)
        gtest_discover_tests(${name}
            TEST_SUFFIX .opengl
            TEST_FILTER "${ARG_OPENGL}"
            DISCOVERY_TIMEOUT 120
            DISCOVERY_MODE PRE_TEST
            PROPERTIES ENVIRONMENT "PARLORIX_SCREEN_RENDERER=opengl" LABELS "opengl;${ARG_LABELS}")
    endif()
    if("slow" IN_LIST ARG_LABELS)
        add_dependencies(slow-tests ${name})
    endif()
    parlorix_faces_hostile_input(hostile ${ARG_DEPS})
    if(hostile)
        # The labels are set again, with this one, once CTest has listed the program's tests:
        # a list of labels cannot pass through the discovery's own properties.
        set(labeller "${CMAKE_CURRENT_BINARY_DIR}/${name}_hostile_input.cmake")
        list(APPEND ARG_LABELS hostile-input)
        file(WRITE "${labeller}" "if(${name}_TESTS)\n"
            "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${ARG_LABELS}\")\n"
            "endif()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labeller}")
        add_dependencies(hostile-input-tests ${name})
    endif()
endfunction()

# parlorix_setup_qml_modules(<dir>)
#   How every QML module under <dir> is built:
#   - its QML files are compiled to byte code only. The QML cache compiler of Qt 6.4 writes the
#     C++ it makes of bindings in an order that follows memory addresses, so two builds of the
#     same sources would give different programs; byte code alone comes out the same every time
#     (and builds in a fraction of the time).
#   - what Qt generates for it (the byte code, the meta-object and type registration code) starts
#     from the same heavy Qt headers in every file: those files share one precompiled header. Our
#     own sources keep compiling without it, so each still has to name every header it needs.
function(parlorix_setup_qml_modules dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        parlorix_setup_qml_modules("${sub}")
    endforeach()
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(uri ${target} QT_QML_MODULE_URI)
        if(NOT uri)
            continue()
        endif()
        set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
        target_precompile_headers(${target} PRIVATE <QtQml/qqmlprivate.h>)
        get_target_property(target_dir ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${target_dir}")
            cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${source}" ours)
            cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" generated)
            if(ours AND NOT generated)
                set_source_files_properties("${source}" TARGET_DIRECTORY ${target}
                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            endif()
        endforeach()
    endforeach()
endfunction()
