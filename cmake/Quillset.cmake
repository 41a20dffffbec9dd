# Shared build settings of the Quillset modules.

# The deliverables keep their macOS bundle shape so that path rules work unchanged.
set(QUILLSET_BUNDLE_DIR ${CMAKE_BINARY_DIR}/Quillset.app)
set(QUILLSET_MACOS_DIR ${QUILLSET_BUNDLE_DIR}/Contents/MacOS)
set(QUILLSET_FRAMEWORKS_DIR ${QUILLSET_BUNDLE_DIR}/Contents/Frameworks)
set(QUILLSET_RESOURCES_DIR ${QUILLSET_BUNDLE_DIR}/Contents/Resources)
set(QUILLSET_EXTENSIONS_DIR ${QUILLSET_RESOURCES_DIR}/Extensions)
set(QUILLSET_TOOLS_DIR ${CMAKE_BINARY_DIR}/bin)
file(MAKE_DIRECTORY ${QUILLSET_MACOS_DIR} ${QUILLSET_FRAMEWORKS_DIR} ${QUILLSET_EXTENSIONS_DIR}
     ${QUILLSET_TOOLS_DIR})

# Helper programs and test binaries land in build/bin unless a target says otherwise.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${QUILLSET_TOOLS_DIR})

if(QUILLSET_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Warnings as errors for our own code (not for generated sources).
function(quillset_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Tests never reach the maker's update service: every update check goes to a closed loopback port.
set(QUILLSET_TEST_UPDATE_URL "QUILLSET_UPDATE_URL=http://127.0.0.1:9/updates")

# quillset_add_test(NAME name SOURCES ... [LIBS ...] [LABELS ...] [ENVIRONMENT ...] [TIMEOUT s])
# Builds one test program and registers it with CTest. GoogleTest programs link GTest::gtest_main
# themselves through LIBS; Qt Test programs link Qt5::Test.
function(quillset_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT;ARGS" ${ARGN})
    if(NOT QUILLSET_BUILD_TESTS)
        return()
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    quillset_warnings(${T_NAME})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
    if("unit" IN_LIST T_LABELS)
        set_property(GLOBAL APPEND PROPERTY QUILLSET_UNIT_TESTS ${T_NAME})
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        LABELS "${T_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;${QUILLSET_TEST_UPDATE_URL};${T_ENVIRONMENT}")
endfunction()
