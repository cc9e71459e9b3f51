/*
 * Draws two kinds of sky, a model and a textured cube, that share one fade quad and one set of
 * lens flares. Both place their geometry relative to the camera position on each draw, so the
 * viewer never gets nearer to it. The cube faces, the fade and the flares go through SubmitQuad,
 * which queues a borrowed quad packet on the renderer. LensFlareSet::Fill has to run before its
 * Render, or the flares have no size; the model sky does this in Build and the cube sky in its
 * constructor.
 */
#include "world/sky_box.h"

#include <cmath>
#include <cstdio>

#include "app/file/res_mgr.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "resource/model_res.h"
#include "world/model.h"
#include "world/weather.h"

namespace {

// The texture number goes into the bitmap name. The position is a signed distance along the sun
// direction, so negative rows lie on the opposite side of the origin.
struct FlareRow {
    int texture;
    float position, size, red, green, blue;
};

constexpr FlareRow kFlares[LensFlareSet::kCount] = {
    {2, 181.8f, 0.45f, 0.0f, 0.0f, 1.0f}, {1, 98.1f, 0.3f, 0.0f, 1.0f, 0.0f},  {1, 95.4f, 0.67f, 1.0f, 0.0f, 0.0f},
    {1, 92.7f, 0.06f, 0.6f, 0.0f, 0.0f},  {3, 90.0f, 0.15f, 0.4f, 0.0f, 0.0f}, {1, 4.5f, 0.7f, 0.3f, 0.0f, 0.0f},
    {3, 1.8f, 0.07f, 0.3f, 0.0f, 0.0f},   {0, 0.0f, 0.06f, 0.3f, 0.0f, 0.0f},  {4, -2.25f, 0.15f, 0.5f, 0.0f, 0.0f},
    {4, -3.6f, 0.03f, 0.6f, 0.0f, 0.0f},  {4, -5.4f, 0.06f, 0.4f, 0.0f, 0.0f}, {4, -90.0f, 0.04f, 0.2f, 0.0f, 0.0f},
};

constexpr const char* kCubeFaces[5] = {"effect\\skybox_back.bmp", "effect\\skybox_front.bmp", "effect\\skybox_left.bmp",
                                       "effect\\skybox_right.bmp", "effect\\skybox_top.bmp"};
// These values index both kCubeFaces and kFaceCorners in CCubeSky::Render, so the three orders
// have to agree.
enum { kFaceBack, kFaceFront, kFaceLeft, kFaceRight, kFaceTop };

// Packs an opaque ARGB word. Channels are truncated, so 0.3 becomes 76, and masked instead of
// clamped: 1.01 gives 257, which wraps to 1. Inputs therefore have to stay within 0 to 1.
uint32_t ColourWord(float r, float g, float b) {
    const auto ch = [](float v) { return static_cast<uint32_t>(static_cast<int>(v * 255.0f)) & 0xFF; };
    return 0xFF000000u | ch(r) << 16 | ch(g) << 8 | ch(b);
}

// A quad of four projected corners (strip order) into a list.
void SubmitQuad(const tlvertex3d (&v)[4], CTexture* texture, uint32_t flags) {
    CRenderer* r = g_renderer;
    RPQuadFace* rp = r->BorrowQuadRP();
    rp->UseOwnVerts();
    rp->tex = texture;
    rp->srcAlphaMode = rp->destAlphaMode = rp->mtPreset = 0;
    // The corners are copied by value because the callers pass local arrays that end with their
    // functions.
    for (int i = 0; i < 4; ++i) rp->quadVerts[i] = v[i];
    r->AddRP(rp, flags);
}

}  // namespace

void LensFlareSet::Fill() {
    for (int i = 0; i < kCount; ++i) {
        const FlareRow& row = kFlares[i];
        m_flares[i] = LensFlare{row.texture, row.position, row.size, row.red, row.green, row.blue, {}};
        // Render takes the colour from this word alone, so a later change to a flare's red, green
        // or blue needs a new word too.
        m_colors[i] = ColourWord(row.red, row.green, row.blue);
    }
}

void LensFlareSet::Render(const matrix& view, const vector3d& origin, const vector3d& a, const vector3d& b) const {
    CRenderer* r = g_renderer;
    if (!r) return;
    vector3d sun = g_weather.GetLightDirection();
    sun.Normalize();
    const vector3d line = b - a;
    for (int i = 0; i < kCount; ++i) {
        const LensFlare& f = m_flares[i];
        const vector3d pos = origin + sun * f.position;
        // With a at the origin and b at z = 10, a flare at z = -5 gives -50 and is drawn, while
        // one at z = 5 is skipped. If a equals b the product is 0 and no flare is drawn.
        if (!(Dot(pos - a, line) < 0.0f)) continue;
        tlvertex3d centre;
        r->ProjectVertex(pos, view, &centre);
        // The offset is added after projection, so a flare keeps its screen size at any distance.
        // A size of 0.45 gives 130.5, a quad 261 wide.
        const float h = kHalfSize * f.size;
        char name[64];
        std::snprintf(name, sizeof name, "effect\\flare%d.bmp", f.texture);
        tlvertex3d v[4];
        const float xs[4] = {-h, h, -h, h}, ys[4] = {-h, -h, h, h}, us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
        for (int k = 0; k < 4; ++k) {
            v[k] = centre;
            v[k].x += xs[k];
            v[k].y += ys[k];
            v[k].diffuse = m_colors[i];
            v[k].specular = 0xFF000000u;
            v[k].u = us[k];
            v[k].v = vs[k];
        }
        SubmitQuad(v, g_texMgr.GetTexture(name, 0), RP_TRANSPARENT);
    }
}

