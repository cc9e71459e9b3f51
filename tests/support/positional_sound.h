// Effect sounds heard through the recording audio backend in the 3D sound mode, and
// the places, relative to the listener, of the 3D sounds that started.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/globals.h"
#include "platform/audio/recording.h"
#include "render/sound_mgr.h"
#include "resource/wave.h"
#include "tests/support/restore_guard.h"

namespace tol::test {

// Saves the sound settings in the guard, then starts the sound manager on the
// recording backend with the positional provider. Undo with StopPositionalSound.
inline void StartPositionalSound(RestoreGuard& restore) {
    restore.Save(g_isSoundOn, g_buttonSoundOnly, g_soundMode, g_soundOn, g_numSampleType, g_speakerType,
                 g_providerName);
    ASSERT_TRUE(audio::SelectBackend(audio::BackendKind::Recording));
    audio::Recording().Reset();
    audio::Recording().SetProviders({"Miles Fast 2D Positional Audio"});
    g_providerName = "Miles Fast 2D Positional Audio";
    g_isSoundOn = 1;
    g_buttonSoundOnly = 0;
    g_soundMode = g_soundOn = 2;
    g_numSampleType = 1;
    g_speakerType = 3;
    ASSERT_TRUE(g_soundMgr.Startup());
}

inline void StopPositionalSound() {
    g_soundMgr.Shutdown();
    audio::SelectBackend(audio::BackendKind::Sdl);
}

inline std::vector<std::vector<float>> PositionalSoundPlaces() {
    std::vector<std::vector<float>> out;
    for (auto h : audio::Recording().Samples(true)) {
        const auto s = audio::Recording().Sample(h);
        if (s && s->starts) out.push_back({s->position[0], s->position[1], s->position[2]});
    }
    return out;
}

}  // namespace tol::test
