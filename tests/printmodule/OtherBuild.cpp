// A print module of another build of the program: it has the entry point but refuses this
// build's interface version, as a module left over from an older installation would.
extern "C" __attribute__((visibility("default"))) void *KvizoPrintModule(int)
{
    return nullptr;
}
