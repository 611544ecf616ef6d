# The shapes that every folder's CMakeLists.txt is written in.

# One precompiled header, cmake/pch/<name>.h, for many targets to share.
function(zelk_precompiled_headers name)
    cmake_parse_arguments(arg "" "" "LINK" ${ARGN})
    add_library(pch_${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp)
    target_link_libraries(pch_${name} PRIVATE ${arg_LINK})
    target_precompile_headers(pch_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${name}.h)
endfunction()

function(zelk_add_folders)
    foreach(folder ${ARGN})
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Every source file in and under the current folder, but for main.cpp.
function(zelk_folder_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The current folder as the library zelk_<name>. HEADLESS is for code without windows, MOC for code with Q_OBJECT,
# FLAT for a folder whose subfolders are libraries of their own.
function(zelk_library name)
    cmake_parse_arguments(arg "FLAT;HEADLESS;MOC" "" "LINK;PRIVATE" ${ARGN})
    if(arg_FLAT)
        file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    else()
        zelk_folder_sources(sources)
    endif()
    add_library(zelk_${name} STATIC ${sources})
    target_link_libraries(zelk_${name} PUBLIC ${arg_LINK} PRIVATE ${arg_PRIVATE})
    set_target_properties(zelk_${name} PROPERTIES AUTOMOC ${arg_MOC})
    if(arg_HEADLESS)
        target_precompile_headers(zelk_${name} REUSE_FROM pch_core)
    else()
        target_link_libraries(zelk_${name} PUBLIC Qt6::Widgets)
        target_precompile_headers(zelk_${name} REUSE_FROM pch_widgets)
    endif()
endfunction()

# The current folder as the GoogleTest program test_<name>. Each of its tests runs in a process of its own.
function(zelk_tests name)
    cmake_parse_arguments(arg "MOC" "" "LINK;PROPERTIES" ${ARGN})
    zelk_folder_sources(sources)
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE zelk_test_main ${arg_LINK})
    add_dependencies(test_${name} scripted-service)
    target_precompile_headers(test_${name} REUSE_FROM pch_tests)
    set_target_properties(test_${name} PROPERTIES AUTOMOC ${arg_MOC})
    gtest_discover_tests(test_${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES PROPERTIES TIMEOUT 300 ${arg_PROPERTIES})
endfunction()

# A Google Benchmark program, bench_<name>, which scripts/bench builds and runs.
function(zelk_bench name)
    cmake_parse_arguments(arg "" "" "SOURCES;LINK" ${ARGN})
    add_executable(bench_${name} EXCLUDE_FROM_ALL ${arg_SOURCES})
    target_link_libraries(bench_${name} PRIVATE zelk_bench_main ${arg_LINK})
    target_precompile_headers(bench_${name} REUSE_FROM pch_tests)
    add_dependencies(bench_${name} scripted-service)
    add_dependencies(benches bench_${name})
endfunction()

# A libFuzzer program, fuzz_<name>, which scripts/fuzz builds and runs.
function(zelk_fuzzer name)
    cmake_parse_arguments(arg "" "" "SOURCES;LINK" ${ARGN})
    if(ZELK_FUZZ)
        add_executable(fuzz_${name} ${arg_SOURCES})
        target_link_libraries(fuzz_${name} PRIVATE ${arg_LINK})
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    endif()
endfunction()

# Has wayland-scanner write a Wayland protocol's client header for `target`, and the protocol's code, which the
# source `includer` includes, into the binary folder's wayland/. With SERVER, the server's header too.
function(zelk_wayland_protocol target xml includer)
    cmake_parse_arguments(PARSE_ARGV 3 arg "SERVER" "" "")
    pkg_get_variable(scanner wayland-scanner wayland_scanner)
    get_filename_component(name ${xml} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/wayland)
    set(headers ${out}/${name}-client.h)
    set(servers)
    if(arg_SERVER)
        list(APPEND headers ${out}/${name}-server.h)
        set(servers COMMAND ${scanner} server-header ${xml} ${out}/${name}-server.h)
    endif()
    add_custom_command(OUTPUT ${out}/${name}.c ${headers}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND ${scanner} private-code ${xml} ${out}/${name}.c
        COMMAND ${scanner} client-header ${xml} ${out}/${name}-client.h
        ${servers}
        DEPENDS ${xml})
    target_sources(${target} PRIVATE ${headers})
    set_property(SOURCE ${includer} APPEND PROPERTY OBJECT_DEPENDS ${out}/${name}.c)
endfunction()
