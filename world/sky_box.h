// A sky drawn around the camera with a lens flare along the sun's direction: a sky
// model ("skybox.rsm") or a textured cube with turning clouds. The camera holds a sky
// pointer that nothing fills: the skies are built and drawn only when wired in.
#pragma once

#include <cstdint>
#include <memory>

#include "render/math/math3d.h"

class C3dModelInstance;
class C3dModelRes;

struct LensFlare {
    int32_t texture = 0;    // "effect\flare%d.bmp"
    float position = 0.0f;  // along the flare line
    float size = 0.0f;
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    vector3d world;  // computed per draw
};

class LensFlareSet {
public:
    static constexpr int kCount = 12;
    static constexpr float kHalfSize = 290.0f;

    // The twelve fixed flares and their colour words.
    void Fill();
    // Places the flares from origin along the sun direction and submits, as transparent
    // quads, those on the far side of the line from a to b.
    void Render(const matrix& view, const vector3d& origin, const vector3d& a, const vector3d& b) const;

    LensFlare m_flares[kCount];
    uint32_t m_colors[kCount] = {};
};

class CSkyBox {
public:
    CSkyBox();
    ~CSkyBox();
    CSkyBox(const CSkyBox&) = delete;
    CSkyBox& operator=(const CSkyBox&) = delete;

    // Fetches "skybox.rsm" and binds it at scale 30; false without the model.
    bool Build();
    // The model 1200 above the camera, one animation step, the fading quad, the flares.
    void Render(const matrix& view, const vector3d& cameraPos, float cameraYaw, const vector3d& a, const vector3d& b);

    C3dModelRes* m_model = nullptr;  // the resource manager's
    std::unique_ptr<C3dModelInstance> m_instance;
    int32_t m_spare = 0;
    LensFlareSet m_flares;
};

// The cube sky: five textured faces around the camera, clouds turning 0.1 degree a
// draw, the faces chosen by the camera's yaw against the clouds.
class CCubeSky {
public:
    static constexpr float kHalfWidth = 1250.0f;
    static constexpr float kBottom = -450.0f;
    static constexpr float kTop = 1240.0f;

    CCubeSky();
    void Render(const matrix& view, const vector3d& cameraPos, float cameraYaw, float cameraPitch, const vector3d& a,
                const vector3d& b);

    vector3d m_corners[8];
    float m_cloudAngle = 0.0f;
    LensFlareSet m_flares;
};

// A white quad over the screen, transparent at the top and opaque at the bottom.
void DrawSkyFade();
