// Actions (.act, folder "sprite\"): the animation script of a 2D sprite. Actions hold
// motions (frames); a motion places clips, each one image of the sprite of the same
// base name with an offset, mirroring, colour, scale and rotation, and may name a
// sound event and carry attach points. Each action has a frame delay.
#pragma once

#include "resource/res.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct CSprClip {
    int32_t x = 0;
    int32_t y = 0;
    int32_t sprIndex = 0;  // -1 none
    int32_t flags = 0;     // bit 0 mirrored
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float zoomx = 1.0f;
    float zoomy = 1.0f;
    int32_t angle = 0;
    int32_t clipType = 0;  // SprImageType: 0 palette image, 1 32-bit image
};

struct CAttachPoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t attr = 0;
};

class CMotion {
public:
    // A motion holds at most this many clips, whatever its file declares.
    static constexpr int32_t kMaxClips = 1000;

    // The clip, or a shared default clip for an index out of range.
    const CSprClip& GetClip(int index) const;
    // Keeps at most kMaxClips clips; the event id becomes -1 and the attach points go.
    void SetNumClips(int32_t count);

    int32_t range1[4] = {};
    int32_t range2[4] = {};
    std::vector<CSprClip> sprClips;
    int32_t numClips = 0;  // as read
    int32_t eventId = -1;
    std::vector<CAttachPoint> attachInfo;
    int32_t numAttachPoints = 0;
};

class CActRes : public CRes {
public:
    static constexpr float kDefaultDelay = 4.0f;

    CActRes() = default;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CActRes>(); }
    bool Load(const char* path) override;
    // The file image as Load reads it; path names the file in messages and gives the
    // name of the sprite whose image sizes place the clips.
    bool Read(const uint8_t* data, size_t size, const char* path);
    // Empties actions and events; the delays stay.
    void Reset() override;

    // Reset, then n empty actions; the delays take n entries, new ones kDefaultDelay.
    void SetActionCount(int n);
    // Inline: every layer of every drawn actor asks several of these a frame.
    // An empty action for an index out of range.
    const std::vector<CMotion>& GetAction(int action) const {
        if (action < 0 || static_cast<size_t>(action) >= m_actions.size()) return s_noMotions;
        return m_actions[static_cast<size_t>(action)];
    }
    // A shared empty motion for an index out of range.
    const CMotion* GetMotion(int action, int motion) const {
        const std::vector<CMotion>& motions = GetAction(action);
        if (motion < 0 || static_cast<size_t>(motion) >= motions.size()) return &s_noMotion;
        return &motions[static_cast<size_t>(motion)];
    }
    // At least 1.
    int GetMotionCount(int action) const {
        const size_t n = GetAction(action).size();
        return n ? static_cast<int>(n) : 1;
    }
    const char* GetEventName(int index) const;
    float GetDelay(int action) const {
        if (action < 0 || static_cast<size_t>(action) >= m_delays.size()) return kDefaultDelay;
        return m_delays[static_cast<size_t>(action)];
    }
    int GetActionCount() const { return static_cast<int>(m_actions.size()); }

    // Moves a clip's offset from the image centre to its corner; width and height are
    // the stored (perhaps halved) sizes and are doubled back for a halved image.
    void AdjustClipOffset(CSprClip* clip, int width, int height, int halvedX, int halvedY);

    std::vector<std::vector<CMotion>> m_actions;
    int32_t m_numMaxClipPerMotion = 0;  // largest clip count read
    std::vector<std::string> m_events;
    std::vector<float> m_delays;

private:
    static const std::vector<CMotion> s_noMotions;
    static const CMotion s_noMotion;
};
