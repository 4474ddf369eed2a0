// The programs' command lines: the input split at NUL bytes into arguments, parsed by the
// runner's parser, the assembler's and, when the window is built, the window's. Files they
// name are looked at, never written.
#include <string>
#include <vector>

#include "asm/asm_options.h"
#include "fuzz_support.h"
#include "headless/headless_options.h"
#ifdef QORVA_FUZZ_WINDOW_OPTIONS
#include "host/base/window_options.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"program"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(char(data[i]));
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    argv.push_back(nullptr);
    const int argc = int(words.size());

    HeadlessOptions headless;
    std::string error;
    if (!parseHeadlessOptions(argc, argv.data(), headless, error) && error.empty())
        finding("a refused command line without a message");
    AsmOptions asmOptions;
    parseAsmOptions(argc, argv.data(), asmOptions);
#ifdef QORVA_FUZZ_WINDOW_OPTIONS
    WindowOptions window;
    error.clear();
    if (!parseWindowOptions(argc, argv.data(), window, error) && error.empty())
        finding("a refused window command line without a message");
#endif
    return 0;
}
