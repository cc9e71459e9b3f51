// Actors drawn as animated skinned models (C3dGrannyGameActor): a non-player job whose
// name-table entry is a ".gr2" file. An act action picks a model animation, the clock
// runs on the model runtime's system clock at twice the authored speed, the model turns
// toward the facing angle 6 degrees a tick, and every frame the meshes are skinned, lit
// and drawn. Its corpse (CGrannyCorpse3d) plays the death animation once and fades.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actor/game_actor.h"
#include "platform/model/model.h"
#include "render/render_record.h"
#include "resource/granny_res.h"

class CTexture;

// The meshes and clock a skinned model is drawn with; shared by the actor and its corpse.
struct GrannyDrawState {
    static constexpr int kMaxMeshes = 30;

    C3dGrannyModelRes* m_modelRes = nullptr;  // the resource manager's
    ModelInstancePtr m_modelInstance;
    std::array<RPFace, kMaxMeshes> m_meshFaces{};
    std::array<TlVertexArray, kMaxMeshes> m_meshVerts;  // the vertex arrays of m_meshFaces
    std::array<std::vector<GrannyVertex>, kMaxMeshes> m_meshWork;
    tol::model::SystemClock m_clockNow, m_clockLast;
    float m_animTime = 0;

    // The resource of a name, a new instance and the per-mesh buffers; false when the
    // model is not there.
    bool Load(const char* modelName);
    void Release();
    // Advances the model clock by twice the time since the last step, divided by a
    // factor, and poses the model.
    void StepClock(float factor);
    // Skins, lights and submits every mesh: world x view, light direction in view space,
    // per-vertex level = trunc(scale x n + offset); a mesh may take another texture.
    // Calls onMesh with each mesh's deformed vertices before they are projected.
    struct Light {
        vector3d dir;
        float scale, offset;
    };
    void Draw(
        const matrix& world, const matrix& view, const Light& light, uint8_t alpha, int replaceMesh,
        CTexture* replaceTexture, bool requireTexture,
        const std::function<void(int mesh, const GrannyVertex* v, int count, const matrix& meshWorld)>& onMesh = {});
};

// The animation index of an act action, and the actor state it stands for.
int GrannyAnimIndex(int action);

// The model's angle after one turning step toward 180 - facing.
float TurnModelAngle(float modelAngle, float facing);

class C3dGrannyGameActor : public CGameActor {
public:
    static constexpr int kControls = 20;

    explicit C3dGrannyGameActor(const char* modelName);
    ~C3dGrannyGameActor() override;

    bool OnProcess() override;
    void Render(const matrix& view) override;
    void SetAction(int action, int speed, int mode) override;
    void ProcessMotion() override;
    void SetJobAndSex(int job, int sex, int moving) override;
    void UpdateWalkFrame() override {}
    int GetAttackFrame() const override { return 0; }
    void MakeCorpse() override;

    CTexture* m_emblemTexture = nullptr;  // owned
    GrannyDrawState m_draw;
    float m_modelAngle = 0;
    uint8_t m_modelAlpha = 255;
    int32_t m_animIndex = 0;
    char m_modelName[260] = {};
    std::array<tol::model::Control*, kControls> m_controls{};
    uint8_t m_firstTick = 1;

private:
    void FreeControls();
    // Back to the stand loop once the attack animation is spent.
    bool ReturnToStand();
    void MakeEmblemTexture();
    matrix WorldMatrix(bool shifted) const;
};

class CGrannyCorpse3d : public CGameObject {
public:
    static constexpr int kFadeStart = 355;
    static constexpr int kLifeTicks = 600;

    explicit CGrannyCorpse3d(const char* modelName);
    ~CGrannyCorpse3d() override;

    bool OnProcess() override;
    void Render(const matrix& view) override;

    vector3d m_pos{0, 0, 0};
    GrannyDrawState m_draw;
    tol::model::Control* m_control = nullptr;
    int32_t m_tick = 0;
    float m_angle = 0;
    uint8_t m_alpha = 255;
    std::string m_modelName;
};
