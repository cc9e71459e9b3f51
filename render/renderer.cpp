#include "render/renderer.h"

#include <cmath>
#include <numbers>

CRenderer* g_renderer = nullptr;
float g_screenHeightFactor = 0.0f;
float g_spriteScaleX = 0.0f;
float g_spriteScaleY = 0.0f;
float g_spriteBaseScale = 0.16f;

namespace {
constexpr double kDegree = std::numbers::pi / 180.0;
}

void CRenderer::SetSize(int width, int height) {
    // A zero size would turn every factor into infinities.
    if (width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float tanNarrow = static_cast<float>(std::tan(7.5 * kDegree));
    const float tanWide = static_cast<float>(std::tan(82.5 * kDegree));
    m_projectionX = (h / w) * (static_cast<float>(width / 2) / tanNarrow);
    m_projectionY = static_cast<float>(height / 2) / tanNarrow;
    m_wideAngleX = (h / w) * tanWide;
    m_wideAngleY = tanWide;
    m_aspect = h / w;
    m_xFactor = w / 640.0f;
    m_yFactor = h / 480.0f;
    m_halfWidthF = w / 2.0f;
    m_halfHeightF = h / 2.0f;
    m_halfWidth = width / 2;
    m_halfHeight = height / 2;
    m_width = width;
    m_height = height;
    g_screenHeightFactor = h * 1.34f / 768.0f;
    g_spriteScaleX = g_spriteScaleY = g_spriteBaseScale / (h / 480.0f);
}

void CRenderer::ProjectPoint(const vector3d& point, const matrix& view, float* x, float* y, float* rhw) const {
    const vector3d p = view.TransformPoint(point);
    const float r = 1.0f / p.z;
    *rhw = r;
    *x = r * p.x * m_projectionX + m_halfWidthF;
    *y = r * p.y * m_projectionY + m_halfHeightF;
}

void CRenderer::ProjectVertex(const vector3d& point, const matrix& view, tlvertex3d* out) const {
    const vector3d p = view.TransformPoint(point);
    const float r = 1.0f / p.z;
    out->rhw = r;
    out->x = r * p.x * m_projectionX + m_halfWidthF;
    out->y = r * p.y * m_projectionY + m_halfHeightF;
    out->z = r * (p.z - 10.0f) * 1500.0f / 1490.0f;
}

float GetDepthFromRhw(float rhw) { return rhw * (1.0f / rhw - 10.0f) * 1500.0f / 1490.0f; }

void CRenderer::GetPickRay(float x, float y, const vector3d& eye, const matrix& camera, ray3d* out) const {
    const float u = (x - m_halfWidthF) / m_projectionX;
    const float v = (y - m_halfHeightF) / m_projectionY;
    const auto& m = camera.m;
    out->origin = eye;
    out->dir = vector3d(u * m[0][0] + v * m[1][0] + m[2][0], u * m[0][1] + v * m[1][1] + m[2][1],
                        u * m[0][2] + v * m[1][2] + m[2][2]);
    out->dir.Normalize();
}
