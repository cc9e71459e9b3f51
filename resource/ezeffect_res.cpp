/*
 * Parses an effect animation into a fixed array of layers and fetches their textures on demand.
 * Read starts from an empty clip and empties it again on refusal, so no half-read clip remains.
 * GetTexture locks what it puts in a slot, and Reset and the destructor release those locks.
 */
#include "resource/ezeffect_res.h"

#include "app/file/file.h"
#include "app/globals.h"
#include "platform/base/byte_io.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

#include <string>

namespace {

void ReadFloats(tol::ByteReader& in, float* v, int n) {
    for (int i = 0; i < n; ++i) in.f32(v[i]);
}

// The order of the reads is the file layout: 31 fields of four bytes make kKeyFrameSize. Results
// go unchecked because Read has already made sure that all keys of the layer are there.
void ReadKeyFrame(tol::ByteReader& in, StrKeyFrame& key) {
    in.i32(key.frame);
    in.i32(key.type);
    ReadFloats(in, key.pos, 2);
    ReadFloats(in, key.uv, 4);
    ReadFloats(in, key.uv2, 4);
    ReadFloats(in, key.xy, 8);
    in.f32(key.aniframe);
    in.i32(key.anitype);
    in.f32(key.anidelta);
    in.f32(key.angle);
    ReadFloats(in, key.color, 4);
    in.i32(key.srcalpha);
    in.i32(key.destalpha);
    in.i32(key.mtpreset);
}

}  // namespace

const char* StrLayer::GetTexName(int i) const {
    if (i >= 0 && static_cast<size_t>(i) < texNames.size()) return texNames[i].c_str();
    return "1.bmp";
}

CEZeffectRes::~CEZeffectRes() { UnlockTextures(); }

void CEZeffectRes::UnlockTextures() {
    for (StrLayer& layer : m_aniClip.layers)
        for (CTexture*& texture : layer.textures) {
            if (texture) texture->Unlock();
            // Clearing the slot keeps a later call, such as the destructor's after a Reset, from
            // unlocking twice.
            texture = nullptr;
        }
}

void CEZeffectRes::Reset() {
    // Must precede the wipe of the layers, whose slots hold the pointers needed to unlock.
    UnlockTextures();
    m_aniClip.maxKey = m_aniClip.fps = m_aniClip.layerCount = m_aniClip.reserved = 0;
    for (StrLayer& layer : m_aniClip.layers) layer = StrLayer{};
}

bool CEZeffectRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, 0)) {
        FileErrorMessageBox(std::string("Str::Cannot find File : ") + (path ? path : ""));
        Reset();
        return false;
    }
    return Read(file.GetBuf(), file.GetLength());
}

bool CEZeffectRes::Read(const uint8_t* data, size_t size) {
    Reset();
    const auto refuse = [this] {
        Reset();
        return false;
    };
    tol::ByteReader in(data, size);
    int32_t version = 0, layerCount = 0;
    if (!in.skip(4) || !in.i32(version) || !in.i32(m_aniClip.fps) || !in.i32(m_aniClip.maxKey) || !in.i32(layerCount) ||
        !in.skip(16))
        return refuse();
    if (version != kVersion) {
        ErrorMessageBox("LoadAniClip: Version is incorrect");
        return refuse();
    }
    // The layers live in a fixed array, so a larger count would write past it.
    if (layerCount < 0 || layerCount > StrAnimation::kMaxLayers) return refuse();
    m_aniClip.layerCount = layerCount;
    for (int l = 0; l < layerCount; ++l) {
        StrLayer& layer = m_aniClip.layers[l];
        int32_t texCount = 0;
        if (!in.i32(texCount) || texCount > StrLayer::kMaxTextures) return refuse();
        if (texCount > 0) {
            // Checked before resizing, so a false count in a short file cannot cause a large
            // allocation; two names need 256 bytes.
            if (!in.has(static_cast<size_t>(texCount) * kTexNameSize)) return refuse();
            layer.texCnt = texCount;
            layer.texNames.resize(texCount);
            layer.textures.assign(texCount, nullptr);
            for (std::string& name : layer.texNames) in.fixedString(kTexNameSize, name);
        }
        int32_t keyCount = 0;
        if (!in.i32(keyCount)) return refuse();
        if (keyCount > 0) {
            // Key frames have no fixed maximum; the bytes left in the file are the bound, 1240 for
            // ten keys.
            if (!in.has(static_cast<size_t>(keyCount) * kKeyFrameSize)) return refuse();
            layer.aniKeyNum = keyCount;
            layer.aniKeys.resize(keyCount);
            for (StrKeyFrame& key : layer.aniKeys) ReadKeyFrame(in, key);
        }
    }
    return in.ok() || refuse();
}

std::string CEZeffectRes::GetTextureName(int layer, int image) const {
    if (layer < 0 || layer >= StrAnimation::kMaxLayers) return {};
    const StrLayer& l = m_aniClip.layers[layer];
    if (image < 0 || image >= l.texCnt) return {};
    std::string name = std::string("effect\\") + l.GetTexName(image);
    // The slot's name "fire" gives "effect\fire.bmp", while "fire.tga" keeps its extension.
    if (std::string(l.GetTexName(image)).find('.') == std::string::npos) name += ".bmp";
    return name;
}

CTexture* CEZeffectRes::GetTexture(int layer, int image) {
    // Asked for by every drawn layer of every frame: the name is made only to fill a slot.
    if (layer < 0 || layer >= StrAnimation::kMaxLayers) return &g_defaultTexture;
    StrLayer& l = m_aniClip.layers[layer];
    if (image < 0 || image >= l.texCnt) return &g_defaultTexture;
    CTexture*& slot = l.textures[image];
    // Black is transparent in the layers; the lock keeps the manager from purging it.
    if (!slot) {
        // If the manager gives null, the slot stays empty, null is returned and the next call asks
        // again.
        slot = g_texMgr.GetTexture(GetTextureName(layer, image).c_str(), 1);
        if (slot) slot->Lock();
    }
    return slot;
}
