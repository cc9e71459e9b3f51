// CNpc: every actor drawn from one sprite and act per job (NPCs, warp portals and other
// markers, monsters, homunculi and mercenaries). Marker jobs 45, 104, 111 and 139 keep
// their own rules; mercenaries are drawn from the human layers their job names.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "actor/game_actor.h"

class UIWindow;

// The file stem of each of the eight layers of a mercenary job (layer 0, the body, is
// the object's own act and sprite); empty for a layer the job has not.
std::array<std::string, 8> MercenaryLayerStems(int job);

class CNpc : public CGameActor {
public:
    CNpc();
    ~CNpc() override;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;
    void SetState(int state) override;
    void RegisterCellPos() override;
    void UnregisterCellPos() override;
    void SetJobAndSex(int job, int sex, int moving) override;
    void SetSprJob(int job) override;
    void SetSprHead(int) override {}
    void SetSprBodyDye(int) override {}
    void SetSprWeaponClass(int) override {}
    void SetSprAccessory(int) override {}
    void UpdateImfName() override {}

    // The mercenary layers (body, head, weapon, glow, headgear) of a job 6017..6046.
    int DrawMercenary(const matrix& view, int job);

    static bool IsMercenaryJob(int job) { return job >= 6017 && job <= 6046; }

    uint32_t m_effectTime = 0;
    bool m_portalEffectOn = false;
    UIWindow* m_companionGage = nullptr;
    UIWindow* m_hpGage = nullptr;
    CGameObject* m_mark = nullptr;
    uint16_t m_markKind = 0;
    uint16_t m_markColour = 0;

private:
    void ShowHpBar(int hp, int maxHp);
    void MoveGage(UIWindow* gage, bool perspective) const;
    bool IsCellMarker() const;
    // The player's homunculus and mercenary: their AI hosts made, their scripts loaded
    // until they load, then run.
    void RunCompanionAI();
    // The quest mark over an NPC, made again when the game mode's mark changes.
    void UpdateMark();
};
