// Settings of the sanitizer runtimes, linked into every program of a sanitized build so that a run by
// hand behaves like a run through ctest.

// NOLINTBEGIN(bugprone-reserved-identifier): the runtimes look these names up.
#define KV_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char*

KV_SANITIZER_HOOK __ubsan_default_options()
{
    return "print_stacktrace=1";
}

KV_SANITIZER_HOOK __lsan_default_options()
{
    return "print_suppressions=0";
}

// Fontconfig keeps its configuration behind offsets, which the leak checker cannot follow. libdbus keeps the
// buffer of its session-bus lookup until the process ends; the tests switch the bus off, a run by hand has
// one.
KV_SANITIZER_HOOK __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

KV_SANITIZER_HOOK __tsan_default_options()
{
    return "halt_on_error=1:second_deadlock_stack=1";
}

// Qt is not instrumented and synchronises through futexes, which the thread sanitizer cannot see.
// libxcb unlocks its own mutexes by tail calls. They seem to come from Qt and go unseen, so those mutexes
// look locked for ever; no data race is hidden by excusing that.
// JACK's ring for one writer and one reader, which RtMidi sends through, orders its bytes and indices with
// barriers inside libjack, which is not instrumented either. A client whose server has died is abandoned,
// because closing it can hang; libjack's thread for it ends but is never joined.
KV_SANITIZER_HOOK __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so\n"
           "called_from_lib:libQt6DBus.so\n"
           "called_from_lib:libQt6Gui.so\n"
           "called_from_lib:libQt6Widgets.so\n"
           "called_from_lib:libQt6XcbQpa.so\n"
           "mutex:libxcb.so\n"
           "deadlock:libxcb.so\n"
           "race:jack_ringbuffer_*\n"
           "thread:libjack.so\n";
}
// NOLINTEND(bugprone-reserved-identifier)
