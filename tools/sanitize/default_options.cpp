// Linked into every program of a sanitizer build, so that a test, the sim or
// the game run by hand stop at the first report, the same as in CI.
extern "C" {

const char* __asan_default_options()
{
    return "halt_on_error=1:detect_leaks=1:abort_on_error=0:strict_string_checks=1";
}

const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

const char* __lsan_default_options() { return "suppressions=" LEAK_SUPPRESSIONS; }
}
