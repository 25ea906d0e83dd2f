# quorvex_add_library(name [SANITIZED] SOURCES ... LIBS ... [INCLUDE dirs])
# Builds one library from one source list. With SANITIZED, and QUORVEX_SANITIZE on (the build
# ./test makes) or the libFuzzer build (QUORVEX_FUZZ, clang), the library is compiled under
# AddressSanitizer and UndefinedBehaviorSanitizer, once: every test and program that links it runs
# its code under the sanitizers, so the tests of the widget-free logic, the fuzz-corpus replays and
# the end-to-end runs of the programs all check it, and no second copy is compiled.
option(QUORVEX_SANITIZE
    "Compile the widget-free libraries under AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(QUORVEX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
# The build the tests run keeps line tables only (-g1, not the full -g of RelWithDebInfo): a
# sanitizer's report still names the file and line of every frame, inlined ones too, and the
# compiler writes a quarter less.
if(QUORVEX_SANITIZE)
    add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
endif()
if(QUORVEX_FUZZ)
    list(APPEND QUORVEX_SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
endif()

function(quorvex_add_library name)
    cmake_parse_arguments(L "SANITIZED" "" "SOURCES;LIBS;INCLUDE" ${ARGN})
    if(NOT L_INCLUDE)
        set(L_INCLUDE ${PROJECT_SOURCE_DIR}/src)
    endif()
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${L_INCLUDE})
    target_link_libraries(${name} PUBLIC ${L_LIBS})
    if(L_SANITIZED AND (QUORVEX_SANITIZE OR QUORVEX_FUZZ))
        # Compiled sanitized here only; whatever links the library links the sanitizers' runtime.
        target_compile_options(${name} PRIVATE ${QUORVEX_SANITIZER_FLAGS})
        target_link_options(${name} INTERFACE -fsanitize=address,undefined)
    endif()
endfunction()
