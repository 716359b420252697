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
