/*
 * Launches weather effects on the local player and works out the scene's light colour on each
 * pass. Launches by kind or ambient type go through LaunchUnderRule, which remembers one current
 * effect and checks it with LiveEffect first; fireworks go straight to Launch. Process moves the
 * tint by darkening, blinking or recovery, in that order of precedence, then mixes it with the
 * base colour into m_light.
 */
#include "world/weather.h"

#include "render/math/trig_table.h"
#include "world/game_object.h"
#include "world/world.h"
#include "world/world_seams.h"

CWeather g_weather;

CWeather::CWeather() = default;

void CWeather::AddMapWeather(const std::string& mapName, const std::string& kind) {
    m_weatherList.emplace_back(mapName, kind);
}

void CWeather::OnMapChange(const char* mapName, bool effectsOn) {
    if (!effectsOn || !mapName) return;
    // A launch may add nothing to the list, but copying keeps the walk plain.
    const auto list = m_weatherList;
    for (const auto& [map, kind] : list) {
        if (map != mapName) continue;
        if (kind == "snow")
            LaunchSnow();
        else if (kind == "sakura")
            LaunchSakura();
        else if (kind == "pokjuk")
            LaunchFireworks();
    }
}

CGameObject* CWeather::Player() const { return m_world ? m_world->m_player : nullptr; }

CTolEffect* CWeather::Launch(CGameObject* player, int effectId) {
    return CallSeamOr(GetWorldActorSeam().launchEffect, static_cast<CTolEffect*>(nullptr), player, effectId);
}

// The owner is compared with the present player before the seam is asked, so a pointer left from
// an earlier map is dropped by address alone.
CTolEffect* CWeather::LiveEffect() const {
    if (!m_curEffect || !m_effectOwner || m_effectOwner != Player()) return nullptr;
    return CallSeamOr(GetWorldActorSeam().ownsEffect, false, static_cast<const CGameObject*>(m_effectOwner),
                      static_cast<const CTolEffect*>(m_curEffect))
               ? m_curEffect
               : nullptr;
}

// A live effect with 300 frames left stops the launch; with 301 left a new one starts and takes
// over m_curEffect. Without a player the remembered effect stays as it was.
void CWeather::LaunchUnderRule(int effectId) {
    if (const CTolEffect* effect = LiveEffect();
        effect && CallSeamOr(GetWorldActorSeam().effectFramesLeft, 0, effect) <= kLaunchBlockFrames)
        return;
    CGameObject* player = Player();
    if (!player) return;
    m_effectOwner = player;
    m_curEffect = Launch(player, effectId);
}

void CWeather::LaunchSnow() { LaunchUnderRule(kSnowEffect); }

void CWeather::LaunchSakura() { LaunchUnderRule(kSakuraEffect); }

void CWeather::LaunchSpare() { LaunchUnderRule(kSpareEffect); }

void CWeather::LaunchAmbient(int type) {
    static constexpr int kAmbientEffects[10] = {229, 230, 233, 515, 516, 592, -1, 697, 698, 945};
    // 256 wraps to type 0 and launches 229; -1 becomes 255 and is refused, as is type 6 by its -1
    // entry.
    const int t = type & 0xFF;
    if (t > 9 || kAmbientEffects[t] < 0) return;
    LaunchUnderRule(kAmbientEffects[t]);
}

void CWeather::LaunchFireworks() {
    CGameObject* player = Player();
    if (!player) return;
    m_effectOwner = player;
    Launch(player, kFireworkBurst);
    for (int i = 0; i < kFireworkSparks; ++i) Launch(player, kFireworkSpark);
}

void CWeather::ExtendEffect() {
    if (CTolEffect* effect = LiveEffect())
        CallSeam(GetWorldActorSeam().setEffectFramesLeft, effect, kLaunchBlockFrames);
}

void CWeather::StartBlink() {
    m_blink = 1;
    m_blinkCounter = 0;
}

void CWeather::Process() {
    if (m_darken) {
        if (m_tint.x > 0.5f) m_tint.x -= kTintStep;
        if (m_tint.y > 0.5f) m_tint.y -= kTintStep;
    } else if (m_blink) {
        ++m_blinkCounter;
        // Three passes dark, three bright: counts 3 to 5 give 1.0, 6 to 8 give 0.2. Blinking ends
        // at count 1001, where 1001 / 3 = 333 is odd, so the tint is left bright.
        const float v = (m_blinkCounter / 3) % 2 == 0 ? 0.2f : 1.0f;
        m_tint.x = v;
        m_tint.y = v;
        if (m_blinkCounter > 1000) m_blink = 0;
    } else {
        float* tint[3] = {&m_tint.x, &m_tint.y, &m_tint.z};
        const float target[3] = {m_tintTarget.x, m_tintTarget.y, m_tintTarget.z};
        // Recovery only raises a channel, and the last step may pass the target by less than
        // kTintStep.
        for (int c = 0; c < 3; ++c)
            if (*tint[c] < 1.0f && *tint[c] < target[c]) *tint[c] += kTintStep;
    }
    if (m_curEffect && !LiveEffect()) m_curEffect = nullptr;
    // With base 0.4 and tint 0.5 this gives 1 - 0.6 * 0.5 = 0.7; either colour at 1 gives full
    // light.
    m_light.x = 1.0f - (1.0f - m_base.x) * (1.0f - m_tint.x);
    m_light.y = 1.0f - (1.0f - m_base.y) * (1.0f - m_tint.y);
    m_light.z = 1.0f - (1.0f - m_base.z) * (1.0f - m_tint.z);
}

vector3d CWeather::GetLightDirection() const {
    // Eight blink counts turn the light by one step of the table's angle; count 80 gives 100.
    const int a = (m_blinkCounter >> 3) + 90;
    return {1000.0f * CosTable(a), -1000.0f * SinTable(a), 0.0f};
}

void CWeather::SetWorldColors(const vector3d& diffuse, const vector3d& ambient) {
    m_tint = diffuse;
    m_tintTarget = diffuse;
    m_base = ambient;
}
