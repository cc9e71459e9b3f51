// The renderer (g_renderer): made by C3dDevice::CreateRenderer, which gives it the
// screen format, the device and the screen size with its projection constants.
// The projection helpers turn view-space points into screen vertices.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx.h"
#include "render/math/math3d.h"

// A pre-transformed, lit vertex (position, rhw, diffuse, specular, one texture
// pair): 32 bytes, the layout the device draws as FVF 0x1C4.
struct tlvertex3d {
    float x = 0, y = 0;
    float z = 0;       // depth-buffer value: view depth 10 -> 0, 1500 -> 1
    float rhw = 0;     // 1 / view depth
    uint32_t diffuse = 0;
    uint32_t specular = 0xFF000000u;  // alpha: the vertex fog factor (255 = no fog)
    float u = 0, v = 0;
};
static_assert(sizeof(tlvertex3d) == 32);

inline constexpr uint32_t FVF_TLVERTEX = 0x1C4;

class CRenderer {
public:
    void SetScreenFormat(int code) { m_screenFormat = code; }
    void SetSize(int width, int height);

    void ProjectPoint(const vector3d& point, const matrix& view, float* x, float* y, float* rhw) const;
    void ProjectVertex(const vector3d& point, const matrix& view, tlvertex3d* out) const;
    void GetPickRay(float x, float y, const vector3d& eye, const matrix& camera, ray3d* out) const;
    float GetProjectedScale(float x) const { return m_projectionX * x / 7.0f; }
    float GetXFactor() const { return m_xFactor; }
    float GetYFactor() const { return m_yFactor; }

    // Screen projection and size (SetSize).
    float m_projectionX = 0, m_projectionY = 0;  // focal length in pixels of a 15 degree field of view
    float m_wideAngleX = 0, m_wideAngleY = 0;    // (h / w) * tan 82.5, tan 82.5
    float m_aspect = 0;                          // h / w
    float m_xFactor = 0, m_yFactor = 0;          // w / 640, h / 480
    float m_halfWidthF = 0, m_halfHeightF = 0;
    int m_halfWidth = 0, m_halfHeight = 0;
    int m_width = 0, m_height = 0;

    // Guard band: left, right, top, bottom.
    float m_guardBandLeft = 0, m_guardBandRight = 0, m_guardBandTop = 0, m_guardBandBottom = 0;
    tol::gfx::Device* m_device = nullptr;
    int m_screenFormat = 0;
};

extern CRenderer* g_renderer;

// Read by the camera and the actors; set by CRenderer::SetSize.
extern float g_screenHeightFactor;
extern float g_spriteScaleX;
extern float g_spriteScaleY;
extern float g_spriteBaseScale;

// The depth-buffer value of a vertex from its rhw (as CRenderer::ProjectVertex).
float GetDepthFromRhw(float rhw);
