// The effect object (CTolEffect): one running effect of an effect id on a master. It
// keeps the effect's clock against a duration from g_effectDuration, plays the .str
// animation its id names, runs its id's script once per processed tick and launches the
// primitives (CEffectPrim) the script asks for.
//
// The class is declared here, beside the carriers that launch it, because they and the
// layers below them read its fields (id, frame, duration, level) and call Init. Init and
// the .str loading live in this layer (tol_effect.cpp); the rest of the object — its
// construction, messages, player, dispatch and scripts — is built in effect/, above the
// game layer, and reached from here only through its virtuals. So nothing here calls a
// non-virtual member that effect/ defines. m_scriptInt0 counts effect 339's rings.
#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "actor/lazy_slots.h"
#include "actor/render_object.h"
#include "platform/base/pool_allocator.h"
#include "resource/ezeffect_res.h"

class CEffectPrim;
class CEZeffectRes;
struct StrAnimation;

// Frames an effect of an id lasts (ids 0 to 1023).
inline constexpr int kEffectDurationCount = 1024;
extern const std::array<int32_t, kEffectDurationCount> g_effectDuration;
// The table's entry, and 0 (ends at its first tick) for an id outside it.
int EffectDurationOf(int effectId);
// The .str file an effect of an id plays, chosen as Init does: a numbered variant drawn
// with rand where the id has some, the reduced file under minimal effects. Empty: none.
std::string StrFileOfEffect(int effectId, bool minimalEffects);

class CTolEffect : public CRenderObject {
public:
    static constexpr int kStrLayerSlots = 128;
    // The duration the weather and ambient effect ids have.
    static constexpr int32_t kEndlessDuration = 99999999;

    CTolEffect();
    ~CTolEffect() override;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;

    // ---- This layer (tol_effect.cpp)
    // Master, id and the launch offset (already turned by the launch angle).
    void Init(CGameObject* master, int effectId, const vector3d& offset);
    void LoadStr(const char* name);
    void ResetStrLayers();
    int GetFrame() const { return m_frame; }
    int GetDuration() const { return m_duration; }
    void SetDuration(int frames) { m_duration = frames; }
    // The master as a render object (null when gone or of another kind).
    CRenderObject* MasterObject() const;

    // ---- effect/ (called only from there)
    bool ProcessStr(float dx, float dy, float dz);
    void RenderStrLayer(int layer, const StrKeyFrame& state, const matrix& view);
    CEffectPrim* LaunchEffectPrim(int primId, float dx, float dy, float dz);
    // The scripts of ids 300 to 373 and from 491; OnProcess ignores their result.
    bool ProcessIds300();
    bool ProcessIds491();
    // The inline cases below 491 (false: the effect ends now) and the scripts built so far.
    bool ProcessInlineBelow491(bool& handled);
    bool ScriptEffect52();
    void ScriptEffect166();
    void ScriptEffect792();
    void ScriptEffect824();
    void ScriptEffect925();

