set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

# The x87 unit rounds differently. SSE2 gives the numbers of the 64-bit builds, but needs a stack
# that is better aligned than a 32-bit host promises.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")

# In 32 bits, an exception passes only between modules that share one unwinder. That is in libgcc,
# which needs the thread library. The rest of the compiler's runtime is linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static-libstdc++)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static-libstdc++)
set(SHARED_UNWINDER libgcc_s_dw2-1.dll libwinpthread-1.dll)
