/*
 * Draws actors and corpses as skinned models through a shared draw state that holds the model
 * instance, the clock and the per-mesh buffers. Setting the job loads the model and setting an
 * action starts an animation control; OnProcess then turns the model, while Render steps the
 * clock, poses the model and submits its meshes. ProcessMotion steps the same clock during a
 * sped-up attack. Controls are freed through the loaded resource, so they have to go before the
 * draw state is released or loaded again.
 */
#include "actor/granny_actor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "app/file/res_mgr.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "resource/emblem_res.h"
#include "session/session.h"
#include "world/view.h"
#include "world/weather.h"

namespace {

constexpr float kTurnPi = 3.141592f;  // as the angle conversions take it
constexpr int kStandIndex = 0;
constexpr int kAttackIndex = 2;
constexpr int kDeathIndex = 3;

// A zero vector comes back unchanged, which avoids a division by zero.
vector3d Normalised(const vector3d& v) {
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 0 ? vector3d{v.x / n, v.y / n, v.z / n} : v;
}

// A point taken through the inverse of the view matrix, normalised.
vector3d InViewSpaceInverse(const vector3d& point, const matrix& view) {
    matrix inverse;
    // A view matrix that cannot be inverted leaves the point in its own space, only normalised, so
    // the light still has a usable direction.
    if (!MatrixInverse(&inverse, &view)) return Normalised(point);
    return Normalised(inverse.TransformPoint(point));
}

}  // namespace

// An action without a case falls back to 0, the stand animation; 80 and 88 share the attack, 2.
// The results also index m_controls, so a new case has to stay below kControls.
int GrannyAnimIndex(int action) {
    switch (action) {
    case 8: return 1;
    case 24: return 5;
    case 32: return 11;
    case 40: return 12;
    case 48: return 4;
    case 64: return 3;
    case 80:
    case 88: return 2;
    default: return 0;
    }
}

// Turns by 6 degrees while the model is more than 12 past its target, measured one way round from
// 0 to 359. With facing 0 the target is 180: an angle of 200 gives d = 20 and goes to 194, and 90
// gives d = -90, then 270, and goes to 96. At 190, d = 10 and the model rests. Just below the
// target it still steps: 175 gives d = 355 and goes to 181, where it rests.
float TurnModelAngle(float modelAngle, float facing) {
    float angle = modelAngle;
    if (angle > 360.0f) angle = static_cast<float>(static_cast<int>(angle) % 360);
    if (angle < 0.0f) angle += 360.0f;
    const int t = static_cast<int>(180.0f - static_cast<float>(static_cast<int>(facing)));
    int d = static_cast<int>(angle - static_cast<float>(t));
    if (d < -360 || d > 360) d %= 360;
    if (d < 0) d += 360;
    if (d > 12) angle += d < 180 ? -6.0f : 6.0f;
    return angle;
}

// ---- GrannyDrawState

bool GrannyDrawState::Load(const char* modelName) {
    // From here until the resource is found the state is empty, so a failed load leaves nothing of
    // the previous model behind.
    Release();
    // The cast also yields null for a resource of another type, which then counts as a missing
    // model.
    m_modelRes = dynamic_cast<C3dGrannyModelRes*>(GetResMgr()->Get(modelName));
    if (!m_modelRes) return false;
    m_modelInstance.reset(m_modelRes->Instantiate());
    // Meshes past kMaxMeshes get no buffers; Draw applies the same limit, so the two must change
    // together.
    const int meshes = std::min(m_modelRes->GetMeshCount(), kMaxMeshes);
    for (int i = 0; i < meshes; ++i) {
        const int triangles = std::max(0, m_modelRes->GetTriangleCount(i));
        m_meshVerts[i].Free();
        m_meshVerts[i].Alloc(triangles);
        // Three work vertices per triangle: a mesh of 10 triangles gets 30.
        m_meshWork[i].assign(static_cast<size_t>(triangles) * 3, GrannyVertex{});
    }
    // Starting the clock here keeps the time before the load out of the first step.
    tol::model::GetSystemSeconds(&m_clockLast);
    m_animTime = 0;
    return true;
}

