// Linked into the program in the sanitized build only. The graphics driver is
// loaded with dlopen and unloaded before the leak check runs at exit, which then
// cannot tell whose memory leaked; kept loaded, its leaks are named by library
// and tests/sanitize/lsan.supp can set aside those, and only those.
extern "C" int dlclose(void*)
{
    return 0;
}
