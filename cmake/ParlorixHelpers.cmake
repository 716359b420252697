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

# parlorix_test(<name> SOURCES ... DEPS ... [LABELS ...] [SCREEN])
#   One GoogleTest program; each test case becomes a CTest test. SCREEN tests run offscreen.
#   Tests labelled "slow" stay out of the debug suite and run in the optimized pass of `make test`.
function(parlorix_test name)
    cmake_parse_arguments(ARG "SCREEN" "" "SOURCES;DEPS;LABELS" ${ARGN})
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
    if("slow" IN_LIST ARG_LABELS)
        add_dependencies(slow-tests ${name})
    endif()
endfunction()
