// The mercenary drawing: a human figure put together from the layers its job names
// (body, head, weapon, glow, headgear), each clip placed as the sprite drawing places it.
#include <algorithm>
#include <array>
#include <string>

#include "actor/actor_world.h"
#include "actor/layer_draw.h"
#include "actor/npc.h"
#include "app/file/res_mgr.h"
#include "render/renderer.h"
#include "resource/act_res.h"
#include "resource/palette_res.h"
#include "resource/spr_res.h"

namespace {

// Indexed by job - 6017, so a row's place in the table is its job: 6029 reads row 12. Inserting or
// moving a row shifts the headgear of the jobs after it. Each text is a path below
// kAccessoryFolder with no extension. In row 12 the escape \351 ends after three octal digits, so
// the 4 behind it is a plain character.
constexpr const char* kHeadgear[30] = {
    "\277\251\\\277\251_\305\320\270\360\300\332",                                  // 6017 여/여_털모자
    "\277\251\\\277\251_\260\361\265\347\307\354\265\345\261\342\276\356",          // 6018 여/여_골든헤드기어
    "\277\251\\\277\251_\264\353\307\374\261\335\271\346\277\357",                  // 6019 여/여_대형금방울
    "\277\251\\\277\251_\277\244\270\256\275\272\270\360\300\332",                  // 6020 여/여_엘리스모자
    "\277\251\\\277\251_\260\241\272\316\305\260\260\241\270\351",                  // 6021 여/여_가부키가면
    "\277\251\\\277\251_\277\251\277\325\300\307\305\365\261\270",                  // 6022 여/여_여왕의투구
    "\277\251\\\277\251_\301\366\270\243\305\270\275\272\260\241\270\351",          // 6023 여/여_지르타스가면
    "\277\251\\\277\251_\275\307\271\366\306\274\276\306\266\363",                  // 6024 여/여_실버티아라
    "\277\251\\\277\251_\260\355\276\347\300\314\270\360\300\332",                  // 6025 여/여_고양이모자
    "\277\251\\\277\251_\277\271\273\333\270\256\272\273",                          // 6026 여/여_예쁜리본
    "\263\262\\\263\262_\260\243\310\243\270\360",                                  // 6027 남/남_간호모
    "\263\262\\\263\262_\260\313\300\272\264\253\260\241\270\256\260\263",          // 6028 남/남_검은눈가리개
    "\263\262\\\263\262_\260\355\272\355\270\260\260\241\270\3514\310\243",         // 6029 남/남_고블린가면4호
    "\263\262\\\263\262_\276\347\270\360\300\332",                                  // 6030 남/남_양모자
    "\263\262\\\263\262_\261\315\302\372\300\272\263\312\261\270\270\256",          // 6031 남/남_귀찮은너구리
    "\263\262\\\263\262_\265\267\300\322\300\272\300\332\300\307\270\266\300\275",  // 6032 남/남_돈잃은자의마음
    "\263\262\\\263\262_\270\266\270\256\277\300\263\335\270\360\300\332",          // 6033 남/남_마리오넷모자
    "\263\262\\\263\262_\266\363\300\314\277\302\270\266\275\272\305\251",          // 6034 남/남_라이온마스크
    "\263\262\\\263\262_\305\254\267\316\275\272\307\357\270\344",                  // 6035 남/남_클로스헬멧
    "\263\262\\\263\262_\267\316\265\345\304\253\310\243\300\307\273\324",          // 6036 남/남_로드카호의뿔
    "\263\262\\\263\262_\271\335\303\242\260\355",                                  // 6037 남/남_반창고
    "\263\262\\\263\262_\272\320\263\353\300\324",                                  // 6038 남/남_분노입
    "\263\262\\\263\262_\304\332\263\242\270\256\270\360\300\332",                  // 6039 남/남_코끼리모자
    "\263\262\\\263\262_\276\337\261\270\270\360\300\332",                          // 6040 남/남_야구모자
    "\263\262\\\263\262_\300\345\267\312\260\307",                                  // 6041 남/남_장례건
    "\263\262\\\263\262_\272\316\277\353",                                          // 6042 남/남_부용
    "\263\262\\\263\262_\305\270\300\314\260\305\270\266\275\272\305\251",          // 6043 남/남_타이거마스크
    "\263\262\\\263\262_\303\312\275\302\264\336\305\365\261\270",                  // 6044 남/남_초승달투구
    "\263\262\\\263\262_\277\243\301\251\270\265\270\360\300\332",                  // 6045 남/남_엔젤링모자
    "\263\262\\\263\262_\305\302\276\347\275\305\300\307\270\360\300\332",          // 6046 남/남_태양신의모자
};
// Layers 5..7 of the last job of each group (empty: none).
constexpr const char* kExtraHeadgear[3][3] = {
    {"\277\251\\\277\251_\262\311\300\331", "\277\251\\\277\251_\277\344\301\244\300\307\261\315",
     "\277\251\\\277\251_\271\314\275\272\306\275\267\316\301\356"},
    {"\263\262\\\263\262_\305\344\275\272\306\256", "\263\262\\\263\262_\277\344\301\244\300\307\261\315",
     "\263\262\\\263\262_\305\270\305\260\277\354\275\272\264\253\260\241\270\256\260\263"},
    {"", "\263\262\\\263\262_\277\344\301\244\300\307\261\315",
     "\263\262\\\263\262_\273\347\300\314\305\254\267\323\275\272\276\306\300\314"},
};
// A head stem is folder, number, suffix. The number comes from the job, so the folder and the
// suffix have to be picked for the same group.
constexpr const char* kFemaleHeadFolder = "\300\316\260\243\301\267\\\270\323\270\256\305\353\\\277\251\\";
constexpr const char* kFemaleSuffix = "_\277\251";
constexpr const char* kMaleHeadFolder = "\300\316\260\243\301\267\\\270\323\270\256\305\353\\\263\262\\";
constexpr const char* kMaleSuffix = "_\263\262";
constexpr const char* kBow = "\300\316\260\243\301\267\\\277\353\272\264\\\310\260\277\353\272\264_\310\260";
constexpr const char* kSpear = "\300\316\260\243\301\267\\\277\353\272\264\\\303\242\277\353\272\264_\303\242";
constexpr const char* kSword = "\300\316\260\243\301\267\\\277\353\272\264\\\260\313\277\353\272\264_\260\313";
// The glow stem is the weapon stem with one more suffix, so a renamed weapon file needs its glow
// renamed too. The bow has no such stem.
constexpr const char* kSpearGlow =
    "\300\316\260\243\301\267\\\277\353\272\264\\\303\242\277\353\272\264_\303\242_\260\313\261\244";
constexpr const char* kSwordGlow =
    "\300\316\260\243\301\267\\\277\353\272\264\\\260\313\277\353\272\264_\260\313_\260\313\261\244";
constexpr const char* kAccessoryFolder = "\276\307\274\274\273\347\270\256\\";

// Gives null for an empty name and for a resource of another type. No reference is added here, so
// the pointer is borrowed for the current draw and must not be stored.
template <class T>
T* Fetch(const std::string& name) {
    return name.empty() ? nullptr : dynamic_cast<T*>(GetResMgr()->Get(name.c_str()));
}

// The empty checks come first because the last test reads element 0 of both lists. Only when the
// two attr values agree are the positions subtracted from each other.
bool SameFirstAttach(const CMotion* a, const CMotion* b) {
    return a && b && !a->attachInfo.empty() && !b->attachInfo.empty() && a->attachInfo[0].attr == b->attachInfo[0].attr;
}

}  // namespace

