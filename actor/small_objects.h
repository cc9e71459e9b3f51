// The small render objects beside the actors: the fading corpse a dead actor leaves, a
// map's positional sound sources, and the two one-shot sprites the game mode can make
// (a hit spark and a rising damage digit). Each is placed with message 14 or by its
// factory and finishes when its OnProcess returns false.
#pragma once

#include <cstdint>
#include <string>

#include "actor/render_object.h"

struct WorldSoundInfo;

class CCorpse : public CRenderObject {
public:
    CCorpse(const vector3d& pos, const char* actName, const char* sprName, int baseAction, int motion, float facing);
    ~CCorpse() override = default;
    bool OnProcess() override;
    int SendMsg(CGameObject*, int, intptr_t = 0, intptr_t = 0, intptr_t = 0) override { return 0; }
};

class CSoundMaker : public CRenderObject {
public:
    CSoundMaker();
    ~CSoundMaker() override = default;
    bool OnProcess() override;
    // Message 14 with the map's sound source entry.
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix&) override {}

    // The point of the source area toward the listener, for the sound's position.
    vector3d EdgePointToward(const vector3d& listener) const;

    std::string m_waveName;
    float m_volume = 100.0f;
    int32_t m_width = 3;
    int32_t m_height = 3;
    float m_range = 1.0f;
    float m_diagonal = 4.2426407f;
    uint32_t m_lastPlay = 0;
    uint32_t m_cycle = 4000;
};

class CBlowEffect : public CRenderObject {
public:
    CBlowEffect();
    ~CBlowEffect() override = default;
    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
};

class CNumEffect : public CRenderObject {
public:
    CNumEffect();
    ~CNumEffect() override = default;
    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;

    float m_startY = 0;
    float m_startScale = 5.0f;
    // The value word its factory gives it.
    int32_t m_value = 0;
};
