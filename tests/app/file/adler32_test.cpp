#include "app/file/adler32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace {

// Runs of every length around the vector width and the reduction bound, of bytes
// that make the sums as large as they get (0xFF) and of noise, from several starts.
TEST(PakAdler32, AgreesWithZlibOnEveryRunLengthAndStart) {
    std::mt19937 rng(7);
    std::vector<uint8_t> noise(70000);
    for (auto& b : noise) b = static_cast<uint8_t>(rng());
    const std::vector<uint8_t> full(70000, 0xFF);
    std::vector<size_t> lengths = {0, 1, 2, 15, 16, 31, 32, 33, 63, 64, 65, 1000, 65536, 70000};
    for (size_t n : {5504, 5536, 5552, 11072}) {
        lengths.push_back(n - 1);
        lengths.push_back(n);
        lengths.push_back(n + 1);
        lengths.push_back(n + 31);
    }
    for (const std::vector<uint8_t>* bytes : std::initializer_list<const std::vector<uint8_t>*>{&noise, &full})
        for (const uint32_t start : {1u, 0u, 0xFFF0FFF0u, 0x12345678u % 65521u})
            for (const size_t n : lengths)
                for (const size_t offset : {0, 3}) {
                    if (offset + n > bytes->size()) continue;
                    const uint8_t* p = bytes->data() + offset;
                    EXPECT_EQ(PakAdler32(start, p, n), adler32(start, p, static_cast<uInt>(n)))
                        << "length " << n << " offset " << offset << " start " << start
                        << (bytes == &full ? " of 0xFF" : " of noise");
                }
}

}  // namespace