void GrannyDrawState::Release() {
    m_modelInstance.reset();
    for (TlVertexArray& v : m_meshVerts) v.Free();
    for (auto& w : m_meshWork) w.clear();
    m_modelRes = nullptr;
}

// With 0.05 seconds gone, factor 1 adds 0.1 to the animation time and factor 0.5 adds 0.2. The
// factor must not be zero.
void GrannyDrawState::StepClock(float factor) {
    tol::model::GetSystemSeconds(&m_clockNow);
    m_animTime += 2.0f * tol::model::GetSecondsElapsed(m_clockLast, m_clockNow) / factor;
    if (m_modelRes && m_modelInstance) m_modelRes->BuildWorldPose(m_animTime, m_modelInstance.get());
    // Both ProcessMotion and Render step this clock; moving the mark forward keeps an interval
    // from being counted twice.
    m_clockLast = m_clockNow;
}

void GrannyDrawState::Draw(const matrix& world, const matrix& view, const Light& light, uint8_t alpha, int replaceMesh,
                           CTexture* replaceTexture, bool requireTexture,
                           const std::function<void(int, const GrannyVertex*, int, const matrix&)>& onMesh) {
    if (!m_modelRes || !m_modelInstance || !g_renderer) return;
    const int meshes = std::min(m_modelRes->GetMeshCount(), kMaxMeshes);
    for (int i = 0; i < meshes; ++i) {
        m_modelRes->SetDeformBuffer(m_meshWork[i].data(), m_meshWork[i].size());
        CTexture* texture = nullptr;
        const uint16_t* indices = nullptr;
        int triangles = 0;
        matrix meshMatrix;
        const GrannyVertex* v = m_modelRes->GetMeshData(i, &texture, &indices, &triangles, &meshMatrix);
        // A replaceMesh of -1 matches no mesh. A null replacement together with requireTexture
        // makes the mesh drop out below.
        if (i == replaceMesh) texture = replaceTexture;
        if (!v || !indices || (requireTexture && !texture)) continue;
        // The buffers were sized from the same mesh; a larger count would run past them.
        triangles = std::min(triangles, m_meshVerts[i].numVerts / 3);
        matrix meshWorld, m;
        // The mesh-to-world matrix is kept apart from the full product because the callback needs
        // world positions, not view positions.
        MatrixMultiply(&meshWorld, &meshMatrix, &world);
        MatrixMultiply(&m, &meshWorld, &view);
        if (onMesh) onMesh(i, v, triangles, meshWorld);
        tlvertex3d* out = m_meshVerts[i].verts.get();
        // Writes three separate corners per triangle by following the indices, so a vertex shared
        // by two triangles is projected and lit once for each use.
        for (int k = 0; k < triangles * 3; ++k) {
            const GrannyVertex& src = v[indices[k]];
            g_renderer->ProjectVertex({src.position[0], src.position[1], src.position[2]}, m, &out[k]);
            out[k].u = src.uv[0];
            out[k].v = src.uv[1];
            // Clamping leaves surfaces turned away from the light at the plain offset instead of
            // darkening them further.
            const float n = std::clamp(
                src.normal[0] * light.dir.x + src.normal[1] * light.dir.y + src.normal[2] * light.dir.z, 0.0f, 1.0f);
            // With scale 100 and offset 155, n = 0.5 gives 205 and n = 1 gives 255. Scale plus
            // offset must not exceed 255, or the mask wraps a bright level round to a dark one.
            const uint32_t level = static_cast<uint32_t>(light.scale * n + light.offset) & 0xFF;
            out[k].diffuse = (static_cast<uint32_t>(alpha) << 24) | (level << 16) | (level << 8) | level;
        }
        // The face and its vertices are members, so the address given to AddRP stays valid after
        // this method returns, until the next Load or Release.
        RPFace& face = m_meshFaces[i];
        face.verts = out;
        face.numVerts = triangles * 3;
        face.tex = texture;
        g_renderer->AddRP(&face, 0);
    }
}

// ---- C3dGrannyGameActor

