/*
 * Serialises palettes, sprites and actions into byte vectors, field by field through ByteWriter.
 * The version number in each structure decides which fields are written, so data a version has no
 * place for is silently left out. Since the layouts carry no field tags, the order of the writes
 * is the format itself, and moving one shifts whatever follows.
 */
#include "tools/sprite_writer.h"

#include "platform/base/byte_io.h"
#include "resource/spr_res.h"

namespace tol::tools {

// Always runs to 256 entries, so colours past the 256th are dropped.
std::vector<uint8_t> WritePalette(const std::vector<Rgb>& colours) {
    ByteWriter out;
    for (size_t i = 0; i < 256; ++i) {
        const Rgb c = i < colours.size() ? colours[i] : Rgb{};
        out.u8(c.r).u8(c.g).u8(c.b).u8(0);
    }
    return out.data();
}

std::vector<uint8_t> WriteSpr(const SprFile& spr) {
    ByteWriter out;
    out.bytes("SP").u16(spr.version).u16(static_cast<uint16_t>(spr.palImages.size()));
    if (spr.version >= 0x200) out.u16(static_cast<uint16_t>(spr.argbImages.size()));
    for (const SprPalImage& image : spr.palImages) {
        out.u16(image.width).u16(image.height);
        // Before 0x201 the indices are stored raw with no length, so pixels should hold exactly
        // width * height bytes; later versions put a 16-bit length before the coded bytes.
        if (spr.version < 0x201) {
            out.bytes(image.pixels.data(), image.pixels.size());
            continue;
        }
        const std::vector<uint8_t> coded =
            image.coded ? *image.coded : EncodeZeroRuns(image.pixels.data(), image.width, image.height);
        out.u16(static_cast<uint16_t>(coded.size())).bytes(coded.data(), coded.size());
    }
    if (spr.version >= 0x200) {
        for (const SprArgbImage& image : spr.argbImages) {
            out.u16(image.width).u16(image.height);
            // Bottom row first; each pixel as alpha, blue, green, red.
            for (size_t r = image.height; r-- > 0;)
                for (size_t c = 0; c < image.width; ++c) {
                    // at() throws std::out_of_range when pixels holds fewer than width * height
                    // values.
                    const uint32_t p = image.pixels.at(r * image.width + c);
                    // 0x80102030 is written as 80 30 20 10.
                    out.u8(p >> 24).u8(p & 0xFF).u8((p >> 8) & 0xFF).u8((p >> 16) & 0xFF);
                }
        }
    }
    if (spr.version > 0x100) {
        const std::vector<uint8_t> palette = WritePalette(spr.palette);
        out.bytes(palette.data(), palette.size());
    }
    return out.data();
}

namespace {

// A clip takes 16 bytes before 0x200, 32 from 0x200, 36 from 0x204 and 44 from 0x205. Before 0x204
// zoomy is not stored.
void WriteClip(ByteWriter& out, uint16_t version, const ActClip& c) {
    const CSprClip& clip = c.clip;
    out.i32(clip.x).i32(clip.y).i32(clip.sprIndex).i32(clip.flags);
    if (version < 0x200) return;
    out.u8(clip.r).u8(clip.g).u8(clip.b).u8(clip.a).f32(clip.zoomx);
    if (version >= 0x204) out.f32(clip.zoomy);
    out.i32(clip.angle).i32(clip.clipType);
    if (version >= 0x205) out.u32(c.width).u32(c.height);
}

}  // namespace

std::vector<uint8_t> WriteAct(const ActFile& act) {
    ByteWriter out;
    out.bytes("AC").u16(act.version).u16(static_cast<uint16_t>(act.actions.size())).zeros(10);
    for (const ActAction& action : act.actions) {
        // A declared count replaces just the number in the file; the motions written are still
        // those in the vector. The clip, attach and event counts work alike.
        out.i32(action.declaredMotions.value_or(static_cast<int32_t>(action.motions.size())));
        for (const ActMotion& motion : action.motions) {
            for (int32_t v : motion.range1) out.i32(v);
            for (int32_t v : motion.range2) out.i32(v);
            out.i32(motion.declaredClips.value_or(static_cast<int32_t>(motion.clips.size())));
            for (const ActClip& clip : motion.clips) WriteClip(out, act.version, clip);
            if (act.version >= 0x200) out.i32(motion.eventId);
            if (act.version >= 0x203) {
                out.i32(motion.declaredAttach.value_or(static_cast<int32_t>(motion.attach.size())));
                for (const CAttachPoint& p : motion.attach) out.zeros(4).i32(p.x).i32(p.y).i32(p.attr);
            }
        }
    }
    if (act.version >= 0x201) {
        out.i32(act.declaredEvents.value_or(static_cast<int32_t>(act.events.size())));
        for (const std::string& event : act.events) out.fixedString(event, 40);
    }
    // Delays form a separate run after the events, one per action in action order, rather than
    // lying beside each action's motions.
    if (act.version >= 0x202)
        for (const ActAction& action : act.actions) out.f32(action.delay);
    return out.data();
}

}  // namespace tol::tools
