// The NPC illustration packets: which picture names are kept, Korean names among them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_mode.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"

namespace {

// Builds an illustration packet by hand for each case, feeds it to a fresh game mode through
// DispatchZonePacket and compares the place and picture name it kept. Names with high bytes are
// accepted, while those holding a slash, backslash, drive colon or control byte leave the kept
// name empty.
struct IllustCase {
    const char* label;
    uint16_t id;       // 0x145 (a 16-byte name) or 0x1b3 (64 bytes)
    std::string name;  // the name field's bytes before its zero padding
    const char* kept;  // the picture name the game mode keeps
};
void PrintTo(const IllustCase& c, std::ostream* out) { *out << c.label; }

class Illustration : public tol::test::GameModeTest, public testing::WithParamInterface<IllustCase> {};

TEST_P(Illustration, KeepsAPlainPictureNameOnly) {
    const IllustCase& c = GetParam();
    const size_t width = c.id == 0x0145 ? 16 : 64;
    // The id goes in low byte first: 0x0145 becomes 45 01.
    std::vector<uint8_t> packet = {static_cast<uint8_t>(c.id), static_cast<uint8_t>(c.id >> 8)};
    packet.insert(packet.end(), c.name.begin(), c.name.end());
    // Zeros fill the name field to its fixed width, so the place byte lands at offset 18 for
    // 0x0145 and 66 for 0x01b3.
    packet.resize(2 + width, 0);
    packet.push_back(2);  // the place
    CGameMode mode;
    mode.DispatchZonePacket(packet.data(), packet.size());
    // The place is expected in every case, even where the name is refused.
    EXPECT_EQ(mode.m_illustPlace, 2);
    EXPECT_EQ(mode.m_illustName, c.kept);
}

// A name without an extension gains .bmp, as kafra_01 does; one that already ends in it is kept
// unchanged.
INSTANTIATE_TEST_SUITE_P(Names, Illustration,
                         testing::Values(IllustCase{"Latin", 0x0145, "kafra_01", "kafra_01.bmp"},
                                         // "카프라"
                                         IllustCase{"Korean", 0x0145, "\xc4\xab\xc7\xc1\xb6\xf3",
                                                    "\xc4\xab\xc7\xc1\xb6\xf3.bmp"},
                                         // "펫_촌촌.bmp"
                                         IllustCase{"KoreanWithItsExtension", 0x01b3, "\xc6\xea_\xc3\xcc\xc3\xcc.bmp",
                                                    "\xc6\xea_\xc3\xcc\xc3\xcc.bmp"},
                                         IllustCase{"KoreanUpTheFolders", 0x01b3, "..\\\xc4\xab\xc7\xc1", ""},
                                         IllustCase{"KoreanInAFolder", 0x01b3, "\xc4\xab/\xc7\xc1", ""},
                                         IllustCase{"KoreanBehindABackslash", 0x01b3, "\xc4\xab\\\xc7\xc1", ""},
                                         IllustCase{"KoreanOnADrive", 0x0145, "c:\xc4\xab\xc7\xc1", ""},
                                         IllustCase{"KoreanWithAControlByte", 0x0145, "\xc4\xab\x01\xc7\xc1", ""}),
                         tol::test::NameFromLabel(&IllustCase::label));

}  // namespace
