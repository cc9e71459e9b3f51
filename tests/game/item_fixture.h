// The fixture of the item, status and skill handler tests: a game mode, a loaded
// message table whose texts the tests look for, a screen, a fake clock, probe windows
// for the windows the handlers open, a world with a player and actors that record their
// messages, and every session and manager value the handlers change saved and put back.
#pragma once

#include "game/game_mode.h"
#include "effect/scripts/scripted_effect.h"

#include "actor/actor_seams.h"
#include "actor/map_objects.h"
#include "app/client_info.h"
#include "app/language.h"
#include "app/msg_str.h"
#include "game/zc_item_common.h"
#include "session/session.h"
#include "tests/app/config_services.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "ui/window_factory.h"
#include "world/world.h"
#include "wiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace tol::test {

// An actor that keeps the messages it gets and then handles them as actors do.
class RecordingActor : public CPlayer {
public:
    // The tests count effects from none: the player's permanent aura is ended.
    RecordingActor() {
        EndEveryEffect(164);
        m_auraEffect = nullptr;
        msgs.clear();
    }
    int SendMsg(CGameObject* sender, int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) override {
        msgs.push_back({msg, a, b});
        return CPlayer::SendMsg(sender, msg, a, b, c);
    }
    int EffectCount(int id) const { return CountEffect(id); }
    bool Got(int msg) const {
        return std::any_of(msgs.begin(), msgs.end(), [msg](const auto& m) { return m.msg == msg; });
    }
    struct Msg {
        int msg;
        intptr_t a, b;
    };
    std::vector<Msg> msgs;
};

// The world of the handler tests, put on the mode: the player (the session's account id)
// and one other actor in sight (account id 300), both recording their messages from
// none, found through the actor seams (saved in restore), which make scripted effects.
inline void EnterRecordingWorld(RestoreGuard& restore, CGameMode& mode, CWorld& world, RecordingActor*& player,
                                RecordingActor*& other) {
    restore.Save(GetActorGameSeam(), GetActorEffectSeam());
    GetActorEffectSeam().makeEffect = [](int) { return new CScriptedEffect; };
    GetActorGameSeam().world = [&world] { return &world; };
    player = new RecordingActor;
    player->m_aid = static_cast<uint32_t>(g_session.m_aid);
    world.m_gameObjectList.push_back(player);
    world.m_player = player;
    other = new RecordingActor;
    other->m_aid = 300;
    world.m_gameObjectList.push_back(other);
    world.m_actorList.push_back(other);
    // The permanent aura a player makes at creation is not what these tests count.
    for (RecordingActor* actor : {player, other}) {
        actor->SendMsg(nullptr, 109, 164);
        actor->msgs.clear();
    }
    mode.m_world = &world;
}

// The windows the handlers opened closed, the mode off the world and its actors gone.
inline void LeaveRecordingWorld(CGameMode& mode, CWorld& world) {
    g_windowMgr.RemoveAllWindows();
    mode.m_world = nullptr;  // the fixture's world, not the mode's to delete
    world.ClearLists();
}

inline const std::map<int, std::string> kTexts = {
    {52, "refused 52"},   {53, "refused 53"},      {153, "got %s x%d"},       {209, "on 12"},
    {210, "off 12"},      {220, "refused 220"},    {279, "refused 279"},      {306, "heavy 50"},
    {307, "heavy 90"},    {308, "light 50"},       {309, "light 90"},         {463, "on 40"},
    {664, "manner -%d"},  {665, "manner cleared"}, {1275, " %s's"},           {372, "cannot wear"},
    {1256, "%s: %d min"}, {1270, "%s: %d s"},      {1257, "%s: last minute"}, {1795, "used 1795"},
    {1796, "used 1796"},
};

class ItemPacketTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        CSession& s = g_session;
        m_restore.Save(s.m_zeny, s.m_dealItems, s.m_dealZeny, s.m_stats, s.m_statRaiseCosts, s.m_aspd,
                       s.m_inventoryList, s.m_equipSlots, s.m_extraEquipSlots, s.m_storageList, s.m_cartList,
                       s.m_petEggIndex, s.m_weight, s.m_maxWeight, s.m_manner, s.m_baseLevel, s.m_aid,
                       s.m_partyMemberList, s.m_statusPoint, s.m_job, g_windowMgr.m_pendingChat,
                       g_windowMgr.m_statusEffectList, g_serviceType, g_skillDelayMap);
        s.m_inventoryList.clear();
        s.ClearEquipment();
        s.ClearExtraEquipSlots();
        s.m_storageList.clear();
        s.m_cartList.clear();
        s.m_petEggIndex = -1;
        s.m_weight = s.m_maxWeight = 0;
        s.m_aid = 2000001;
        s.m_partyMemberList.clear();
        g_windowMgr.m_pendingChat.clear();
        g_windowMgr.m_statusEffectList.clear();
        WireWorldSeams();
        EnterRecordingWorld(m_restore, mode, world, player, other);
        std::string table;
        for (int id = 0; id < 1900; ++id) {
            auto it = kTexts.find(id);
            table += (it != kTexts.end() ? it->second : "t" + std::to_string(id)) + "#\r\n";
        }
        folder.write("data/msgStringTable.txt", table);
        g_serviceType = ServiceType::America;
        SetLanguage();
        g_language->SetLanguageFolder("english\\", 9);
        LoadMsgStrings();
    }

    void TearDown() override {
        LeaveRecordingWorld(mode, world);
        ConfigTest::TearDown();
        m_restore.RestoreNow();
        LoadMsgStrings();  // the texts of the restored service, from no table file
    }

    void Feed(void (CGameMode::*handler)(const uint8_t*, size_t), const std::vector<uint8_t>& packet) {
        (mode.*handler)(packet.data(), packet.size());
    }

    std::vector<std::string> ChatTexts() const {
        std::vector<std::string> out;
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat) out.push_back(l.text);
        return out;
    }

    tol::test::ScreenSize screen{800, 600};
    tol::test::FakeClock clock;
    tol::test::ProbeClasses windows{{WID_NOTIFYITEMOBTAINWND, WID_NOTIFYLEVELUPWND, WID_ITEMSTOREWND}};
    CWorld world;
    RecordingActor* player = nullptr;  // the world's
    RecordingActor* other = nullptr;   // account id 300, in sight
    CGameMode mode;
    tol::test::RestoreGuard m_restore;
};

}  // namespace tol::test
