// The lines pets and monsters say: one chosen at random among the candidates of the
// talk tables. The home service stores the tables letter-mirrored, so names are
// mirrored before the search and the chosen line after it, always on copies.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/msg_str.h"
#include "app/util.h"
#include "session/session.h"
#include "session/tables/pet_tables.h"
#include "session/text_utils.h"

namespace {

constexpr size_t kTalkLineBuffer = 256;

XMLNode* NamedChild(XMLNode* node, std::string name) {
    return node ? node->FindChild(MirrorLetters(name).c_str()) : nullptr;
}

// The element and its later siblings of the same name, their texts in document order.
std::vector<std::string> SameNamedTexts(XMLNode* first) {
    std::vector<std::string> texts;
    for (XMLNode* n = first; n; n = n->FindNextSibling(first->GetName())) texts.push_back(n->GetText());
    return texts;
}

std::string PickOne(const std::vector<std::string>& texts) {
    if (texts.empty()) return {};
    std::string line = texts[static_cast<size_t>(std::rand()) % texts.size()];
    line.resize(FitOnCharBoundary(line, kTalkLineBuffer));
    return MirrorLetters(line);
}

}  // namespace

void CSession::GetMonsterTalk(int petKind, int fullnessGrade, int situation, char* out) {
    out[0] = 0;
    XMLNode* table = NamedChild(&m_petTalkXml, "monster_talk_table");
    XMLNode* kind = NamedChild(table, GetPetKindElementName(petKind));
    XMLNode* fullness = NamedChild(kind, GetPetHungerElementName(fullnessGrade));
    const std::string line = PickOne(SameNamedTexts(NamedChild(fullness, GetPetSituationElementName(situation))));
    CopyBounded(line, out, kTalkLineBuffer);
}

void CSession::GetEnemyMonsterTalk(int job, int event, int skillId, char* out, int speakerId) {
    out[0] = 0;
    const char* eventName = GetMonsterTalkEventName(event);
    if (!eventName || !*eventName || job < 0 || static_cast<size_t>(job) >= m_jobNames.size()) return;
    std::string monster = m_jobNames[static_cast<size_t>(job)];
    MakeLowerString(monster);
    XMLNode* table = NamedChild(&m_monsterTalkXml, "enemy_monster_talk_table");
    XMLNode* first = NamedChild(NamedChild(table, monster), eventName);
    if (first && event >= 1 && event <= 3) first = NamedChild(first, std::to_string(skillId));
    const std::string picked = PickOne(SameNamedTexts(first));
    if (picked.empty()) return;
    char line[kTalkLineBuffer];
    CopyBounded(picked, line, sizeof line);
    FormatPetTalkLine(line, out, speakerId, 0);
}
