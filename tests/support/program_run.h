/** @file program_run.h Runs the built program as a player would from a shell, for the command tests. */
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quill::test {

struct ProgramRun {
    int exitCode = -1;  // -1 when it could not be started or did not exit by itself
    std::string out;
    std::string err;
    /** Standard output, a line each. */
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

/**
 * Runs `QUILL_BINARY args` (shell-quoted arguments) with `environment` (shell assignments, may be empty)
 * before it, and `input` as standard input (none: an empty one).
 */
inline ProgramRun RunProgram(const std::string& args, const std::string& environment = "",
                             const std::string* input = nullptr) {
    static int calls = 0;
    const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(++calls);
    const std::string inPath = testing::TempDir() + "/quill_run_in_" + tag;
    const std::string errPath = testing::TempDir() + "/quill_run_err_" + tag;
    std::string command = environment + (environment.empty() ? "'" : " '") + QUILL_BINARY + "' " + args +
                          " 2>'" + errPath + "'";
    if (input) {
        std::ofstream(inPath, std::ios::binary) << *input;
        command += " <'" + inPath + "'";
    } else {
        command += " </dev/null";
    }
    ProgramRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errPath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        run.err = text.str();
    }
    std::remove(inPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

}  // namespace quill::test
