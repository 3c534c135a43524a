// Built into the programs that use SDL, in the asan preset only.
//
// SDL and SDL_image are built without frame pointers, so the fast unwinder
// stops inside them: a surface allocated there would be reported without
// the function of ours that asked for it, and no suppression could name
// it. These programs therefore record allocation stacks with the slow
// unwinder; programs without SDL keep the fast one, which they need for
// their many small allocations. ASAN_OPTIONS from the environment still
// override this.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