// The file stem of each layer of a mercenary job; empty for a layer it has not.
std::array<std::string, 8> MercenaryLayerStems(int job) {
    // The strings start empty, so a job outside 6017..6046 gets eight empty stems. The same test
    // keeps the table indexes below in range.
    std::array<std::string, 8> stems;
    if (!CNpc::IsMercenaryJob(job)) return stems;
    // Ten jobs to a group: 6017..6026 give 0, 6027..6036 give 1, 6037..6046 give 2. For 6031 this
    // is 14 / 10 = 1.
    const int group = (job - 6017) / 10;
    // Head numbers run 1..23 and wrap inside the first group: 6017 gives 14 + 1 = 15, 6025 gives
    // 23 and 6026 starts again at 1.
    const int n = job % 23 + 1;
    stems[1] = group == 0 ? std::string(kFemaleHeadFolder) + std::to_string(n) + kFemaleSuffix
                          : std::string(kMaleHeadFolder) + std::to_string(n) + kMaleSuffix;
    stems[2] = group == 0 ? kBow : group == 1 ? kSpear : kSword;
    // Group 0 leaves this stem empty, and DrawMercenary then skips layer 3.
    stems[3] = group == 0 ? "" : group == 1 ? kSpearGlow : kSwordGlow;
    stems[4] = std::string(kAccessoryFolder) + kHeadgear[job - 6017];
    // True for 6026, 6036 and 6046. An empty table entry leaves its stem empty, as layer 5 of
    // 6046, while layers 6 and 7 are still filled.
    if ((job - 6017) % 10 == 9)
        for (int i = 0; i < 3; ++i)
            if (*kExtraHeadgear[group][i])
                stems[static_cast<size_t>(5 + i)] = std::string(kAccessoryFolder) + kExtraHeadgear[group][i];
    return stems;
}

