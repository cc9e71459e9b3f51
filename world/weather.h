// The map's ambient mood (g_weather): the weather effects per map from "etcinfo.txt",
// the weather and ambient effects launched on the player, the darkening and blinking
// tint, and the light colour with which models, water and ground are drawn.
//
// The light colour is 1 - (1 - base) * (1 - tint): the base colour is the world's
// ambient light (the one owner of the scene's ambient colour), the tint starts as the
// world's diffuse light and follows darkening.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "render/math/math3d.h"

class CGameObject;
class CTolEffect;
class CWorld;

class CWeather {
public:
    // A running effect with no more frames left than this blocks a new launch.
    static constexpr int kLaunchBlockFrames = 300;
    static constexpr int kSnowEffect = 162;
    static constexpr int kSakuraEffect = 163;
    static constexpr int kSpareEffect = 333;
    static constexpr int kFireworkBurst = 301;
    static constexpr int kFireworkSpark = 297;
    static constexpr int kFireworkSparks = 160;
    static constexpr float kTintStep = 0.005f;

    CWeather();

    // One "weather" line of the configuration (both words already lower-cased).
    void AddMapWeather(const std::string& mapName, const std::string& kind);
    // Launches every weather of the map (the world file name, extension included)
    // when effects are on; all matching lines count.
    void OnMapChange(const char* mapName, bool effectsOn);
    void LaunchSnow();
    void LaunchSakura();
    // Nothing calls it.
    void LaunchSpare();
    // Types 0..9 but 6; the low byte counts.
    void LaunchAmbient(int type);
    // Effect 301 once and 297 160 times, past the launch rule.
    void LaunchFireworks();
    // The current weather effect ends 300 frames from now.
    void ExtendEffect();
    void ForgetEffect() { m_curEffect = nullptr; }
    void StartDarken() { m_darken = 1; }
    void StopDarken() { m_darken = 0; }
    // Nothing calls these.
    void StartBlink();
    void StopBlink() { m_blink = 0; }
    // Once per pass of the game mode's loop.
    void Process();
    // Length 1000, turning with the blink counter; (0, -1000, 0) at rest.
    vector3d GetLightDirection() const;

    // The world whose player the launches use; null outside a map.
    void SetWorld(CWorld* world) { m_world = world; }
    // A world's lights as its file gives them: the diffuse colour becomes the tint and
    // its target, the ambient colour (already brightened when lightmaps are off) the
    // base colour.
    void SetWorldColors(const vector3d& diffuse, const vector3d& ambient);
    void SetBaseColor(const vector3d& ambient) { m_base = ambient; }

    uint8_t m_darken = 0;
    uint8_t m_lightFlag = 1;  // model drawing takes the ground colours when set
    uint8_t m_blink = 0;
    std::vector<std::pair<std::string, std::string>> m_weatherList;  // map, kind
    CGameObject* m_effectOwner = nullptr;                            // the player the current effect was launched on
    vector3d m_tint{1.0f, 1.0f, 1.0f};
    vector3d m_tintTarget;
    vector3d m_base;
    vector3d m_light{1.0f, 1.0f, 1.0f};  // what drawing reads
    CTolEffect* m_curEffect = nullptr;   // not owned
    int32_t m_blinkCounter = 0;

private:
    // The current effect while its owner is still the map's player and still holds it;
    // an effect that ended, or whose player went with the map, is never read.
    CTolEffect* LiveEffect() const;
    CGameObject* Player() const;
    CTolEffect* Launch(CGameObject* player, int effectId);
    void LaunchUnderRule(int effectId);

    CWorld* m_world = nullptr;
};

extern CWeather g_weather;
