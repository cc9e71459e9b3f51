// Lighting and drawing of placed models.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/renderer.h"
#include "render/texture.h"
#include "resource/model_res.h"
#include "world/game_object.h"
#include "world/geometry.h"
#include "world/ground.h"
#include "world/model.h"
#include "world/quad_tree.h"
#include "world/weather.h"

#include "app/globals.h"

namespace {

// Every vertex of the node being drawn, projected once however many faces use it.
// Drawing runs on the main thread only; a mesh larger than the cache grows it.
std::vector<tlvertex3d>& VertexCache(size_t need) {
    // The cache is shared by all nodes and overwritten by the next one drawn. A node must
    // therefore finish with it before rendering its children, and must not keep the reference,
    // since growing can move the storage.
    static std::vector<tlvertex3d> cache(5000);
    if (cache.size() < need) cache.resize(need);
    return cache;
}

// Each channel is cut to its low 8 bits, not clamped, so 256 would become 0; callers limit their
// values beforehand.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// A channel times a factor, truncated toward zero, low 8 bits.
uint32_t Scaled(uint32_t channel, float factor) {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<float>(channel) * factor)) & 0xFF;
}

uint32_t Channel(uint32_t colour, int shift) { return colour >> shift & 0xFF; }

// The first matrix acts first on a point, so a node's own transform goes before its parent's.
matrix Multiply(const matrix& a, const matrix& b) {
    matrix out;
    MatrixMultiply(&out, &a, &b);
    return out;
}

// The light of one normal: min(1, max(0, n . L) * diffuse + ambient) per channel.
vector3d LightOf(vector3d n, const vector3d& lightDir, const vector3d& diffuse, const vector3d& ambient) {
    // The transformed normal carries the scale of the matrices, so it has to be brought back to
    // unit length before the dot product.
    n.Normalize();
    float d = Dot(n, lightDir);
    // Written as a negation so that a NaN also ends up as 0, as does a surface turned away from
    // the light.
    if (!(d > 0.0f)) d = 0.0f;
    // The cap at 1 keeps the later product with 255 inside a byte. For example, d = 0.5 with
    // diffuse 0.8 and ambient 0.3 gives 0.7.
    return {std::min(1.0f, d * diffuse.x + ambient.x), std::min(1.0f, d * diffuse.y + ambient.y),
            std::min(1.0f, d * diffuse.z + ambient.z)};
}

}  // namespace

// Fills the colours and texture coordinates that Render reads each frame, so it has to run after
// Load and again when the placement, pose or light should show in the shading. The parent matrix
// must lead to world space, because the ground is sampled at the transformed positions.
void C3dNode::UpdateLighting(const matrix& parent, const vector3d& lightDir, const vector3d& diffuse,
                             const vector3d& ambient, int shadeType, const C3dGround15* ground) {
    const matrix combined = Multiply(m_matrix, parent);
    if (m_mesh) {
        const std::vector<C3dFace>& faces = m_mesh->m_face;
        // Per call: the loader thread lights models while the main thread may too.
        std::vector<uint32_t> scratch(faces.size() * 3, 0);
        const uint32_t alpha = static_cast<uint32_t>(static_cast<int32_t>(255.0f * m_alpha));
        for (size_t f = 0; f < faces.size(); ++f) {
            const C3dFace& face = faces[f];
            for (int k = 0; k < 3; ++k) {
                uint32_t& out = scratch[f * 3 + k];
                // Shade type 0 ignores the light and makes every corner white.
                if (shadeType == 0) {
                    out = Argb(alpha, 255, 255, 255);
                    continue;
                }
                // Other unknown shade types leave the zero from the scratch buffer, so the corner
                // stays black until ground colour is added.
                if (shadeType != 1 && shadeType != 2) continue;
                // Type 1 uses one normal for the whole face and looks flat. Type 2 has a normal
                // per corner, stored three to a face, so corner 1 of face 2 reads entry 7.
                const vector3d normal = shadeType == 1 ? m_mesh->m_faceNormal[f] : m_mesh->m_vertNormal[f * 3 + k];
                const vector3d light = LightOf(combined.TransformDirection(normal), lightDir, diffuse, ambient);
                // A texture vertex with a colour of its own is lit at about half strength: light
                // 0.5 gives 64 instead of 127.
                const float scale = m_mesh->m_tvert[face.tvertIdx[k]].color != 0 ? 128.0f : 255.0f;
                out = Argb(alpha, static_cast<uint32_t>(static_cast<int32_t>(scale * light.x)),
                           static_cast<uint32_t>(static_cast<int32_t>(scale * light.y)),
                           static_cast<uint32_t>(static_cast<int32_t>(scale * light.z)));
            }
        }
        for (size_t f = 0; f < faces.size(); ++f) {
            ModelFaceRecord& rec = m_faceRecords[f];
            const CTexture* texture = SlotTexture(faces[f].texIdx);
            // The scales come from the texture in the slot now and are baked into the records, so
            // exchanging a texture for one with other scales requires lighting again.
            const float us = TexUScale(texture), vs = TexVScale(texture);
            for (int k = 0; k < 3; ++k) {
                rec.color[k] = scratch[f * 3 + k];
                const C3dTexVertex& tv = m_mesh->m_tvert[faces[f].tvertIdx[k]];
                rec.u[k] = tv.u * us;
                rec.v[k] = tv.v * vs;
            }
        }
        // Must follow the loop above, since it adds the ground to the record colours just written.
        ApplyGroundColors(combined, ground);
    }
    for (C3dNode* child : m_children) child->UpdateLighting(combined, lightDir, diffuse, ambient, shadeType, ground);
}

