// GCC's start-up code gives a DLL's unwind tables to the shared unwinder whenever the process has
// loaded that. A DLL with its own unwinder would then find no handler, and abort at its first
// throw. The linker puts this function in the place of that code.
#include <cstdlib>

extern "C" {

extern char unwind_tables[] asm(".startof..eh_frame");  // the linker defines it

void __register_frame(void* tables);
void __deregister_frame(void* tables);

void __wrap___gcc_register_frame() {
    __register_frame(unwind_tables);
    std::atexit([] { __deregister_frame(unwind_tables); });
}

}  // extern "C"
