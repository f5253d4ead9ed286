// Linked into every program of a sanitizer build. Up to g++ 13 the sanitizers' __tls_get_addr
// hook mistakes a dynamic thread-local block that happens to start 16 bytes into a page for an
// old glibc's header and reads the words before it; LeakSanitizer's stop-the-world tracer then
// crashes at exit and fails a run that leaked nothing. The drivers that SDL loads (Mesa) own such
// blocks, so the window programs met it now and then. Without the hook the blocks are still
// scanned as the heap memory they are.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