// Stores a second set of colours, face plus ground, beside the records. Render picks between the
// two sets by the weather's light flag, so the records themselves stay unchanged.
void C3dNode::ApplyGroundColors(const matrix& combined, const C3dGround15* ground) {
    if (!m_mesh) return;
    // A corner off the ground keeps the ground colour of the corner before it.
    int groundColour[3] = {0, 0, 0};
    const std::vector<C3dFace>& faces = m_mesh->m_face;
    for (size_t f = 0; f < faces.size(); ++f)
        for (int k = 0; k < 3; ++k) {
            const vector3d p = combined.TransformPoint(m_mesh->m_vert[faces[f].vertIdx[k]]);
            // The grid test guards the colour lookup. With no ground at all the added colour stays
            // 0 and the result equals the face colour.
            if (ground && ground->IsOnGrid(p.x, p.z)) ground->GetCellColor(p.x, p.z, groundColour);
            const uint32_t c = m_faceRecords[f].color[k];
            const int channels[3] = {static_cast<int>(Channel(c, 16)), static_cast<int>(Channel(c, 8)),
                                     static_cast<int>(Channel(c, 0))};
            // The sum is capped, so 200 + 100 is stored as 255, which keeps it within the byte
            // that Render scales. Green of corner 1 in face 2 is at 2 * 9 + 3 + 1 = 22.
            for (int ch = 0; ch < 3; ++ch)
                m_groundColors[f * 9 + k * 3 + ch] = std::min(255, channels[ch] + groundColour[ch]);
        }
}

