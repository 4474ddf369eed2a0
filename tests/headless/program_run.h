// The real qorva-headless run in a test's own folder, its exit status and output kept.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

struct Outcome {
    int status = -1;
    std::string out, err;
};

inline std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program in `dir` with `arguments` (shell words), after the variable assignments in
// `environment`.
inline Outcome runHeadlessProgram(const TempDir& dir, const std::string& arguments,
                                  const std::string& environment = "") {
    const std::string command = "cd '" + dir.path + "' && " + environment + " '" +
                                QORVA_HEADLESS_PROGRAM "' " + arguments + " >out.txt 2>err.txt";
    Outcome outcome;
    const int raw = std::system(command.c_str());
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = slurp(dir.file("out.txt"));
    outcome.err = slurp(dir.file("err.txt"));
    return outcome;
}
