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

# The program's QML is compiled when it is built (qtquick_compiler_add_resources): the program
# keeps the toolkit from caching compiled QML on disk, so QML packed as text would be compiled
# again at every start, before the first frame. Such resources register under their .qrc file's
# base name, which is therefore unique within a program.
find_package(Qt5QuickCompiler REQUIRED)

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
    # The test command runs the unit tests in the sanitizer build; its normal build then leaves
    # them out, neither built nor registered, so that ctest there runs only what the build made.
    if(QUILLSET_SKIP_UNIT_TESTS AND "unit" IN_LIST T_LABELS)
        return()
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    quillset_warnings(${T_NAME})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
    # The sanitizer build makes and runs the unit tests and the integration tests labelled
    # "sanitizer".
    if("unit" IN_LIST T_LABELS OR "sanitizer" IN_LIST T_LABELS)
        set_property(GLOBAL APPEND PROPERTY QUILLSET_SANITIZER_TESTS ${T_NAME})
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    if(QUILLSET_SANITIZE)
        # Leaks of third-party libraries that are not ours to mend.
        list(APPEND T_ENVIRONMENT
             "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan-suppressions.txt")
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        LABELS "${T_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;${QUILLSET_TEST_UPDATE_URL};${T_ENVIRONMENT}")
endfunction()