// Expects a parent matrix that already includes the view. Visible triangles are packed into one
// borrowed vertex block, and each stretch of faces sharing a texture slot becomes one render face
// pointing into it.
void C3dNode::Render(const matrix& parent, int mirrored, int clip) {
    const matrix combined = Multiply(m_matrix, parent);
    CRenderer* r = g_renderer;
    if (r && m_mesh && !m_mesh->m_face.empty()) {
        const std::vector<vector3d>& verts = m_mesh->m_vert;
        std::vector<tlvertex3d>& cache = VertexCache(verts.size());
        for (size_t i = 0; i < verts.size(); ++i) r->ProjectVertex(verts[i], combined, &cache[i]);

        const std::vector<C3dFace>& faces = m_mesh->m_face;
        // Reserves room for every face, since culling is not known yet; culled faces simply leave
        // the end of the block unused.
        tlvertex3d* out = r->BorrowVerts(static_cast<int>(faces.size() * 3));
        const float width = static_cast<float>(r->m_width), height = static_cast<float>(r->m_height);
        const C3dModelInstance* inst = m_instance;
        const uint32_t instAlpha = inst ? inst->m_alpha : 255;
        const vector3d& lightC = g_weather.m_light;
        const vector3d& baseC = g_weather.m_base;
        size_t written = 0;
        // Only neighbouring faces are grouped, so slots 0, 0, 1, 0 give three runs. The inner loop
        // advances i and always takes at least the first face, which is what makes this loop end.
        for (size_t i = 0; i < faces.size();) {
            const uint16_t slot = faces[i].texIdx;
            const size_t runStart = written;
            for (; i < faces.size() && faces[i].texIdx == slot; ++i) {
                const C3dFace& face = faces[i];
                const tlvertex3d& p0 = cache[face.vertIdx[0]];
                const tlvertex3d& p1 = cache[face.vertIdx[1]];
                const tlvertex3d& p2 = cache[face.vertIdx[2]];
                if (clip) {
                    const float minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
                    const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
                    // Drops a triangle whose bounds miss the screen entirely; one that merely
                    // overlaps an edge is kept whole.
                    if (!(minX < width && maxX >= 0.0f && minY < height && maxY >= 0.0f)) continue;
                    // With this flag set, a triangle must lie strictly inside the guard band. One
                    // that crosses it is left out completely rather than cut.
                    if (g_isVoodoo && !(r->m_guardBandLeft < minX && r->m_guardBandTop < minY &&
                                        maxX < r->m_guardBandRight && maxY < r->m_guardBandBottom))
                        continue;
                }
                const float a = (p2.y - p0.y) * (p1.x - p0.x);
                const float b = (p1.y - p0.y) * (p2.x - p0.x);
                // Compares the two halves of a screen-space cross product. Corners (0,0), (10,0)
                // and (0,-10) give a = -100 and b = 0, which faces the viewer. A mirrored model
                // has reversed winding, so the result is inverted, and two-sided faces pass either
                // way.
                const bool facing = mirrored ? !(b > a) : b > a;
                if (!facing && !face.twoSide) continue;

                // Records are indexed by face number, not by the count written, because culled
                // faces keep their place in the list.
                const ModelFaceRecord& rec = m_faceRecords[i];
                const tlvertex3d* corners[3] = {&p0, &p1, &p2};
                for (int k = 0; k < 3; ++k) {
                    tlvertex3d& v = out[written + k];
                    v = *corners[k];
                    v.u = rec.u[k];
                    v.v = rec.v[k];
                    const uint32_t c = rec.color[k];
                    // The order of the cases sets their priority: the dark state overrides the
                    // see-through mark, which overrides the ground colours. Only the rgb of the
                    // record is used; alpha comes from the instance or is fixed at 0x80.
                    if (g_isPlayerInDark) {
                        v.diffuse = Argb(instAlpha, Scaled(Channel(c, 16), baseC.x), Scaled(Channel(c, 8), baseC.y),
                                         Scaled(Channel(c, 0), baseC.z));
                    } else if (m_seeThrough) {
                        v.diffuse = (c & 0x00FFFFFFu) | 0x80000000u;
                    } else if (g_weather.m_lightFlag) {
                        const int32_t* g = &m_groundColors[i * 9 + static_cast<size_t>(k) * 3];
                        v.diffuse = Argb(instAlpha, Scaled(static_cast<uint32_t>(g[0]), lightC.x),
                                         Scaled(static_cast<uint32_t>(g[1]), lightC.y),
                                         Scaled(static_cast<uint32_t>(g[2]), lightC.z));
                    } else {
                        v.diffuse = Argb(instAlpha, Scaled(Channel(c, 16), lightC.x), Scaled(Channel(c, 8), lightC.y),
                                         Scaled(Channel(c, 0), lightC.z));
                    }
                }
                written += 3;
            }
            // A run whose faces were all culled ends here, before a render face is borrowed for
            // it.
            if (written == runStart) continue;
            RPFace* rp = r->BorrowRP();
            rp->verts = out + runStart;
            rp->numVerts = static_cast<int32_t>(written - runStart);
            rp->tex = SlotTexture(slot);
            rp->indices = nullptr;
            rp->numIndices = 0;
            rp->srcAlphaMode = rp->destAlphaMode = rp->mtPreset = 0;
            rp->primType = PRIM_TRIANGLELIST;
            // Full instance alpha isn't enough to be opaque: a texture in the 4444 format carries
            // alpha of its own and also needs the transparent flag. A null texture counts as
            // opaque.
            const bool opaque = instAlpha == 255 && !(rp->tex && rp->tex->GetFormatType() == TF_ARGB4444);
            r->AddRP(rp, opaque ? 0 : RP_TRANSPARENT);
        }
    }
    // The mark holds for one draw, so the ray test has to set it again before each frame. It is
    // cleared even for a node without a mesh.
    m_seeThrough = 0;
    for (C3dNode* child : m_children) child->Render(combined, mirrored, clip);
}

void C3dNode::TestRay(const CQuadTreeRayQuery& query) {
    // Unlike SetSeeThrough this also removes the mark on a miss, and it decides for each node
    // separately. The boxes are those of the last UpdateBounds.
    m_seeThrough = RayIntersectsBox(query.Ray(), AABox{m_worldMin, m_worldMax}) ? 1 : 0;
    for (C3dNode* child : m_children) child->TestRay(query);
}

void C3dModelInstance::UpdateLighting(const vector3d& lightDir, const vector3d& diffuse, const vector3d& ambient,
                                      const C3dGround15* ground) {
    // Lighting needs the current world matrix, both to turn the normals and to find the ground
    // under each corner.
    if (m_dirty) UpdateMatrix();
    if (m_root) m_root->UpdateLighting(m_worldMatrix, lightDir, diffuse, ambient, m_shadeType, ground);
}

void C3dModelInstance::Render(const matrix& view, int clip) {
    const int mirrored = IsMirrored() ? 1 : 0;
    if (m_dirty) UpdateMatrix();
    // World and view are joined once here and passed down, so the nodes project straight from
    // their own space.
    if (m_root) m_root->Render(Multiply(m_worldMatrix, view), mirrored, clip);
    // The fade moves after drawing, so a change shows in the next frame. Since the request is then
    // cleared, it must be renewed every frame or the model fades back in.
    StepAlpha();
    m_seeThroughRequest = 0;
}

void C3dModelInstance::TestRay(const ray3d& ray) {
    // A hit on the oriented box marks the whole tree, not just the nodes under the ray. The box
    // dates from the last UpdateBounds, so a moved model needs that call first.
    if (m_seeThroughEnabled && m_root && IntersectRayBox(&ray, &m_obb)) m_root->SetSeeThrough();
}

void C3dModelInstance::TestRayNodes(const CQuadTreeRayQuery& query) {
    if (m_root) m_root->TestRay(query);
}
