// Stand-ins for the surfaces, textures, sprites and motions the drawing contexts take.
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "render/dc.h"

namespace tol::test {

// A surface in memory that records what the contexts ask of it.
class FakeSurface : public DCSurfaceLink {
public:
    struct UpdateCall {
        int x, y, w, h, flag, pitch;
        std::vector<uint32_t> pixels;  // w x h, read with the pitch given
    };
    struct DrawCall {
        int x, y, w, h;
        uint32_t colour;
    };
    struct BltCall {
        int x, y;
        DCRect source;
    };

    FakeSurface(uint32_t w, uint32_t h, int type = -1, uint32_t bits = 16)
        : width(w), height(h), textureType(type), bitCount(bits) {
        // The row padding of Pitch() is part of the allocation. A 3-wide, 16-bit surface has rows
        // of 3 * 2 + 4 = 10 bytes.
        pixels.assign(static_cast<size_t>(Pitch()) * h, 0);
    }

    uint32_t GetWidth() const override { return width; }
    uint32_t GetHeight() const override { return height; }
    int GetTextureType() const override { return textureType; }
    // Starts again with zeroed pixels and keeps the type and bit count. Pointers handed out by an
    // earlier Lock must not be used after this.
    bool Create(uint32_t w, uint32_t h) override {
        ++creates;
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(Pitch()) * h, 0);
        return true;
    }
    bool Lock(DCLockedSurface& out) override {
        // A second Lock before Unlock fails, as does a Lock while failLock is set. Neither is
        // counted in locks.
        if (failLock || locked) return false;
        locked = true;
        ++locks;
        out.bits = pixels.data();
        out.pitch = Pitch();
        out.bitCount = bitCount;
        if (bitCount == 16) {
            out.redMask = 0xF800;
            out.greenMask = 0x07E0;
            out.blueMask = 0x001F;
        } else {
            out.redMask = 0xFF0000;
            out.greenMask = 0xFF00;
            out.blueMask = 0xFF;
        }
        return true;
    }
    void Unlock() override {
        locked = false;
        ++unlocks;
    }
    void Update(int x, int y, int w, int h, const uint32_t* px, int flag, int pitch) override {
        UpdateCall u{x, y, w, h, flag, pitch, {}};
        // The pitch is in pixels here, not bytes, and 0 means that rows lie close together. With w
        // 2 and pitch 3, row 1 starts at px[3]. The pixels are copied, so the record outlives the
        // caller's buffer.
        const int step = pitch ? pitch : w;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) u.pixels.push_back(px[static_cast<size_t>(r) * step + c]);
        updates.push_back(std::move(u));
    }
    void Clear(const DCRect* rect, uint32_t colour) override {
        // A null rectangle is recorded with -1 in each field, which a rectangle cut to the surface
        // cannot have.
        clears.push_back({rect ? *rect : DCRect{-1, -1, -1, -1}, colour});
    }
    void DrawSurface(int x, int y, int w, int h, uint32_t colour) override { draws.push_back({x, y, w, h, colour}); }
    // Records the place and the source rectangle and moves no pixels. Which surface was the source
    // is not noted.
    bool BltFastKeyed(int x, int y, DCSurfaceLink&, const DCRect& source) override {
        blts.push_back({x, y, source});
        return true;
    }

    int Pitch() const { return static_cast<int>(width * (bitCount / 8)) + 4; }  // rows padded, as surfaces are
    uint16_t Get16(int x, int y) const {
        uint16_t v;
        // pixels is a byte buffer, so values go in and out through memcpy instead of a cast
        // pointer. Coordinates are not checked.
        std::memcpy(&v, pixels.data() + static_cast<size_t>(y) * Pitch() + x * 2, 2);
        return v;
    }
    void Set16(int x, int y, uint16_t v) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * Pitch() + x * 2, &v, 2);
    }
    uint32_t Get32(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, pixels.data() + static_cast<size_t>(y) * Pitch() + x * 4, 4);
        return v;
    }

    uint32_t width, height;
    int textureType;
    uint32_t bitCount;
    std::vector<uint8_t> pixels;
    bool failLock = false;
    bool locked = false;
    int creates = 0, locks = 0, unlocks = 0;
    std::vector<UpdateCall> updates;
    std::vector<std::pair<DCRect, uint32_t>> clears;
    std::vector<DrawCall> draws;
    std::vector<BltCall> blts;
};

struct FakeSprite : DCSpriteImages {
    struct Image {
        int w, h;
        // Palette indices row by row, where a 0 is followed by a count of transparent pixels.
        std::vector<uint8_t> coded;
    };
    std::map<int, Image> images;
    bool GetPaletteImage(int index, DCSprImage& out) const override {
        auto it = images.find(index);
        if (it == images.end()) return false;
        out.width = it->second.w;
        out.height = it->second.h;
        // Points into the map entry, so the image must stay in the map while the caller reads the
        // stream.
        out.coded = it->second.coded.data();
        out.codedLength = it->second.coded.size();
        return true;
    }
};

struct FakeMotion : DCMotionClips {
    std::vector<DCClip> clips;
    int GetClipCount() const override { return static_cast<int>(clips.size()); }
    DCClip GetClip(int index) const override { return clips[static_cast<size_t>(index)]; }
};

}  // namespace tol::test