# quillset_add_app_tool(NAME name SOURCES ... PAGES file.qrc [LIBS ...] [END_TO_END file ...])
# A tool dialog of the application, from its own folder: quillset_app_<name> holds its controller
# (an object library, so that the registration in its sources always reaches the program) and
# quillset_app_<name>_qml its pages; both join quillset_app_tools, which the program links.
# The END_TO_END sources (the tool's end-to-end row and demo step) join quillset_e2e_tools.
# How a tool registers and what its sources hold: app/tools/base/ToolRegistry.h.
# Both lists exist before any module, so that the order of the tool folders does not matter.
add_library(quillset_app_tools INTERFACE)
add_library(quillset_e2e_tools INTERFACE)
function(quillset_add_app_tool)
    cmake_parse_arguments(T "" "NAME" "SOURCES;PAGES;LIBS;END_TO_END" ${ARGN})
    if(NOT TARGET quillset_app_toolbase)
        message(FATAL_ERROR "The tool ${T_NAME} needs app/tools/base built first")
    endif()
    if(NOT T_NAME OR NOT T_SOURCES OR NOT T_PAGES)
        message(FATAL_ERROR "quillset_add_app_tool needs NAME, SOURCES and PAGES")
    endif()
    set(tool quillset_app_${T_NAME})

    # The program takes these objects through $<TARGET_OBJECTS>, which does not carry what AUTOMOC
    # generates: the meta-object code is made here instead.
    set(moc_headers)
    foreach(source IN LISTS T_SOURCES)
        if(source MATCHES "\\.h$")
            file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${source} qobject REGEX "Q_OBJECT")
            if(qobject)
                list(APPEND moc_headers ${source})
            endif()
        endif()
    endforeach()
    qt5_wrap_cpp(moc_sources ${moc_headers})
    add_library(${tool} OBJECT ${T_SOURCES} ${moc_sources})
    set_target_properties(${tool} PROPERTIES AUTOMOC OFF)
    target_include_directories(${tool} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${tool} PUBLIC quillset_app_toolbase ${T_LIBS})
    quillset_warnings(${tool})

    # The pages are generated sources, built without our warning flags.
    qtquick_compiler_add_resources(pages ${T_PAGES})
    add_library(${tool}_qml OBJECT ${pages})
    target_link_libraries(${tool}_qml PRIVATE Qt5::Qml)

    target_sources(quillset_app_tools INTERFACE $<TARGET_OBJECTS:${tool}> $<TARGET_OBJECTS:${tool}_qml>)
    target_link_libraries(quillset_app_tools INTERFACE ${tool})

    if(T_END_TO_END)
        list(TRANSFORM T_END_TO_END PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
        target_sources(quillset_e2e_tools INTERFACE ${T_END_TO_END})
    endif()
endfunction()

# quillset_add_plugin_tool(NAME name SOURCES ... [LIBS ...] [FROM_MAJOR m] [TO_MAJOR m] [TESTING])
# One plug-in tool, from its folder plugin/tools/<name>: the static library quillset_tool_<name>
# of SOURCES, one of which declares the tool with QUILLSET_PLUGIN_TOOL(<name>) (see
# plugin/core/PluginTool.h). The tool joins the tool table of every plug-in build whose host major
# lies in FROM_MAJOR..TO_MAJOR (every build without them); the other builds contain none of its
# code. A TESTING tool joins only the builds that name it (quillset_add_plugin_build TOOLS).
function(quillset_add_plugin_tool)
    cmake_parse_arguments(T "TESTING" "NAME;FROM_MAJOR;TO_MAJOR" "SOURCES;LIBS" ${ARGN})
    if(NOT T_NAME OR NOT T_SOURCES)
        message(FATAL_ERROR "quillset_add_plugin_tool: NAME and SOURCES are needed")
    endif()
    if(NOT T_FROM_MAJOR)
        set(T_FROM_MAJOR 0)
    endif()
    if(NOT T_TO_MAJOR)
        set(T_TO_MAJOR 9999)
    endif()
    set(target quillset_tool_${T_NAME})
    add_library(${target} STATIC ${T_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC quillset_plugin_core ${T_LIBS})
    set_target_properties(${target} PROPERTIES
        QUILLSET_FROM_MAJOR ${T_FROM_MAJOR} QUILLSET_TO_MAJOR ${T_TO_MAJOR})
    quillset_warnings(${target})
    if(NOT T_TESTING)
        set_property(GLOBAL APPEND PROPERTY QUILLSET_PLUGIN_TOOLS ${T_NAME})
    endif()
endfunction()

# quillset_add_plugin_tool_table(target MAJOR m [TOOLS ...])
# The tool table of a build for host major m (pluginTools()), as the object library `target`
# that links the tools' libraries: every tool added so far whose range holds m, in the order in
# which they were added, then those of TOOLS whose range holds m.
function(quillset_add_plugin_tool_table target)
    cmake_parse_arguments(T "" "MAJOR" "TOOLS" ${ARGN})
    get_property(tools GLOBAL PROPERTY QUILLSET_PLUGIN_TOOLS)
    list(APPEND tools ${T_TOOLS})
    set(declarations "")
    set(entries "")
    set(libraries "")
    foreach(tool IN LISTS tools)
        get_target_property(from quillset_tool_${tool} QUILLSET_FROM_MAJOR)
        get_target_property(to quillset_tool_${tool} QUILLSET_TO_MAJOR)
        if(T_MAJOR LESS from OR T_MAJOR GREATER to)
            continue()
        endif()
        string(APPEND declarations "PluginTool quillsetPluginTool_${tool}();\n")
        string(APPEND entries "        quillsetPluginTool_${tool}(),\n")
        list(APPEND libraries quillset_tool_${tool})
    endforeach()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT [[
// Written by the build from the tools' declarations (quillset_add_plugin_tool) for host major
// @T_MAJOR@.
#include "plugin/core/PluginTool.h"

#include <vector>

@declarations@
std::span<const PluginTool> pluginTools()
{
    static const std::vector<PluginTool> tools = {
@entries@    };
    return tools;
}
]] @ONLY)
    # Objects rather than an archive: the tools' code that asks for the table finds it wherever
    # the table stands on the link line.
    add_library(${target} OBJECT ${source})
    target_link_libraries(${target} PUBLIC quillset_plugin_core ${libraries})
    quillset_warnings(${target})
endfunction()

# quillset_add_plugin_build(target MAJOR m OUTPUT_DIRECTORY dir [TOOLS ...])
# One plug-in build, dir/quillset-<year>.aip (year = m + 1996): the plug-in object, compiled
# once for all builds, with the tool table for host major m (TOOLS: TESTING tools besides the
# others) and the one line that differs between builds, plugin/builds/BuildMajor.cpp.
function(quillset_add_plugin_build target)
    cmake_parse_arguments(B "" "MAJOR;OUTPUT_DIRECTORY" "TOOLS" ${ARGN})
    if(NOT B_MAJOR OR NOT B_OUTPUT_DIRECTORY)
        message(FATAL_ERROR "quillset_add_plugin_build: MAJOR and OUTPUT_DIRECTORY are needed")
    endif()
    math(EXPR year "${B_MAJOR} + 1996")
    set(builds ${PROJECT_SOURCE_DIR}/plugin/builds)
    quillset_add_plugin_tool_table(${target}_tools MAJOR ${B_MAJOR} TOOLS ${B_TOOLS})
    add_library(${target} MODULE ${builds}/BuildMajor.cpp)
    target_compile_definitions(${target} PRIVATE QUILLSET_HOST_MAJOR_VERSION=${B_MAJOR})
    target_link_libraries(${target} PRIVATE quillset_plugin_handlers ${target}_tools)
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        SUFFIX ".aip"
        OUTPUT_NAME quillset-${year}
        LIBRARY_OUTPUT_DIRECTORY ${B_OUTPUT_DIRECTORY}
        LINK_DEPENDS ${builds}/exports.map)
    target_link_options(${target} PRIVATE
        -Wl,--version-script=${builds}/exports.map -Wl,--no-undefined)
    quillset_warnings(${target})
