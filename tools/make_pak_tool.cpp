// Packs a folder into a data archive.
//   make_pak [--version V] [--compress] [--encipher whole|head] [--prefix P] <folder> <archive>
// Every file below <folder> becomes the entry P + its relative path with backslashes
// (P defaults to "data\"), so packing a game folder's "data" folder gives the names
// the client asks for. Version 0x1xx archives choose their cipher by extension.
#include "app/file/q_pak.h"
#include "tools/qpak_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: make_pak [--version V] [--compress] [--encipher whole|head] [--prefix P] <folder> "
                 "<archive>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t version = 0x200;
    uint8_t flags = 0;
    std::string prefix = "data\\";
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last fails this test and ends in the branch for a
        // leading '-', which prints the usage.
        if (arg == "--version" && i + 1 < argc) {
            // Base 0 takes 0x200 as well as 512; text that is no number gives 0, which the layout
            // test refuses.
            version = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 0));
        } else if (arg == "--compress") {
            flags |= PAK_COMPRESSED;
        } else if (arg == "--encipher" && i + 1 < argc) {
            const std::string mode = argv[++i];
            if (mode == "whole")
                flags |= PAK_ENCRYPT_WHOLE;
            else if (mode == "head")
                flags |= PAK_ENCRYPT_HEADER;
            else
                return Usage();
        } else if (arg == "--prefix" && i + 1 < argc) {
            prefix = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) return Usage();
    // The second-lowest byte is the layout: 0x103 gives 0x100 and passes, while 0x104 gives 0x100
    // too but lies above the last accepted version.
    const uint32_t layout = version & 0xFF00;
    if ((layout != 0x100 && layout != 0x200) || (layout == 0x100 && version > 0x103)) {
        std::fprintf(stderr, "make_pak: version 0x%x is not one the client reads\n", version);
        return 2;
    }

    const fs::path root = paths[0];
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code forms report a failure in ec instead of throwing. ec is tested again after
    // the loop, because a failed step also ends it.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) {
        std::fprintf(stderr, "make_pak: cannot list %s: %s\n", root.c_str(), ec.message().c_str());
        return 1;
    }
    // Directory order is unspecified; sorting gives the same entry order for the same files.
    std::sort(files.begin(), files.end());

    tol::tools::QPakWriter writer(version);
    for (const fs::path& file : files) {
        std::string name = prefix + fs::relative(file, root).generic_string();
        // The prefix is converted too, so data/ works like data\. With the root data, the file
        // data/texture/a.bmp becomes data\texture\a.bmp.
        std::replace(name.begin(), name.end(), '/', '\\');
        if (name.size() > PakName::kMaxLength) {
            std::fprintf(stderr, "make_pak: %s: name longer than %zu bytes\n", name.c_str(), PakName::kMaxLength);
            return 1;
        }
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that did not open leaves the stream failed but not at its end, and is reported
        // here; an empty file passes.
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "make_pak: cannot read %s\n", file.c_str());
            return 1;
        }
        writer.Add(std::move(name), std::move(data), flags);
    }
    // The output path is first used here, so an earlier return leaves an existing archive as it
    // was.
    if (!writer.WriteFile(paths[1])) {
        std::fprintf(stderr, "make_pak: cannot write %s\n", paths[1].c_str());
        return 1;
    }
    std::printf("%zu entries written to %s\n", files.size(), paths[1].c_str());
    return 0;
}
