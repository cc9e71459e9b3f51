// Sprite layer priorities (.imf, folder "imf\"): for every layer of a player
// character's sprite stack, and every action and motion, the layer's drawing priority
// and an offset, so the actor code can draw the layers in the right order per frame.
#pragma once

#include "resource/res.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ImfAction {
    // One entry per motion in each.
    std::vector<int32_t> priority;
    std::vector<int32_t> cx;
    std::vector<int32_t> cy;
};

struct ImfOffset {
    int32_t x = 0;
    int32_t y = 0;
};

class CImfRes : public CRes {
public:
    static constexpr int kMaxLayer = 15;
    static constexpr int kMaxAction = 104;
    // Files of lower versions are refused.
    static constexpr float kLeastVersion = 1.01f;

    CImfRes() = default;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CImfRes>(); }
    // Silent on failure: the resource manager reports the name.
    bool Load(const char* path) override;
    // The file image as Load reads it. A file that does not fit the count tables or
    // ends before its counts say is refused and leaves the object empty.
    bool Read(const uint8_t* data, size_t size);

    // The first layer, in file order, whose priority at (action, motion) is priority;
    // the priority's own layer number bounds the search. -1 when there is none.
    int GetLayerByPriority(int priority, int action, int motion) const;
    // (0, 0) outside the file's layers, actions and motions.
    ImfOffset GetOffset(int layer, int action, int motion) const;

    int GetNumLayer() const { return static_cast<int>(m_layers.size()); }
    int GetNumAction(int layer) const;
    int GetNumMotion(int layer, int action) const;
    // The largest motion count among the layer's actions.
    int GetLongestMotion(int layer) const;
    // -1 outside the file's layers, actions and motions.
    int GetPriority(int layer, int action, int motion) const;
    // The sum of every priority and offset: one number to tell two files apart.
    int32_t Checksum() const;

    std::vector<std::vector<ImfAction>> m_layers;
    int32_t m_maxAction[kMaxLayer] = {};
    int32_t m_maxMotion[kMaxLayer][kMaxAction] = {};

private:
    // The action record, or null outside the file's layers and actions.
    const ImfAction* Find(int layer, int action) const;
    void Clear();
};
