// The pet and monster XML tables: the input is parsed as the monster skill table and
// as the pet talk table, the skill lookup runs with a monster name and skill id taken
// from the input (home service or not, which mirrors the names), and the input's
// first line is formatted as a pet talk line with the forms of address turned.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/client_info.h"
#include "session/session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    g_serviceType = data[0] & 1 ? ServiceType::Korea : ServiceType::America;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    g_session.m_monsterSkillXml.Parse(text, text + length);
    g_session.m_petTalkXml.Parse(text, text + length / 2);

    const std::string input(text, length);
    const size_t cut = input.find('\n');
    const std::string monster = input.substr(0, std::min<size_t>(cut, 40));
    int action = 0, loop = 0;
    g_session.GetMonsterSkillInfo(monster.c_str(), static_cast<int>(data[0]) - 128, &action, &loop);

    char line[256] = {};
    char out[256];
    std::memcpy(line, text, std::min<size_t>(length, sizeof line - 1));
    g_session.m_petName = "pet";
    g_session.FormatPetTalkLine(line, out, g_session.m_petActorId, data[0] & 2);
    return std::strlen(out) < sizeof out ? 0 : 1;
}