    // ---- The scripts of the animation, casting ring, hit, screen-space and bolt
    // families (effect/script_*.cpp).
    static constexpr int kCastRingVariant = '!';
    void ScriptCastRing(const char* texture, int kind);
    void ScriptEffect0();
    void ScriptEffect1(int kind);
    void ScriptEffect2();
    void ScriptEffect3();
    void ScriptEffect4();
    void ScriptEffect5();
    void ScriptEffect6();
    void ScriptEffect15(int kind);
    bool ScriptEffect23();
    void ScriptEffect24();
    bool ScriptEffect25();
    bool ScriptEffect29();
    bool ScriptEffect30();
    void ScriptEffect37();
    void ScriptEffect38();
    bool ScriptEffect41();
    bool ScriptEffect49();
    void ScriptEffect50();
    void ScriptEffect54();
    void ScriptEffect55();
    void ScriptEffect56();
    void ScriptEffect57();
    void ScriptEffect59();
    bool ScriptEffect65();
    bool ScriptEffect66();
    bool ScriptEffect67();
    bool ScriptEffect68();
    bool ScriptEffect69();
    bool ScriptEffect75();
    bool ScriptEffect76();
    bool ScriptEffect77();
    bool ScriptEffect78();
    bool ScriptEffect83();
    bool ScriptEffect84();
    bool ScriptEffect85();
    bool ScriptEffect87();
    bool ScriptEffect88();
    bool ScriptEffect90();
    bool ScriptEffect91();
    bool ScriptEffect92();
    bool ScriptEffect95();
    bool ScriptEffect96();
    bool ScriptEffect97();
    bool ScriptEffect101();
    bool ScriptEffect102();
    bool ScriptEffect103();
    bool ScriptEffect104();
    bool ScriptEffect106();
    bool ScriptEffect107();
    bool ScriptEffect108();
    bool ScriptEffect111();
    bool ScriptEffect112();
    bool ScriptEffect113();
    void ScriptEffect120();
    bool ScriptEffect124();
    bool ScriptEffect127();
    bool ScriptEffect129();
    bool ScriptEffect130();
    bool ScriptEffect131();
    bool ScriptEffect133();
    bool ScriptEffect134();
    bool ScriptEffect145();
    bool ScriptEffect153();
    bool ScriptEffect154();
    bool ScriptEffect155();
    void ScriptEffect172();
    void ScriptEffect173();
    void ScriptEffect174();
    void ScriptEffect175();
    void ScriptEffect176();
    void ScriptEffect177();
    void ScriptEffect178();
    void ScriptEffect179();
    bool ScriptEffect185();
    bool ScriptEffect246();
    void ScriptEffect751();
    bool ScriptEffect926();
    void ScriptEffect163();
    void ScriptEffect333();
    void ScriptEffect618();
    void ScriptEffect358(int kind);
    void ScriptEffect378();
    void ScriptEffect383();
    void ScriptEffect12();
    void ScriptEffect58();
    void ScriptEffect537(const char* texture);
    void ScriptEffect488(const char* texture, int scale, int variant);
    void ScriptEffect467(const char* texture, int frame, int type);
    void ScriptEffect726(const char* texture);
    void ScriptEffect503();
    void ScriptEffect435(const char* texture, int type);
    void ScriptEffect330(int type);
    void ScriptEffect428(int type);
    void ScriptEffect432(int type, int angle);
    void ScriptEffect888(int type, int angle);
    void ScriptEffect781(int type, int angle);
    void ScriptEffect429(int type);
    void ScriptEffect338(int figure);
    void ScriptEffect45();
    void ScriptEffect61();
    void ScriptEffect72();
    void ScriptEffect99();
    void ScriptEffect456(int kind);
    void ScriptEffect20(int kind);
    void ScriptPoisonMist();
    void ScriptEffect171();
    void ScriptGroundSparkles();
    void ScriptEffect71();
    bool ScriptEffect86();
    void ScriptEffect100();
    void ScriptEffect216();
    void ScriptEffect217();
    void ScriptEffect117();
    void ScriptEffect80();
    void ScriptEffect373();
    void ScriptEffect39();
    void ScriptEffect53();
    void ScriptEffect212();
    void ScriptEffect62();
    void ScriptEffect63();
    void ScriptEffect73();
    void ScriptEffect81();
    void ScriptEffect122();
    void ScriptEffect138(int kind);
    void ScriptEffect140();
    bool ScriptEffect170();
    void ScriptEffect180();
    void ScriptEffect942();
    void ScriptRisingColumn(float heightSpeed, int duration);
    bool ScriptEffect40();
    void ScriptEffect82();
    void ScriptEffect98();
    void ScriptEffect115();
    void ScriptEffect121();
    void ScriptEffect128();
    bool ScriptEffect183();
    void ScriptEffect215();
    bool ScriptEffect218();
    bool ScriptEffect219();
    bool ScriptEffect220();
    void ScriptEffect756();
    void ScriptEffect51();
    void ScriptEffect74();
    void ScriptEffect79(int kind);
    bool ScriptEffect89();
    void ScriptEffect123();
    void ScriptEffect132();
    void ScriptEffect142();
    void ScriptEffect732();
    void ScriptEffect60();
    void ScriptEffect93();
    void ScriptEffect94(int kind);
    void ScriptEffect114();
    void ScriptEffect116();
    void ScriptEffect118();
    void ScriptEffect119(int kind);
    void ScriptEffect137();
    void ScriptEffect159();
    void ScriptEffect160();
    void ScriptEffect196();
    void ScriptMagicCircle();
    bool ScriptEffect10();
    void ScriptEffect18();
    void ScriptEffect22();
    void ScriptEffect33();
    void ScriptEffect44();
    void ScriptEffect46();
    void ScriptEffect47();
    void ScriptEffect48();
    void ScriptEffect162();
    void ScriptEffect165();
    void ScriptEffect601();
    void ScriptEffect622();
    bool ScriptEffect13();
    void ScriptEffect16();
    void ScriptEffect17();
    void ScriptEffect26();
    void ScriptEffect27(int kind);
    void ScriptEffect28();
    void ScriptEffect31();
    void ScriptEffect34();
    void ScriptEffect35();
    void ScriptEffect36();
    void ScriptEffect7();
    void ScriptEffect8();
    void ScriptEffect9();
    void ScriptEffect11();
    void ScriptEffect14();
    void ScriptEffect21();
    void ScriptEffect32();
    void ScriptEffect42();
    void ScriptEffect43();

