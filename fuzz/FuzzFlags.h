#pragma once

// The flags a target gives libFuzzer unless its command line says
// otherwise (a flag given again later wins): called from
// LLVMFuzzerInitialize, which libFuzzer runs before it reads its flags.
// A target caps its inputs so (-max_len=N): libFuzzer then makes no longer
// input, and cuts a longer file of the corpus to that size as it reads it.

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

inline void DefaultFuzzFlags(int *Argc, char ***Argv, std::initializer_list<const char *> Flags)
{
    static std::vector<char *> args;
    args.clear();
    args.push_back((*Argv)[0]);
    for (const char *f : Flags)
        args.push_back(const_cast<char *>(f));
    for (int i = 1; i < *Argc; ++i)
        args.push_back((*Argv)[i]);
    args.push_back(nullptr);
    *Argc = int(args.size()) - 1;
    *Argv = args.data();
}

// The usual call: inputs capped at MaxLen bytes. Returns 0, for
// LLVMFuzzerInitialize to return.
inline int CapInputs(int *Argc, char ***Argv, size_t MaxLen)
{
    static std::string flag;
    flag = "-max_len=" + std::to_string(MaxLen);
    DefaultFuzzFlags(Argc, Argv, {flag.c_str()});
    return 0;
}