void DrawSkyFade() {
    CRenderer* r = g_renderer;
    if (!r) return;
    const float w = static_cast<float>(r->m_width), h = static_cast<float>(r->m_height);
    tlvertex3d v[4];
    const float xs[4] = {0, w, 0, w}, ys[4] = {0, 0, h, h};
    for (int k = 0; k < 4; ++k) {
        v[k].x = xs[k];
        v[k].y = ys[k];
        v[k].z = 0.999f;
        // The reciprocal of a depth of 1499, just inside the 1500 far plane that ViewFrustum uses.
        v[k].rhw = 1.0f / 1499.0f;
        v[k].diffuse = k < 2 ? 0x00FFFFFFu : 0xFFFFFFFFu;
        v[k].specular = 0xFF000000u;
    }
    SubmitQuad(v, nullptr, RP_TRANSPARENT);
}

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// C3dModelInstance, which the header only declares.
CSkyBox::CSkyBox() = default;

CSkyBox::~CSkyBox() = default;

bool CSkyBox::Build() {
    // The cast gives null for a missing resource and for one of another type alike; no instance is
    // made then, and Render does nothing if none existed before.
    m_model = dynamic_cast<C3dModelRes*>(GetResMgr()->Get("skybox.rsm"));
    if (!m_model) return false;
    m_instance = std::make_unique<C3dModelInstance>();
    m_instance->SetScale(vector3d{30.0f, 30.0f, 30.0f});
    m_instance->SetRotation(vector3d{});
    m_instance->SetAnimSpeed(0.1f);
    m_instance->AssignModel(m_model);
    m_instance->UpdateBounds();
    m_instance->SetFrame(0);
    m_flares.Fill();
    return true;
}

void CSkyBox::Render(const matrix& view, const vector3d& cameraPos, float /*cameraYaw*/, const vector3d& a,
                     const vector3d& b) {
    if (!m_instance || !g_renderer) return;
    m_instance->SetPosition(cameraPos + vector3d{0.0f, 1200.0f, 0.0f});
    m_instance->AdvanceAnimation();
    m_instance->Render(view, 0);
    DrawSkyFade();
    m_flares.Render(view, cameraPos, a, b);
}

CCubeSky::CCubeSky() {
    // The bits of i pick the sides: 5 is +x, kBottom, +z. As y grows downward, kBottom is the
    // upper edge, which is why the top face uses corners 0, 1, 4 and 5.
    for (int i = 0; i < 8; ++i)
        m_corners[i] = {i & 1 ? kHalfWidth : -kHalfWidth, i & 2 ? kTop : kBottom, i & 4 ? kHalfWidth : -kHalfWidth};
    m_flares.Fill();
}

void CCubeSky::Render(const matrix& view, const vector3d& cameraPos, float cameraYaw, float cameraPitch,
                      const vector3d& a, const vector3d& b) {
    CRenderer* r = g_renderer;
    if (!r) return;
    m_cloudAngle += 0.1f;
    if (m_cloudAngle >= 360.0f) m_cloudAngle -= 360.0f;
    matrix clouds;
    // Rotation comes before translation, so the cube turns about the camera and not about the
    // world origin.
    clouds.MakeRotationY(DegToRad(m_cloudAngle));
    clouds.Translate(cameraPos);
    tlvertex3d p[8];
    for (int i = 0; i < 8; ++i) r->ProjectVertex(clouds.TransformPoint(m_corners[i]), view, &p[i]);
    // Corner index: bit 0 +x, bit 1 the low edge, bit 2 +z.
    static constexpr int kFaceCorners[5][4] = {{1, 0, 3, 2}, {4, 5, 6, 7}, {0, 4, 2, 6}, {5, 1, 7, 3}, {0, 1, 4, 5}};
    const auto face = [&](int f) {
        tlvertex3d v[4];
        const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
        for (int k = 0; k < 4; ++k) {
            v[k] = p[kFaceCorners[f][k]];
            v[k].diffuse = 0xFFFFFFFFu;
            v[k].specular = 0xFF000000u;
            v[k].u = us[k];
            v[k].v = vs[k];
        }
        SubmitQuad(v, g_texMgr.GetTexture(kCubeFaces[f], 0), 0);
    };
    // The yaw relative to the turned cube, brought into 0 to 360. Yaw 10 with clouds at 350 gives
    // -340, then 20, which selects the back and right faces.
    float diff = cameraYaw - m_cloudAngle;
    while (diff < 0.0f) diff += 360.0f;
    while (diff >= 360.0f) diff -= 360.0f;
    face(diff > 270.0f || diff < 90.0f ? kFaceBack : kFaceFront);
    face(diff >= 180.0f ? kFaceLeft : kFaceRight);
    if (cameraPitch > -11.0f) face(kFaceTop);
    DrawSkyFade();
    m_flares.Render(view, cameraPos, a, b);
}