    CGameObject* m_master = nullptr;
    float m_color[4] = {};
    float m_masterAngle = 0;
    float m_scriptFloat = 0;
    float m_strScreenPos[3] = {};
    int32_t m_strCustomOffset = 0;
    int32_t m_scriptInt0 = 0;
    int32_t m_effectId = 0;
    int32_t m_scriptInt1 = 1;
    int32_t m_scriptInt2 = 0;
    int32_t m_level = 0;
    int32_t m_frame = 0;
    int32_t m_duration = 0;
    vector3d m_offset;
    vector3d m_targetPos;
    tol::PoolList<CEffectPrim*> m_primList;  // the world owns them
    CEZeffectRes* m_strRes = nullptr;        // locked while held
    StrAnimation* m_strAni = nullptr;        // inside m_strRes
    // Made on the player's first write: most effects play no .str, and a crowded map
    // keeps hundreds of effects alive.
    LazySlots<StrKeyFrame, kStrLayerSlots> m_strLayerState;
    int32_t m_strEndedLayers = 0;
    int32_t m_strLayerCount = 0;
    LazySlots<uint8_t, kStrLayerSlots> m_strLayerVisible;
    LazySlots<int32_t, kStrLayerSlots> m_strKeyIndex;
    CEffectPrim* m_curPrim = nullptr;
    // The running offset of the next spike of the ice spike line (its scripts).
    vector3d m_scriptVec;

