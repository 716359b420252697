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

# parlorix_test(<name> SOURCES ... DEPS ... [LABELS ...] [SCREEN] [OPENGL <gtest filter>])
#   One GoogleTest program; each test case becomes a CTest test. SCREEN tests run offscreen.
#   Tests labelled "slow" stay out of the debug suite and run in the optimized pass of `make test`.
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
