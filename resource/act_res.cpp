/*
 * Turns the bytes of an action file into actions, motions and clips that the lookups then serve by
 * index. Load opens the file and passes its buffer to Read, which checks the header, sizes the
 * actions through SetActionCount and takes the fields in file order, the version deciding which
 * fields exist. While clips are read, their offsets are moved from the image centre to its corner,
 * with sizes from the file itself or from the sprite of the same base name. A broken structure
 * empties the actions and events again and shows a message.
 */
#include "resource/act_res.h"

#include "app/file/file.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "platform/base/byte_io.h"
#include "resource/spr_res.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kVersionEvents = 0x200;      // event id per motion, 32-byte clips
constexpr int kVersionEventNames = 0x201;  // event id kept, event names after the actions
constexpr int kVersionDelays = 0x202;
constexpr int kVersionAttach = 0x203;
constexpr int kVersionTwoScales = 0x204;
constexpr int kVersionClipSize = 0x205;
constexpr int kVersionLimit = 0x206;
constexpr size_t kHeaderSize = 16;
constexpr size_t kRectsAndCount = 2 * 16 + 4;
constexpr size_t kAttachSize = 16;
constexpr size_t kEventNameSize = 40;

// The bytes ReadClip takes for one clip, needed beforehand to test a clip count. Four 4-byte
// fields make 16; colour, scale, angle and type add 16, the second scale 4, and width with height
// 8. A field added to ReadClip must be counted here too.
size_t ClipSize(int version) {
    if (version < kVersionEvents) return 16;
    if (version < kVersionTwoScales) return 32;
    if (version == kVersionTwoScales) return 36;
    return 44;
}

// The size of a motion without clips or attach points, so a lower bound for checking a motion
// count. From 0x203 on it is 36 + 4 + 4 = 44 bytes.
size_t LeastMotionSize(int version) {
    return kRectsAndCount + (version >= kVersionEvents ? 4 : 0) + (version >= kVersionAttach ? 4 : 0);
}

// A count read from the file, refused when negative or when its records cannot fit in
// the bytes that are left.
bool ReadCount(tol::ByteReader& in, size_t recordSize, int32_t& count) {
    if (!in.i32(count) || count < 0) return false;
    // The product is formed in 64 bits, so a large count cannot wrap round and pass.
    return static_cast<uint64_t>(count) * recordSize <= in.remaining();
}

// (v - ceil(size / 2) * scale) / scale, truncated. A scale of 0 (or one that is not a
// number) counts as 1; results beyond the int32 range stop at its ends.
int32_t OffsetToCorner(int32_t v, uint64_t size, float scale) {
    if (scale == 0.0f || !std::isfinite(scale)) scale = 1.0f;
    // Half is rounded up: for v 10, size 5 and scale 2 it is 3, and the result is (10 - 6) / 2 =
    // 2.
    const uint64_t half = size / 2 + size % 2;
    const float f = (static_cast<float>(v) - static_cast<float>(half) * scale) / scale;
    if (std::isnan(f)) return v;
    // Tested before the cast, because converting a float outside the int32 range is undefined.
    if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

// The single reads go untested and in.ok() answers for them together at the end. Width and height
// are written from 0x205 on; before that they keep the caller's values.
bool ReadClip(tol::ByteReader& in, int version, CSprClip& clip, uint32_t& width, uint32_t& height) {
    in.i32(clip.x);
    in.i32(clip.y);
    in.i32(clip.sprIndex);
    in.i32(clip.flags);
    if (version >= kVersionEvents) {
        in.u8(clip.r);
        in.u8(clip.g);
        in.u8(clip.b);
        in.u8(clip.a);
        in.f32(clip.zoomx);
        if (version >= kVersionTwoScales)
            in.f32(clip.zoomy);
        else
            clip.zoomy = clip.zoomx;
        in.i32(clip.angle);
        in.i32(clip.clipType);
    }
    if (version >= kVersionClipSize) {
        in.u32(width);
        in.u32(height);
    }
    return in.ok();
}

}  // namespace

