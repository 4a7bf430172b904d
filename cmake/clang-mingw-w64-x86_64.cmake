# Cross build for 64-bit Windows with Debian's clang on the same mingw-w64 headers and runtime as the GCC build,
# with GCC's C++ library of the posix thread model (for std::thread) and the LLVM linker.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DV_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${DV_MINGW_PREFIX})
set(CMAKE_CXX_COMPILER_TARGET ${DV_MINGW_PREFIX})
set(CMAKE_RC_COMPILER ${DV_MINGW_PREFIX}-windres)

# Clang does not look for GCC's C++ library of the mingw-w64 target; that GCC's own folder holds it.
execute_process(COMMAND ${DV_MINGW_PREFIX}-g++-posix -print-libgcc-file-name
                OUTPUT_VARIABLE dv_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(dv_gcc_dir ${dv_libgcc} DIRECTORY)
set(dv_cxx_headers ${dv_gcc_dir}/include/c++)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${dv_cxx_headers} ${dv_cxx_headers}/${DV_MINGW_PREFIX}
    ${dv_cxx_headers}/backward)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -pthread -L${dv_gcc_dir}")

set(CMAKE_FIND_ROOT_PATH /usr/${DV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