// Draws the layers in rising order at one projected point, each shifted by the attach points of
// the layers before it. The job comes back unchanged even when nothing could be drawn.
int CNpc::DrawMercenary(const matrix& view, int job) {
    if (!g_renderer) return job;
    float sx = 0, sy = 0, rhw0 = 0;
    g_renderer->ProjectPoint(m_pos, view, &sx, &sy, &rhw0);
    const float s = g_renderer->GetProjectedScale(rhw0);
    // A zero base would divide by zero, so the ratio falls back to 1.
    m_pixelRatio = g_pixelRatioBase != 0.0f ? s / g_pixelRatioBase : 1.0f;
    // No zoom pulse: of the looks only the glow and the rotation reach the layers.
    const float shift = g_renderer->GetXFactor() * static_cast<float>(m_sprShift) * m_zoom * m_pixelRatio;
    // One view depth, taken at the actor's position, serves the clips of all layers, so the figure
    // is sorted as a single body.
    const float z0 = view.TransformPoint(m_pos).z;
    // The glow copy's counter steps once a draw, as a single sprite's does.
    if (m_lookFlags & LOOK_GLOW) m_glowCounter = static_cast<int16_t>((m_glowCounter + 1) % 180);
    float lr = 1.0f, lg = 1.0f, lb = 1.0f;
    GetGroundLight(lr, lg, lb);
    const auto stems = MercenaryLayerStems(job);
    const uint32_t* bodyPalette = nullptr;
    if (m_bodyPalette != 0)
        if (const CPaletteRes* pal = Fetch<CPaletteRes>(m_palName)) bodyPalette = pal->m_pal;

    int headX = 0, headY = 0;  // the head offset of the last layer that had one
    const CMotion* bodyFrame = nullptr;
    const CMotion* headFrame = nullptr;
    int drawnClips = 0;
    // Layers 5..7 are visited only for the tenth job of a group; the others end at the first
    // headgear.
    const int lastLayer = (job - 6017) % 10 == 9 ? 7 : 4;
    for (int layer = 0; layer <= lastLayer; ++layer) {
        // An empty stem has to stay empty here. With the extension added it would be a real name,
        // and Fetch would ask the resource manager for it.
        CActRes* act = layer == 0 ? m_act
                                  : Fetch<CActRes>(stems[static_cast<size_t>(layer)].empty()
                                                       ? std::string()
                                                       : stems[static_cast<size_t>(layer)] + ".act");
        CSprRes* spr = layer == 0 ? m_spr
                                  : Fetch<CSprRes>(stems[static_cast<size_t>(layer)].empty()
                                                       ? std::string()
                                                       : stems[static_cast<size_t>(layer)] + ".spr");
        // A layer needs both its act and its sprite. Skipping one leaves headX and headY as they
        // were, so later layers still sit on the head.
        if (!act || !spr) continue;
        // In actions 0..7 body, head and headgear hold frame 0 while weapon and glow follow the
        // motion. With m_curAction 5 and m_curMotion 3 the head uses frame 0 and the weapon frame
        // 3.
        const bool still = layer != 2 && layer != 3 && m_curAction < 8;
        const CMotion* frame = act->GetMotion(m_curAction, still ? 0 : m_curMotion);
        if (!frame) continue;
        int dx = 0, dy = 0;
        if (layer == 0) {
            bodyFrame = frame;
        } else if (layer == 1) {
            headFrame = frame;
            // Moves the head so that its attach point falls on the body's. Body (2, -60) and head
            // (1, -5) give an offset of (1, -55). Without a matching pair the offset stays 0.
            if (SameFirstAttach(bodyFrame, frame)) {
                headX = bodyFrame->attachInfo[0].x - frame->attachInfo[0].x;
                headY = bodyFrame->attachInfo[0].y - frame->attachInfo[0].y;
            }
            dx = headX;
            dy = headY;
        } else if (layer >= 4) {
            dx = headX;
            dy = headY;
            // Headgear starts from the head offset and adds its own difference to the head's
            // point. With offset (1, -55), head (1, -5) and hat (0, 3) it lands at (2, -63). headX
            // and headY are not changed, so each headgear is placed independently.
            if (SameFirstAttach(headFrame, frame)) {
                dx += headFrame->attachInfo[0].x - frame->attachInfo[0].x;
                dy += headFrame->attachInfo[0].y - frame->attachInfo[0].y;
            }
        }
        // A loaded body palette replaces the palette of every layer, not just the body's;
        // otherwise each sprite uses its own.
        const uint32_t* palette = bodyPalette ? bodyPalette : spr->m_pal;
        DrawnRect rect;
        for (size_t k = 0; k < frame->sprClips.size(); ++k) {
            const CSprClip& clip = frame->sprClips[k];
            if (clip.sprIndex < 0) continue;
            const SprImage* image = spr->GetSprite(clip.clipType, clip.sprIndex);
            if (!image) continue;
            SpriteQuad q = PlaceClip(clip, image, sx + shift, sy, clip.zoomx * s * m_zoom, clip.zoomy * s * m_zoom,
                                     static_cast<float>(dx), static_cast<float>(dy));
            // The two sides are ordered first, so the screen test also holds for a quad whose left
            // lies beyond its right.
            const float ql = std::min(q.left, q.right), qr = std::max(q.left, q.right);
            if (q.top >= static_cast<float>(g_renderer->m_height) || q.bottom <= 0 ||
                ql >= static_cast<float>(g_renderer->m_width) || qr <= 0)
                continue;
            SetQuadDepth(q, *this, sy, z0, m_depthIndex + static_cast<int>(k));
            float angle = static_cast<float>(clip.angle + m_sprAngle);
            AngleLook(angle);
            q.angle = angle;
            // A flash colour replaces the lit colour of the clip, except 0xFFFF0000, which counts
            // as no flash even while m_flashOn is set.
            q.color = m_flashOn && m_flashColor != 0xFFFF0000u ? m_flashColor : ModulateClip(clip, m_color, lr, lg, lb);
            uint32_t flags = (q.color >> 24) == 0xFF ? SPRITE_FLAGS_ALPHA_ZWRITE : SPRITE_FLAGS_ALPHA;
            // Headgear blends without writing depth, opaque or not, and is pulled nearer by layer:
            // 0.0001 for layer 4, 0.00014 for layer 5, 0.00022 for layer 7. Later pieces thus lie
            // in front of earlier ones.
            if (layer >= 4) {
                flags = SPRITE_FLAGS_ALPHA;
                const float nearer = static_cast<float>(layer - 4) * 0.00004f + 0.0001f;
                q.rhwTop += nearer;
                q.rhwBottom += nearer;
            }
            // The glow goes out before the quad itself, for body and head only.
            if ((m_lookFlags & LOOK_GLOW) && layer <= 1) DrawGlowLook(q, palette);
            DrawSpriteQuad(q, palette, flags);
            if (m_isPickable) ExpandRect(rect, q);
            ++drawnClips;
        }
        // The rectangle is per layer, so each layer with a drawn clip registers its own pick area.
        // A layer with nothing on screen just stores the screen position.
        if (!rect.empty && m_isPickable) {
            rect.depth = rhw0;
            RegisterPickInfo(rect, sx, sy);
        } else {
            SetScreenPos(sx, sy);
        }
    }
    m_lookFlagsFresh = 1;
    return job;
}
