set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

# The x87 unit rounds differently. SSE2 gives the numbers of the 64-bit builds, but needs a stack
# that is better aligned than a 32-bit host promises.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