C3dGrannyGameActor::C3dGrannyGameActor(const char* modelName) {
    // The array starts zeroed and the last byte is not written, so a long name is cut at 259
    // characters and stays terminated. A null name leaves it empty.
    if (modelName) std::strncpy(m_modelName, modelName, sizeof(m_modelName) - 1);
}

C3dGrannyGameActor::~C3dGrannyGameActor() {
    // Has to precede Release, which clears the resource pointer the controls are freed through.
    FreeControls();
    m_draw.Release();
    if (m_emblemTexture) g_texMgr.ReleaseTexture(m_emblemTexture);
}

void C3dGrannyGameActor::FreeControls() {
    for (tol::model::Control*& c : m_controls) {
        if (c && m_draw.m_modelRes)
            m_draw.m_modelRes->FreeControl(c);
        else if (c)
            tol::model::FreeControl(c);
        // Clearing the slot makes a repeated call harmless and lets SetAction start from empty
        // slots.
        c = nullptr;
    }
}

void C3dGrannyGameActor::SetJobAndSex(int job, int sex, int) {
    SetJob(job);
    SetSex(sex);
    // The old model's controls must go while m_modelRes still points at that model; Load replaces
    // it.
    FreeControls();
    m_draw.Load(m_modelName);
    if (job == 1181 || job == 1284) {
        m_modelKind = 1;
        if (m_draw.m_modelRes) m_draw.m_modelRes->SetBoundRadii(30.0f, 30.0f);
    } else if (job == 722) {
        // Kind 2 is the one Render draws with the guild emblem on mesh 1, lit along the camera's
        // view.
        m_modelKind = 2;
        char emblem[256] = {};
        g_session.MakeEmblemFileName(emblem, m_guildId, m_emblemVersion);
        // Asks for the emblem by guild id when its file is not there yet. The name is built from
        // the guild id and emblem version held at this moment, so both should be set before the
        // job.
        if (!GetResMgr()->IsExist(emblem)) actor::SendGameMsg(MM_REQ_GUILD_EMBLEM, m_guildId);
    } else {
        m_modelKind = 0;
    }
}

// The animation index doubles as the actor's state: action 80 sets state 2, the attack. Mode 1
// plays the animation once and other modes loop it. Without a loaded model the state still
// changes, but no control is started.
void C3dGrannyGameActor::SetAction(int action, int, int mode) {
    const int index = GrannyAnimIndex(action);
    m_stateId = index;
    m_animIndex = index;
    // Drops the controls of the previous action, so the new animation is the one left playing.
    FreeControls();
    m_draw.m_animTime = 0;
    if (m_draw.m_modelRes && m_draw.m_modelInstance)
        m_controls[index] =
            m_draw.m_modelRes->PlayAnimation(index, m_draw.m_modelInstance.get(), nullptr, mode == 1 ? 1 : 0);
}

// Tells whether an attack has just given way to the stand loop. A missing attack control counts as
// spent. Only m_animIndex changes here; m_stateId keeps its value, and the spent control stays in
// its slot until FreeControls.
bool C3dGrannyGameActor::ReturnToStand() {
    if (m_animIndex != kAttackIndex) return false;
    tol::model::Control* attack = m_controls[kAttackIndex];
    if (attack && tol::model::GetControlDurationLeft(attack) > 0) return false;
    m_animIndex = kStandIndex;
    if (m_draw.m_modelRes && m_draw.m_modelInstance)
        m_controls[kStandIndex] =
            m_draw.m_modelRes->PlayAnimation(kStandIndex, m_draw.m_modelInstance.get(), m_controls[kStandIndex], 0);
    return true;
}

void C3dGrannyGameActor::ProcessMotion() {
    m_isMotionFinished = m_stateId != 2;
    if (m_stateId != 2 || m_attackSpeedFactor >= 1.0f) return;
    // A factor below 1 speeds the attack up: 0.5 runs the clock at four times real time instead of
    // two. The floor of 0.001 prevents a division by zero.
    m_draw.StepClock(std::max(m_attackSpeedFactor, 1e-3f));
    // The speed-up lasts for one attack; back at 1, the clock is stepped by Render alone.
    if (ReturnToStand()) m_attackSpeedFactor = 1.0f;
}

