/*
 * Turns a character record into resource names and palettes, then draws the figure layer by layer
 * on a window. Fill or FillBodyAndHead must run before Draw, which reads the names, palette
 * numbers, action and frame they leave behind. Layers are joined by anchor points: the head is
 * placed on the body, and its offset is kept for the headgear drawn after it.
 */
#include "windows/login/char_slot_view.h"

#include "app/file/res_mgr.h"
#include "net/login_mode.h"
#include "resource/act_res.h"
#include "resource/imf_res.h"
#include "resource/palette_res.h"
#include "resource/spr_res.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/window.h"

namespace charinfo {

int16_t S16(const CHARACTER_INFO& c, size_t at) { return c.S16(at); }

// Stores the low byte first and drops what exceeds 16 bits: 0x0123 becomes 23 01, and -1 becomes
// FF FF. The offset must leave room for two bytes.
void SetS16(CHARACTER_INFO& c, size_t at, int value) {
    c.bytes[at] = static_cast<uint8_t>(value & 0xFF);
    c.bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Writes low byte first by shifting, so the result does not depend on the machine's byte order:
// 0x01020304 becomes 04 03 02 01.
void SetU32(CHARACTER_INFO& c, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) c.bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace charinfo

namespace {

constexpr size_t kNameBuffer = 256;
// "sprite\악세사리\" in code page 949: the folder of the headgear variants.
constexpr const char kVariantFolder[] = "sprite\\\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\";
// "_요정의귀", "_눈가리개", "_헬름".
constexpr const char kFairyEars[] = "_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD";
constexpr const char kBlindfold[] = "_\xB4\xAB\xB0\xA1\xB8\xAE\xB0\xB3";
constexpr const char kHelm[] = "_\xC7\xEF\xB8\xA7";

// Gives null for an empty name and for a resource of another type, so callers have to test the
// result.
template <class T>
T* Res(const std::string& name) {
    return name.empty() ? nullptr : dynamic_cast<T*>(GetResMgr()->Get(name.c_str()));
}

// Two anchors can be compared only if both motions have one and the first of each carries the same
// attr; otherwise the layer gets no anchor shift.
bool SameFirstAnchor(const CMotion* a, const CMotion* b) {
    return a && b && !a->attachInfo.empty() && !b->attachInfo.empty() && a->attachInfo[0].attr == b->attachInfo[0].attr;
}

// The sex folder name appears twice, as the directory and as the start of the file name: for a
// folder "X" the path ends in X\X, then the variant and the extension.
std::string VariantName(const std::string& sexFolder, const char* variant, const char* extension) {
    return kVariantFolder + sexFolder + "\\" + sexFolder + variant + extension;
}

}  // namespace

void CharSlotView::Fill(CHARACTER_INFO& record) {
    using namespace charinfo;
    const int sex = g_session.GetSex();
    const int job = S16(record, kJob);
    char buf[kNameBuffer];
    actNames[BODY] = g_session.GetBodyActName(job, sex, buf);
    sprNames[BODY] = g_session.GetBodySprName(job, sex, buf);
    int head = S16(record, kHead);
    // The head goes by reference, and the value that comes back is written to the record and used
    // in the accessory, palette and imf lookups. Those therefore have to stay below this call.
    SetHead(job, head, sex);
    SetS16(record, kHead, head);

    headMid = S16(record, kHeadMid);
    headTop = S16(record, kHeadTop);
    headBottom = S16(record, kHeadBottom);
    // The order must follow the layer numbers from HEAD_MID up, because the loop finds each
    // accessory by its distance from HEAD_MID.
    const int accessories[] = {headMid, headTop, headBottom};
    for (int layer = HEAD_MID; layer <= HEAD_BOTTOM; ++layer) {
        const int accessory = accessories[layer - HEAD_MID];
        actNames[layer] = g_session.GetAccessoryActName(job, head, sex, accessory, buf);
        sprNames[layer] = g_session.GetAccessorySprName(job, head, sex, accessory, buf);
    }

    bodyPalette = S16(record, kClothesColor);
    // Jobs 4001 to 4007 get at least palette 1: job 4003 with colour 0 uses 1, while job 4008
    // keeps 0 and so the sprite's own colours. The record itself is not changed.
    if (job >= 4001 && job <= 4007 && bodyPalette <= 0) bodyPalette = 1;
    bodyPaletteName = bodyPalette != 0 ? g_session.GetBodyPaletteName(job, sex, bodyPalette, buf) : "";
    SetHeadColor(head, job, sex, S16(record, kHairColor));
    imfName = g_session.GetImfName(job, head, sex, buf);
    baseAction = action = frame = 0;
}

void CharSlotView::FillBodyAndHead(int job, int& head, int sex, int bodyColor, int headColor) {
    char buf[kNameBuffer];
    // Clearing all names first removes headgear left by an earlier Fill, since DrawLayer skips a
    // layer without names.
    actNames = {};
    sprNames = {};
    actNames[BODY] = g_session.GetBodyActName(job, sex, buf);
    sprNames[BODY] = g_session.GetBodySprName(job, sex, buf);
    SetHead(job, head, sex);
    // Zero ids also switch off the variants and the height correction that Draw picks by headgear
    // id.
    headMid = headTop = headBottom = 0;
    bodyPalette = bodyColor;
    bodyPaletteName = bodyPalette != 0 ? g_session.GetBodyPaletteName(job, sex, bodyPalette, buf) : "";
    SetHeadColor(head, job, sex, headColor);
    imfName = g_session.GetImfName(job, head, sex, buf);
    baseAction = action = frame = 0;
}

void CharSlotView::SetHead(int job, int& head, int sex) {
    char buf[kNameBuffer];
    actNames[HEAD] = g_session.GetHeadActName(job, head, sex, buf);
    sprNames[HEAD] = g_session.GetHeadSprName(job, head, sex, buf);
}

// Colour 0 means no palette file: the name stays empty and DrawLayer keeps the palette of the
// sprite.
void CharSlotView::SetHeadColor(int head, int job, int sex, int color) {
    char buf[kNameBuffer];
    headPalette = color;
    headPaletteName = color != 0 ? g_session.GetHeadPaletteName(head, job, sex, color, buf) : "";
}

void CharSlotView::Draw(UIWindow& window, const DrawOptions& options) {
    std::string sexFolder;
    if (options.headgearVariants) {
        const auto& folders = g_session.m_sexFolderNames;
        const int sex = g_session.GetSex();
        if (sex >= 0 && static_cast<size_t>(sex) < folders.size()) sexFolder = folders[static_cast<size_t>(sex)];
    }
    // With imf offsets only the body and the head are drawn, and no headgear.
    const int last = options.imfOffsets ? HEAD : HEAD_BOTTOM;
    for (int layer = BODY; layer <= last; ++layer) {
        // A layer that draws nothing gets no variant either. A variant goes on top of its layer:
        // with headTop 290 the plain headgear is drawn first and the helm variant over it.
        if (!DrawLayer(window, layer, actNames[layer], sprNames[layer], options)) continue;
        if (!options.headgearVariants) continue;
        const char* variant = nullptr;
        if (layer == HEAD_BOTTOM) {
            if (headMid == 288 || headMid == 289) variant = kFairyEars;
            if (headMid == 292 || headMid == 293) variant = kBlindfold;
        } else if (layer == HEAD_TOP && (headTop == 290 || headTop == 291)) {
            variant = kHelm;
        }
        if (variant)
            DrawLayer(window, layer, VariantName(sexFolder, variant, ".act"), VariantName(sexFolder, variant, ".spr"),
                      options);
    }
}

// Returns true only when a sprite was really drawn; missing names, resources, clips or images give
// false.
bool CharSlotView::DrawLayer(UIWindow& window, int layer, const std::string& actName, const std::string& sprName,
                             const DrawOptions& options) {
    if (actName.empty() || sprName.empty()) return false;
    auto* act = Res<CActRes>(actName);
    auto* spr = Res<CSprRes>(sprName);
    if (!act || !spr) return false;
    const CMotion* motion = act->GetMotion(action, frame);
    int ox = 0, oy = 0;
    if (options.imfOffsets) {
        if (auto* imf = Res<CImfRes>(imfName)) {
            const ImfOffset offset = imf->GetOffset(layer, action, frame);
            ox = offset.x;
            oy = offset.y;
        }
    }
    if (layer == HEAD) {
        const auto* body = Res<CActRes>(actNames[BODY]);
        const CMotion* bodyMotion = body ? body->GetMotion(action, frame) : nullptr;
        if (SameFirstAnchor(bodyMotion, motion)) {
            // Moves the head so that both anchors meet: a body anchor at (2, -40) and a head
            // anchor at (1, 5) give (1, -45). The members keep this for the headgear, so the head
            // must be drawn first.
            m_headOffsetX = bodyMotion->attachInfo[0].x - motion->attachInfo[0].x;
            m_headOffsetY = bodyMotion->attachInfo[0].y - motion->attachInfo[0].y;
            ox += m_headOffsetX;
            oy += m_headOffsetY;
        }
    } else if (layer >= HEAD_MID) {
        const auto* head = Res<CActRes>(actNames[HEAD]);
        const CMotion* headMotion = head ? head->GetMotion(action, frame) : nullptr;
        int synced = frame;
        const CMotion* inStep = g_session.GetSyncedLayerMotion(head, act, action, frame, options.startTime, &synced);
        // The motion is replaced only when the lookup chose another frame; otherwise the one read
        // for the current frame stays.
        if (inStep && synced != frame) motion = inStep;
        if (SameFirstAnchor(headMotion, motion)) {
            ox += headMotion->attachInfo[0].x - motion->attachInfo[0].x;
            oy += headMotion->attachInfo[0].y - motion->attachInfo[0].y;
        }
        // Headgear is anchored to the head, so the head's own shift is added on top. A gear shift
        // of (0, -3) with a head shift of (1, -45) gives (1, -48).
        ox += m_headOffsetX;
        oy += m_headOffsetY;
        // These two top headgears sit 7 pixels higher, as y grows downwards.
        if (layer == HEAD_TOP && (headTop == 181 || headTop == 197)) oy -= 7;
    }

    // The sprite's own palette is the fallback, also when a named palette cannot be loaded.
    const uint32_t* palette = spr->m_pal;
    if (layer == BODY && bodyPalette != 0) {
        if (auto* pal = Res<CPaletteRes>(bodyPaletteName)) palette = pal->m_pal;
    } else if (layer == HEAD && headPalette != 0) {
        if (auto* pal = Res<CPaletteRes>(headPaletteName)) palette = pal->m_pal;
    }

    // Body and head take the clip of their layer number when the motion has one.
    int clipIndex = layer <= HEAD ? layer : 0;
    if (clipIndex >= static_cast<int>(motion->sprClips.size())) clipIndex = 0;
    // Has to come before GetClip, because index 0 is not valid in an empty list either.
    if (motion->sprClips.empty()) return false;
    const CSprClip& clip = motion->GetClip(clipIndex);
    // An index of -1 marks a clip without a sprite.
    if (clip.sprIndex == -1) return false;
    const SprImage* image = spr->GetSprite(clip.clipType, clip.sprIndex);
    if (!image) return false;
    // A sprite loaded at half size is shown at its own size, as on the map.
    DrawSpriteImage(window, x + clip.x + ox, y + clip.y + oy, *image, clip.clipType, palette, (clip.flags & 1) != 0,
                    image->isHalfW + 1, image->isHalfH + 1);
    return true;
}