    // ---- The band, ring, circle, sign, particle, dart, burst, targeted and sprite
    // scripts (effect/script_*.cpp). Kind and type arguments are read by their low byte.
    // The scripts an inline case calls after its own steps (effect/script_calls.cpp).
    void RunInlineScriptCalls();
    void ScriptAuraRing(int baseAlpha, const char* texture, int type);
    void ScriptEffect222(const char* texture);
    void ScriptEffect342(const char* texture);
    void ScriptEffect343(const char* texture, float x, float z);
    void ScriptEffect224();
    void ScriptEffect223(const char* texture, int type);
    void ScriptEffect261(const char* texture, int value);
    void ScriptEffect200(const char* texture, int flag);
    void ScriptEffect650Rings(const char* texture);
    void ScriptEffect239(const char* texture, int value);
    void ScriptEffect939(const char* texture, int value);
    void ScriptEffect318(const char* texture, int kind);
    void ScriptEffect280(const char* texture, int value);
    void ScriptEffect226(int baseAlpha, int kind);
    void ScriptEffect226Glow(int kind);
    void ScriptEffect514(const char* texture);
    void ScriptEffect304(const char* texture, int v);
    void ScriptEffect650(const char* texture, int kind);
    void ScriptEffect650Flash(const char* texture);
    void ScriptEffect201(const char* texture, int kind);
    void ScriptEffect365(const char* texture, int delay, int kind);
    void ScriptEffect242(const char* texture, int kind);
    void ScriptEffect517(const char* texture);
    void ScriptEffect326(const char* texture, int kind);
    void ScriptEffect277(const char* texture, int kind);
    void ScriptEffect278(const char* texture, int kind);
    void ScriptEffect689(int kind);
    void ScriptEffect348(const char* texture, int kind);
    void ScriptEffect283(const char* texture, int kind);
    void ScriptEffect203(int count, int kind);
    void ScriptEffect418(int count, int kind);
    void ScriptEffect651(const char* texture, int height, int kind);
    void ScriptEffect202(int kind);
    void ScriptEffect713(int kind);
    void ScriptEffect506(const char* texture, int kind);
    void ScriptEffect503(const char* texture);
    void ScriptEffect411(const char* texture, int kind);
    void ScriptEffect411Shards(const char* texture, int baseAngle);
    void ScriptEffect227(int kind);
    void ScriptEffect274(const char* texture);
    void ScriptEffect495(const char* texture, float value, int kind);
    void ScriptEffect262(const char* texture, int kind);
    void ScriptEffect276(const char* texture, int kind);
    void ScriptEffect300(int angle);
    void ScriptEffect547(const char* texture);
    void ScriptEffect361(int kind);
    void ScriptEffect409(int heading);
    void ScriptEffect264();
    void ScriptEffect757(const char* texture, int kind);
    void ScriptEffect374(const char* texture, int kind);
    void ScriptEffect513();
    void ScriptEffect340(const char* texture);
    void ScriptEffect334(int kind);
    void ScriptEffect335(int kind);
    void ScriptEffect522();
    void ScriptEffect312(const char* texture, int kind);
    void ScriptEffect314(const char* texture);
    void ScriptEffect253(const char* texture, int kind);
    void ScriptEffect316();
    void ScriptEffect344();
    void ScriptEffect315(const char* texture);
    void ScriptEffect754Ring();
    void ScriptEffect754(const char* texture, int kind);
    void ScriptEffect389(int kind);
    void ScriptEffect317(int kind);
    void ScriptEffect561(int kind);
    void ScriptEffect321(const char* texture);
    void ScriptEffect487(const char* texture);
    void ScriptEffect624(const char* texture);
    void ScriptEffect553(const char* texture, int kind);
    void ScriptEffect621(const char* texture, int kind);
    void ScriptEffect551(int kind);
    void ScriptEffect552(const char* texture);
    void ScriptEffect310();
    void ScriptEffect543(const char* texture, int kind);
    void ScriptEffect556(const char* texture, int kind);
    void ScriptEffect336(const char* texture, int kind);
    void ScriptEffect496(const char* texture);
    void ScriptEffect436(const char* texture);
    void ScriptEffect437(const char* texture);
    void ScriptEffect438(const char* texture);
    void ScriptEffect345(const char* texture);
    void ScriptEffect346(const char* texture, int tiltOffset, int kind);
    void ScriptEffect408(const char* texture, int tiltOffset);
    void ScriptEffect518(const char* texture);
    void ScriptEffect228(int kind);
    void ScriptEffect665();
    void ScriptEffect265();
    void ScriptEffect412();
    void ScriptEffect433(int kind, int unused);
    void ScriptEffect430(int kind);
    void ScriptEffect416(const char* texture);
    void ScriptEffect787(int kind);
    void ScriptEffect791(int kind);
    void ScriptEffect303(int side);
    void ScriptEffect439(int kind);
    void ScriptEffect329();
    void ScriptEffect388();
    void ScriptEffect393();
    void ScriptEffect302();
    void ScriptEffect453(int kind);
    void ScriptEffect363(int kind);
    void ScriptEffect267(int kind);
    void ScriptEffect441();
    void ScriptEffect454(int kind);
    void ScriptEffect367();
    void ScriptEffect328(int kind);
    void ScriptEffect244();
    void ScriptEffect295(int lineSet);
    void ScriptEffect339(const char* texture);
    void ScriptEffect726(const char* unused, int kind);
    void ScriptHealGlow(const char* texture, int kind);
    void ScriptEffect813(int unused);
    void ScriptEffect847(int kind);
    void ScriptEffect822(int kind);
    void ScriptEffect836(int code, const char* texture);
    void ScriptEffect846(int unused1, int unused2);
    void ScriptEffect861(const char* texture, int mode);
    void ScriptEffect884(const char* texture);
    void ScriptEffect891();
    void ScriptEffect913();
    void ScriptEffect892();
    void ScriptEffect893(int variant);
    void ScriptTwinSquares(const char* texture, int kind);
    void ScriptEffect911();
    bool ScriptEffect920();
    void ScriptEffect617();
    void ScriptEffect752();
    void ScriptEffect809();
    void ScriptEffect570(int kind);
    void ScriptEffect806();
    void ScriptEffect935();
    void ScriptEffect831(int unused1, const char* unused2, int kind);
    void ScriptEffect827(const char* unused, int type, int angle);
    void ScriptEffect839(const char* first, const char* second, int unused);
    void ScriptEffect758(const char* texture, int type, int unused);
    void ScriptEffect882(const char* texture, int scheme, int unused);
    void ScriptEffect883(const char* texture, int style);
    // ---- Wave wall, water wall, spark orb and orbit launcher scripts
    void ScriptEffect832(const char* unused, int flag);
    void ScriptEffect821(int unused);
    void ScriptEffect833(int unused);
    void ScriptEffect849(const char* texture, int8_t code);