endfunction()

# quillset_add_plugin_tool_test(TOOL name KIND kind SOURCES ... [IN_HOST] [LIBS ...])
# A unit test of a plug-in tool, plugin_<name>_<kind>_test: SOURCES with the tool's library, the
# build that the tests stand for (major 30) and GoogleTest's main. IN_HOST: the tool's code runs
# against the stand-in host's suites (PluginHostTest::startLinked(), the suites-only plug-in).
function(quillset_add_plugin_tool_test)
    cmake_parse_arguments(T "IN_HOST" "TOOL;KIND" "SOURCES;LIBS" ${ARGN})
    set(libs quillset_tool_${T_TOOL} ${T_LIBS} quillset_plugin_test_build)
    if(T_IN_HOST)
        list(APPEND libs quillset_plugin_suites_only quillset_plugin_host_testing)
    endif()
    quillset_add_test(NAME plugin_${T_TOOL}_${T_KIND}_test
        SOURCES ${T_SOURCES}
        LIBS ${libs} GTest::gtest_main
        LABELS unit)
endfunction()

# quillset_add_plugin_tool_benchmark(TOOL name SOURCES ... [HOSTED] [LIBS ...])
# The benchmark of a plug-in tool, plugin_<name>_benchmark, when benchmarks are built: the tool's
# code linked into the program with the stand-in host's document model (LinkedHost.h), or, HOSTED,
# a plug-in build loaded into the stand-in host (HostedBuild.h).
function(quillset_add_plugin_tool_benchmark)
    cmake_parse_arguments(T "HOSTED" "TOOL" "SOURCES;LIBS" ${ARGN})
    if(NOT QUILLSET_BUILD_BENCHMARKS)
        return()
    endif()
    set(target plugin_${T_TOOL}_benchmark)
    add_executable(${target} ${T_SOURCES})
    if(T_HOSTED)
        target_link_libraries(${target} PRIVATE quillset_plugin_hosted_build ${T_LIBS})
    else()
        target_link_libraries(${target} PRIVATE quillset_tool_${T_TOOL} ${T_LIBS}
            quillset_plugin_test_build quillset_plugin_suites_only quillset_plugin_linked_host
            quillset_benchkit)
    endif()
    quillset_warnings(${target})
endfunction()

# quillset_add_plugin_host_test(NAME name SOURCES ...)
# A test program of a plug-in tool run in the stand-in host (plugin/core/testing/PluginHostTest.h):
# the plug-in builds loaded into the host, driven by the scripted application. One plug-in per
# process, so each test of the program runs in a process of its own, named "<name>.<test>".
function(quillset_add_plugin_host_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES" ${ARGN})
    if(NOT T_NAME OR NOT T_SOURCES)
        message(FATAL_ERROR "quillset_add_plugin_host_test: NAME and SOURCES are needed")
    endif()
    include(GoogleTest)
    add_executable(${T_NAME}_test ${T_SOURCES})
    target_link_libraries(${T_NAME}_test PRIVATE quillset_plugin_host_testing GTest::gtest_main)
    add_dependencies(${T_NAME}_test quillset_plugin_builds)
    quillset_warnings(${T_NAME}_test)
    gtest_discover_tests(${T_NAME}_test
        TEST_PREFIX "${T_NAME}."
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        PROPERTIES LABELS integration TIMEOUT 60
                   ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
endfunction()
