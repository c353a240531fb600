// Preloaded into the program under LeakSanitizer: dlclose does nothing, so the
// GL driver that Mesa loads stays mapped until the leak check at exit. Only
// then can the check name the driver's module, which the suppressions need to
// tell the driver's own allocations from the program's.
extern "C" int dlclose(void*) { return 0; }