    // ---- The lightning spoke, square helix, light pillar, pulsing ring and stick scripts
    // (effect/script_spokes.cpp, script_helix.cpp, script_pillars.cpp,
    // script_pulse_rings.cpp, script_sticks.cpp).
    void ScriptEffect794(int unused, int direction);
    void ScriptEffect796(const char* texture, int unused);
    void ScriptEffect800(const char* texture, int kind);
    void ScriptEffect804Pillars(const char* texture, int kind);
    void ScriptEffect805(int baseAlpha, const char* texture, int type);
    void ScriptEffect830(int baseAlpha, const char* unused, int type);
    void ScriptEffect880(int baseAlpha, const char* unused, int type);
    void ScriptEffect804(int kind);
    void ScriptEffect811(const char* texture, int value);
    // ---- The weather, firework, light-column, waterfall, thrown-object, link and status
    // icon scripts, and the poison sparkle of 493 (effect/script_weather.cpp,
    // script_thrown.cpp, script_status_icons.cpp, script_sprite.cpp). 348 and 365 of this
    // family take fewer arguments than the band-record scripts of the same names.
    void ScriptEffect164();
    void ScriptEffect229(int type);
    void ScriptEffect573(int type);
    void ScriptEffect297();
    void ScriptEffect301();
    void ScriptEffect347(const char* texture);
    void ScriptEffect231(const char* texture, int type);
    void ScriptEffect248(const char* texture, int type);
    bool ScriptEffect337(int angle);
    bool ScriptEffect590(int angle);
    bool ScriptEffect444(int angle);
    void ScriptEffect307(const char* texture, int kind);
    void ScriptEffect703(const char* texture, int kind);
    void ScriptEffect349(int flip, int narrow, int set);
    void ScriptEffect557(int flip, int shape, int set);
    void ScriptEffect349Splash(int flip, int narrow);
    void ScriptEffect410(const char* texture);
    void ScriptEffect348(const char* texture);
    void ScriptEffect249(const char* texture);
    void ScriptEffect520(const char* texture);
    void ScriptEffect365(const char* texture, int type);
    void ScriptEffect366(const char* texture, int index, int type);
    void ScriptEffect309();
    void ScriptEffect298(const char* texture, int type);
    void ScriptEffect232(int type);
    void ScriptEffect384();
    void ScriptEffect395();
    void ScriptEffect493();
    // Ghost and summon sprites, glow-and-core quads and radial bursts.
    void ScriptEffect851(int kind);
    void ScriptEffect853(int kind);
    void ScriptEffect933(int unused);
    void ScriptEffect901(int kind);
    void ScriptEffect854(int code, const char* texture);
    void ScriptFlyingNotes(const char* texture, int code);
    void ScriptEffect856(const char* texture, int code);
    void ScriptEffect857(const char* texture, int unused);
    void ScriptEffect895(const char* texture, int unused1, int unused2);
    void ScriptEffect896(const char* texture, int unused1, int unused2);
    void ScriptEffect897(const char* texture, int unused1, int unused2);
    void ScriptEffect898(const char* texture, int unused1, int unused2);
    void ScriptEffect900(const char* texture, int unused1, int unused2);

private:
    int StrLayersToEnd() const;
    // One layer's quad at the effect's projected depth and scale.
    void DrawStrLayer(int layer, const StrKeyFrame& state, float rhw, float scale);
};
