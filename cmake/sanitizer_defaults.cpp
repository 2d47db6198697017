// Settings of the sanitizer runtimes, linked into every program of a sanitized build so that a run by
// hand behaves like a run through ctest.

#include <cstdlib>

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

#ifdef __SANITIZE_THREAD__
// Two ways of Qt's that the thread sanitizer cannot follow are switched off before Qt starts.
// - For shared memory the X server sends Qt descriptors. The sanitizer sees them arrive but not close, and
//   reports a race when another thread opens a file under the same number.
// - GLib's event loop, which Qt would use, wakes a thread through a descriptor that the woken thread made,
//   ordered by GLib's own locks, which the sanitizer cannot see either. Qt's own loop is the one it knows.
__attribute__((constructor)) static void avoidWhatTheThreadSanitizerCannotFollow()
{
    setenv("QT_XCB_NO_MITSHM", "1", 0);
    setenv("QT_NO_GLIB", "1", 0);
}
#endif

// Qt is not instrumented and synchronises through futexes, which the thread sanitizer cannot see.
// libxcb unlocks its own mutexes by tail calls. They seem to come from Qt and go unseen, so those mutexes
// look locked for ever; no data race is hidden by excusing that.
// JACK's ring for one writer and one reader, which RtMidi sends through, orders its bytes and indices with
// barriers inside libjack, which is not instrumented either. A client whose server has died is abandoned,
// because closing it can hang; libjack's thread for it ends but is never joined.
// libdbus, which only Qt's bus module calls, makes a connection and its messages on one of Qt's threads and
// uses them on another, handed over under Qt's locks; like libxcb it also unlocks its mutexes by tail calls.
// Its inner functions are not named in the installed library, so the library stands for them.
// glibc keeps the stacks of ended threads for new ones. When it trims that cache, the thread that does so
// frees an ended thread's thread-local blocks, which the loader made for it; the two are ordered by glibc's
// lock of the cache, which is out of the sanitizer's sight, and both sides lie in the loader.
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
           "thread:libjack.so\n"
           "race:libdbus-1.so\n"
           "mutex:libdbus-1.so\n"
           "deadlock:libdbus-1.so\n"
           "race:_dl_deallocate_tls\n";
}
// NOLINTEND(bugprone-reserved-identifier)
