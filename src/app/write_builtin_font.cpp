// Writes the built-in character generator as a 4,096-byte font file.
#include <cstdio>

#include "machine/builtin_font.h"
#include "support/atomic_write.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qorva-write-font FILE\n");
        return 2;
    }
    if (!writeFileAtomically(argv[1], builtinFont, sizeof builtinFont)) {
        std::fprintf(stderr, "qorva-write-font: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
