// Sound effects (.wav): the whole file held in memory in a form the sound layer
// plays, and PlayWave, the one way the client plays an effect sound by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "resource/res.h"

// The effect-sound switch (options window, game mode); 1 at start.
extern int g_isSoundOn;
// While set only the button click plays; cleared when effect sound is switched on.
extern int g_buttonSoundOnly;

// "버튼소리.wav" (the button click) in code page 949.
inline constexpr const char kButtonSoundName[] = "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav";

class CWave : public CRes {
public:
    CWave() = default;
    ~CWave() override;

    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    void Reset() override;

    // Through the 2D or the 3D path by the sound mode; the two distances go on as
    // given (far then near for 2D, maximum then minimum for 3D).
    void Play(float x, float y, float z, int farDistance, int nearDistance, float factor) const;

    const uint8_t* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    size_t GetSize() const { return m_data.size(); }
    // 1 when the data is the sound layer's decoding (none when the decoding failed: the
    // wave stays silent), 0 when it is the file as read.
    int IsDecoded() const { return m_decoded; }

private:
    std::vector<uint8_t> m_data;
    int m_decoded = 0;
};

// Plays an effect sound by file name at a position relative to the listener.
void PlayWave(const char* name, float x, float y, float z, int farDistance, int nearDistance, float factor);
