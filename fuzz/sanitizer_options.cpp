// Linked into every libFuzzer target: how AddressSanitizer runs them.
//  - Freed memory is kept aside (its quarantine) to catch late uses; the
//    default 256 MB makes every run touch fresh pages. A run of one input
//    frees far less than 16 MB, so late uses are still caught.
//  - No allocation stacks are recorded: the Qt libraries keep no frame
//    pointers, so the fast unwinder reads stacks of garbage through them,
//    each one new to the stack store, which then grows without end (several
//    hundred megabytes in ten minutes) and costs a good part of each run.
//    A finding is replayed with ASAN_OPTIONS=malloc_context_size=30 for the
//    full report.
// ASAN_OPTIONS given on the command line still win.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=0";
}