const CSprClip& CMotion::GetClip(int index) const {
    static const CSprClip s_default;
    // Tested against the clips held, not numClips, which can be larger.
    if (index < 0 || static_cast<size_t>(index) >= sprClips.size()) return s_default;
    return sprClips[index];
}

// numClips takes the count as given while the vector is clamped: 1500 leaves numClips at 1500 with
// 1000 clips, and -3 leaves it at -3 with none. A loop over sprClips must therefore not run to
// numClips. Clips that survive the resize keep their values.
void CMotion::SetNumClips(int32_t count) {
    numClips = count;
    sprClips.resize(count < 0 ? 0 : count > kMaxClips ? kMaxClips : count);
    eventId = -1;
    attachInfo.clear();
    numAttachPoints = 0;
}

void CActRes::Reset() {
    m_actions.clear();
    m_events.clear();
}

void CActRes::SetActionCount(int n) {
    Reset();
    if (n < 0) n = 0;
    m_actions.resize(n);
    // Since Reset leaves the delays alone, entries set earlier survive: going from 3 actions to 5
    // keeps the first three delays and gives the two new ones 4.0.
    m_delays.resize(n, kDefaultDelay);
}

// Constant-initialised, so the inline lookups test no guard.
constinit const std::vector<CMotion> CActRes::s_noMotions;
constinit const CMotion CActRes::s_noMotion;

const char* CActRes::GetEventName(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_events.size()) return "";
    return m_events[index].c_str();
}

// A null clip empties the whole resource, not just one motion. Each axis uses its own scale, and a
// negative size counts as 0. For a halved image stored 20 wide, the width becomes 40, so x 50 at
// scale 1 ends as 50 - 20 = 30.
void CActRes::AdjustClipOffset(CSprClip* clip, int width, int height, int halvedX, int halvedY) {
    if (!clip) {
        Reset();
        ErrorMessageBox("Error While Load Act");
        return;
    }
    // The offset is measured on the image as it was before halving.
    if (halvedX) width *= 2;
    if (halvedY) height *= 2;
    clip->x = OffsetToCorner(clip->x, width < 0 ? 0 : width, clip->zoomx);
    clip->y = OffsetToCorner(clip->y, height < 0 ? 0 : height, clip->zoomy);
}

bool CActRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, 0)) {
        FileErrorMessageBox(std::string("Cannot find File : ") + (path ? path : ""));
        return false;
    }
    return Read(file.GetBuf(), file.GetLength(), path);
}

