// Writes the seed corpus of every fuzz target: make_fuzz_seeds <folder> [target ...].
// With target names given, a target without seeds (or seeds for no such target) is
// an error, so a new fuzz target cannot go without a corpus.
#include <cstdio>
#include <set>
#include <string>

#include "tools/fuzz_seeds.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [target ...]\n", argv[0]);
        return 2;
    }
    const tol::tools::FuzzSeedMap seeds = tol::tools::FuzzSeeds();
    int status = 0;
    if (argc > 2) {
        std::set<std::string> targets(argv + 2, argv + argc);
        for (const std::string& t : targets)
            if (seeds.count(t) == 0 || seeds.at(t).empty()) {
                std::fprintf(stderr, "make_fuzz_seeds: no seeds for the fuzz target %s\n", t.c_str());
                status = 1;
            }
        for (const auto& [t, list] : seeds)
            if (targets.count(t) == 0) {
                std::fprintf(stderr, "make_fuzz_seeds: seeds for %s, which is no fuzz target\n", t.c_str());
                status = 1;
            }
    }
    if (!tol::tools::WriteFuzzSeeds(argv[1], seeds)) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot write below %s\n", argv[1]);
        return 1;
    }
    return status;
}