// The return value is that of ProcessState; the turning afterwards does not affect it.
bool C3dGrannyGameActor::OnProcess() {
    ProcessMotion();
    ProcessOptionEffects();
    ProcessDelayedMsgs();
    const bool alive = ProcessState();
    if (m_roty > 360.0f) m_roty = static_cast<float>(static_cast<int>(m_roty) % 360);
    if (m_firstTick) {
        // On the first tick the model takes its facing at once instead of turning to it from 0: a
        // facing of 90 gives a model angle of 90.
        m_firstTick = 0;
        m_modelAngle = 180.0f - m_roty;
        return alive;
    }
    m_modelAngle = TurnModelAngle(m_modelAngle, m_roty);
    return alive;
}

matrix C3dGrannyGameActor::WorldMatrix(bool shifted) const {
    matrix world;
    // The upright rotation depends on the file name: a quarter turn about x if it contains "90",
    // otherwise a half turn. CGrannyCorpse3d::Render applies the same rule, and the two must agree
    // or the corpse would lie differently from the actor.
    world.MakeRotationX(std::strstr(m_modelName, "90") ? kTurnPi / 2 : kTurnPi);
    // Degrees to radians after a half turn: a model angle of 90 becomes 270 degrees, or 1.5 pi.
    world.RotateY((m_modelAngle + 180.0f) / 180.0f * kTurnPi);
    world.Translate(shifted ? vector3d{m_pos.x - 2, m_pos.y, m_pos.z - 2} : m_pos);
    return world;
}

void C3dGrannyGameActor::MakeEmblemTexture() {
    // Built on the first frame that needs it and then kept. If creation failed the pointer is
    // still null, so the next frame tries again.
    if (m_emblemTexture) return;
    std::vector<uint32_t> pixels(24 * 24, 0);
    char name[256] = {};
    g_session.MakeEmblemFileName(name, m_guildId, m_emblemVersion);
    if (GetResMgr()->IsExist(name)) {
        if (auto* emblem = dynamic_cast<CEmblemRes*>(GetResMgr()->Get(name))) {
            const CBitmapRes& bitmap = emblem->GetBitmap();
            const uint32_t* src = bitmap.GetPixels();
            // Copies the top left 24 x 24 pixels by row and column, since the bitmap's width may
            // differ from 24. Whatever a smaller bitmap does not cover stays zero, as does the
            // whole image when no emblem is found.
            for (int y = 0; src && y < 24 && y < bitmap.GetHeight(); ++y)
                for (int x = 0; x < 24 && x < bitmap.GetWidth(); ++x)
                    pixels[static_cast<size_t>(y * 24 + x)] = src[static_cast<size_t>(y * bitmap.GetWidth() + x)];
        }
    }
    // Always 24 x 24 texels, whatever the texture detail: the emblem's pixels one for one.
    m_emblemTexture = g_texMgr.CreateTexture(24, 24, TF_ARGB1555, nullptr);
    if (m_emblemTexture) m_emblemTexture->Update(0, 0, 24, 24, pixels.data(), 0, 0);
}

