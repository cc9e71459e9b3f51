#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "net/crypto/md5.h"

namespace {

std::string Hex(const uint8_t* d) {
    std::string s;
    char b[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(b, sizeof(b), "%02x", d[i]);
        s += b;
    }
    return s;
}

std::string Digest(const void* data, size_t n) {
    CMD5 md5;
    md5.Init();
    md5.Update(data, static_cast<int32_t>(n));
    uint8_t d[16];
    md5.Final(d);
    return Hex(d);
}

std::string Digest(const std::string& s) { return Digest(s.data(), s.size()); }

TEST(Md5, MatchesTheRfc1321Suite) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite) EXPECT_EQ(Digest(text), digest) << '"' << text << '"';
}

TEST(Md5, PadAndCountAroundTheBlockEdge) {
    const std::pair<size_t, const char*> cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"}, {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"}, {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},
    };
    for (const auto& [n, digest] : cases) EXPECT_EQ(Digest(std::string(n, 'a')), digest) << n;
}

std::vector<uint8_t> HundredBytes() {
    std::vector<uint8_t> m(100);
    for (size_t i = 0; i < m.size(); ++i) m[i] = static_cast<uint8_t>(i * 7 + 3);
    return m;
}

TEST(Md5, UpdatesSplitAtEveryOffsetGiveOneDigest) {
    const auto msg = HundredBytes();
    const std::string whole = "f85d474760cb48f459327ba2209c185d";
    ASSERT_EQ(Digest(msg.data(), msg.size()), whole);
    for (size_t cut = 0; cut <= msg.size(); ++cut) {
        CMD5 md5;
        md5.Init();
        md5.Update(msg.data(), static_cast<int32_t>(cut));
        md5.Update(msg.data() + cut, static_cast<int32_t>(msg.size() - cut));
        uint8_t d[16];
        md5.Final(d);
        EXPECT_EQ(Hex(d), whole) << "cut at " << cut;
    }
    CMD5 bytewise;
    bytewise.Init();
    for (uint8_t b : msg) bytewise.Update(&b, 1);
    uint8_t d[16];
    bytewise.Final(d);
    EXPECT_EQ(Hex(d), whole);
}

TEST(Md5, UnalignedDataAndEmptyUpdates) {
    const auto msg = HundredBytes();
    std::vector<uint8_t> shifted(msg.size() + 3);
    std::memcpy(shifted.data() + 1, msg.data(), msg.size());
    EXPECT_EQ(Digest(shifted.data() + 1, msg.size()), Digest(msg.data(), msg.size()));

    CMD5 md5;
    md5.Init();
    md5.Update(msg.data(), 0);
    md5.Update(msg.data(), -5);
    uint8_t d[16];
    md5.Final(d);
    EXPECT_EQ(Hex(d), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