bool CActRes::Read(const uint8_t* data, size_t size, const char* path) {
    const std::string name = path ? path : "";
    // Reset comes first, so a file that fails halfway leaves no partly read actions behind.
    const auto illegal = [this, &name] {
        Reset();
        ErrorMessageBox("Illegal file format");
        FileErrorMessageBox(name);
        return false;
    };
    tol::ByteReader in(data, size);
    uint8_t magic[2] = {};
    uint16_t version = 0, actionCount = 0;
    // Six bytes are read here and the other ten of the 16-byte header are skipped.
    if (!in.bytes(magic, 2) || !in.u16(version) || !in.u16(actionCount) || !in.skip(kHeaderSize - 6)) return illegal();
    if (magic[0] != 'A' || magic[1] != 'C') return illegal();
    // This return comes before anything is changed, so the object keeps what it held.
    if (version >= kVersionLimit) {
        ErrorMessageBox("Unsupported Version. Content may be corrupted");
        return false;
    }
    // Drops the last four characters, taken to be the extension: "a.act" gives "a.spr". A shorter
    // path gives just ".spr".
    const std::string sprName = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) + ".spr";
    // Fetched once, when the first clip needs its image sizes.
    const CSprRes* spr = nullptr;
    bool sprFetched = false;

    // Each action holds at least its motion count.
    if (static_cast<size_t>(actionCount) * 4 > in.remaining()) return illegal();
    SetActionCount(actionCount);
    m_numMaxClipPerMotion = 0;
    const size_t clipSize = ClipSize(version);
    for (auto& action : m_actions) {
        int32_t motionCount = 0;
        if (!ReadCount(in, LeastMotionSize(version), motionCount)) return illegal();
        action.resize(motionCount);
        for (CMotion& motion : action) {
            for (int32_t& v : motion.range1) in.i32(v);
            for (int32_t& v : motion.range2) in.i32(v);
            int32_t clipCount = 0;
            if (!ReadCount(in, clipSize, clipCount)) return illegal();
            motion.eventId = -1;
            motion.numClips = clipCount;
            // The count as declared, so it may exceed kMaxClips.
            if (clipCount > m_numMaxClipPerMotion) m_numMaxClipPerMotion = clipCount;
            motion.sprClips.resize(clipCount < CMotion::kMaxClips ? clipCount : CMotion::kMaxClips);
            for (int32_t i = 0; i < clipCount; ++i) {
                // Clips past the limit are still read, into this spare, because the fields after
                // them are found by position alone.
                CSprClip spare;
                CSprClip& clip = i < CMotion::kMaxClips ? motion.sprClips[i] : spare;
                uint32_t width = 0, height = 0;
                if (!ReadClip(in, version, clip, width, height)) return illegal();
                // A clip without an image has no size to measure from, and one past the limit is
                // about to be dropped. Leaving here also avoids fetching the sprite for them.
                if (clip.sprIndex == -1 || i >= CMotion::kMaxClips) continue;
                // From 0x205 the file carries the image sizes; 0x200 to 0x204 take them from the
                // sprite; older files keep their offsets as stored.
                if (version >= kVersionClipSize) {
                    clip.x = OffsetToCorner(clip.x, width, clip.zoomx);
                    clip.y = OffsetToCorner(clip.y, height, clip.zoomy);
                } else if (version >= kVersionEvents) {
                    // The flag is tested rather than the pointer, so a sprite that could not be
                    // had is not asked for again at each clip.
                    if (!sprFetched) {
                        sprFetched = true;
                        spr = dynamic_cast<const CSprRes*>(GetResMgr()->Get(sprName.c_str()));
                    }
                    // Without the sprite the offsets stay as stored.
                    const SprImage* image = spr ? spr->GetSprite(clip.clipType, clip.sprIndex) : nullptr;
                    if (image) AdjustClipOffset(&clip, image->width, image->height, image->isHalfW, image->isHalfH);
                }
            }
            if (version >= kVersionEvents) {
                int32_t eventId = 0;
                if (!in.i32(eventId)) return illegal();
                // Version 0x200 has the id but no name table to look it up in; it is read to keep
                // the position, and the motion stays at -1.
                if (version >= kVersionEventNames) motion.eventId = eventId;
            }
            if (version >= kVersionAttach) {
                int32_t pointCount = 0;
                if (!ReadCount(in, kAttachSize, pointCount)) return illegal();
                motion.numAttachPoints = pointCount;
                motion.attachInfo.resize(pointCount);
                for (CAttachPoint& point : motion.attachInfo) {
                    // The first four bytes of each 16-byte record are passed over.
                    in.skip(4);
                    in.i32(point.x);
                    in.i32(point.y);
                    in.i32(point.attr);
                }
            }
            // Covers the reads of this motion that were not tested singly, the ranges and attach
            // points among them.
            if (!in.ok()) return illegal();
        }
    }
    // Names and then delays follow the last action, so they can be reached only by reading through
    // the clips.
    if (version >= kVersionEventNames) {
        int32_t eventCount = 0;
        if (!ReadCount(in, kEventNameSize, eventCount)) return illegal();
        m_events.resize(eventCount);
        for (std::string& event : m_events) in.fixedString(kEventNameSize, event);
    }
    // One float per action, in action order. Older files leave the delays as SetActionCount made
    // them.
    if (version >= kVersionDelays)
        for (float& delay : m_delays) in.f32(delay);
    if (!in.ok()) return illegal();
    return true;
}