void C3dGrannyGameActor::Render(const matrix& view) {
    // Stepped before the early return, so an actor that is not drawn still keeps its animation
    // time.
    m_draw.StepClock(1.0f);
    ReturnToStand();
    if (m_aid == static_cast<uint32_t>(-1) || !g_renderer) return;
    const bool flag = m_modelKind == 2;
    // Models without an emblem are drawn 2 units lower in x and z than m_pos.
    const matrix world = WorldMatrix(!flag);
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, &x, &y, &rhw);
    GrannyDrawState::Light light{};
    if (flag) {
        const CView* camera = actor::View();
        const vector3d dir = camera ? camera->GetViewVector() : vector3d{0, 0, 1};
        light = {Normalised(view.TransformPoint(dir)), 100.0f, 155.0f};
        MakeEmblemTexture();
    } else {
        const vector3d dir = g_weather.GetLightDirection();
        light = {InViewSpaceInverse(dir, view), 128.0f, 127.0f};
    }
    const bool effectMesh = m_job == 1181;
    m_draw.Draw(
        world, view, light, m_modelAlpha, flag ? 1 : -1, flag ? m_emblemTexture : nullptr, true,
        [&](int mesh, const GrannyVertex* v, int count, const matrix& meshWorld) {
            // The count is in triangles, so 22 is the fewest that pass: 22 x 3 = 66 is over 64,
            // while 21 x 3 = 63 is not.
            if (!effectMesh || mesh != 28 || count * 3 <= 64) return;
            const vector3d at = meshWorld.TransformPoint({v[64].position[0], v[64].position[1], v[64].position[2]});
            // The effect takes its place as an offset from the actor, hence the subtraction of
            // m_pos from the world position.
            LaunchEffect(373, at.x - m_pos.x, at.y - m_pos.y, at.z - m_pos.z, -m_modelAngle);
        });
    // The rectangle starts inside out, with left and top at the far screen edges and right and
    // bottom at 0. The fifth value carries the rhw of the actor's position and is read back as the
    // depth.
    float bounds[5] = {static_cast<float>(g_renderer->m_width), static_cast<float>(g_renderer->m_height), 0, 0, rhw};
    const CView* camera = actor::View();
    const vector3d eye = camera ? camera->m_eye : vector3d{};
    if (m_draw.m_modelRes && m_draw.m_modelRes->ProjectBounds(bounds, view, world, eye)) {
        DrawnRect rect;
        rect.left = bounds[0];
        rect.top = bounds[1];
        rect.right = bounds[2];
        rect.bottom = bounds[3];
        rect.depth = bounds[4];
        rect.empty = false;
        RegisterPickInfo(rect, x, y);
    } else {
        // Without bounds there is no pick rectangle, but the screen position is still updated.
        SetScreenPos(x, y);
    }
}

void C3dGrannyGameActor::MakeCorpse() {
    // The corpse receives only the position, angle and model name; it loads an instance of its
    // own, so the actor can be destroyed independently.
    CallSeam(GetActorGameSeam().makeGrannyCorpse, m_pos, m_modelAngle, std::string(m_modelName));
}

// ---- CGrannyCorpse3d

CGrannyCorpse3d::CGrannyCorpse3d(const char* modelName) : m_modelName(modelName ? modelName : "") {
    // The final 1 plays the death animation once, as mode 1 does in SetAction. If the model is
    // missing, m_control stays null and nothing is drawn.
    if (m_draw.Load(m_modelName.c_str()) && m_draw.m_modelInstance)
        m_control = m_draw.m_modelRes->PlayAnimation(kDeathIndex, m_draw.m_modelInstance.get(), nullptr, 1);
}

CGrannyCorpse3d::~CGrannyCorpse3d() {
    // The control goes first, because Release clears the resource pointer used to free it.
    if (m_control) {
        if (m_draw.m_modelRes)
            m_draw.m_modelRes->FreeControl(m_control);
        else
            tol::model::FreeControl(m_control);
    }
    m_draw.Release();
}

bool CGrannyCorpse3d::OnProcess() {
    const int t = m_tick;
    // The low byte of 88 - t falls by one a tick: t = 356 gives -268, or 244, and t = 600 gives
    // -512, or 0. At 601 it would wrap to 255, but that tick returns false. The 88, kFadeStart and
    // kLifeTicks therefore have to change together.
    if (t > kFadeStart) m_alpha = static_cast<uint8_t>((88 - t) & 0xFF);
    ++m_tick;
    return t <= kLifeTicks;
}

void CGrannyCorpse3d::Render(const matrix& view) {
    m_draw.StepClock(1.0f);
    matrix world;
    world.MakeRotationX(m_modelName.find("90") != std::string::npos ? kTurnPi / 2 : kTurnPi);
    world.RotateY((m_angle + 180.0f) / 180.0f * kTurnPi);
    world.Translate(m_pos);
    // A fixed light from straight above, as y grows downward; levels run from 155 to 255.
    const GrannyDrawState::Light light{InViewSpaceInverse({0, -300, 0}, view), 100.0f, 155.0f};
    m_draw.Draw(world, view, light, m_alpha, -1, nullptr, true);
}
