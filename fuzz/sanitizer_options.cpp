// Linked into every libFuzzer target: AddressSanitizer keeps freed memory
// aside (its quarantine) to catch late uses, and records where each block
// was allocated. Its defaults (256 MB set aside, 30 frames a block) make a
// long run grow by hundreds of megabytes and spend much of its time in the
// allocator; a run of one input frees far less than this, so late uses are
// still caught. ASAN_OPTIONS given on the command line still win.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=8";
}
