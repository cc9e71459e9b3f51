/*
 * A world file is parsed front to back into one resource: magic and version, file names, settings
 * whose presence depends on the version, a counted list of objects, and an optional quadtree. Read
 * does the work on a memory image and Load only feeds it a file. A failure while parsing empties
 * the object lists, so no half-read map is left in them. The ambient colour is handed to the scene
 * at the very end, when the whole file has been accepted.
 */
#include "resource/world_res.h"

#include "app/file/file.h"
#include "app/globals.h"

#include <algorithm>
#include <cstring>

namespace {

// Two names of 80 bytes and nine floats for position, rotation and scale: 196 bytes.
constexpr size_t kModelBodySize = 2 * C3dWorldRes::kLongNameSize + 9 * 4;
// 160 bytes of names, 12 of position and four fields of 4 bytes make 188; the cycle adds the last
// 4.
constexpr size_t kOldSoundSize = 188;
constexpr size_t kSoundSize = 192;
constexpr size_t kEffectSize = 116;
// Names of sound records before version 2.0 were copied with at most this many characters.
constexpr size_t kOldSoundNameMax = 79;

void ReadVector(tol::ByteReader& in, vector3d& v) {
    in.f32(v.x);
    in.f32(v.y);
    in.f32(v.z);
}

// Without the header, as in files before 1.3, the name stays empty and the animation fields and
// volume switch keep their defaults. The header reads are not tested one by one; ok() at the end
// answers for them.
bool ReadModel(tol::ByteReader& in, bool hasHeader, WorldModelInfo& model) {
    if (hasHeader) {
        in.fixedString(C3dWorldRes::kNameSize, model.name);
        in.i32(model.animType);
        in.f32(model.animSpeed);
        in.i32(model.volumeSwitch);
    }
    if (!in.has(kModelBodySize)) return false;
    in.fixedString(C3dWorldRes::kLongNameSize, model.modelName);
    in.fixedString(C3dWorldRes::kLongNameSize, model.nodeName);
    ReadVector(in, model.pos);
    ReadVector(in, model.rot);
    ReadVector(in, model.scale);
    // Also refuses a speed that is not a number.
    if (!(model.animSpeed > 0.0f) || model.animSpeed > 100.0f) model.animSpeed = 1.0f;
    return in.ok();
}

bool ReadSound(tol::ByteReader& in, bool withCycle, WorldSoundInfo& sound) {
    if (!in.has(withCycle ? kSoundSize : kOldSoundSize)) return false;
    in.fixedString(C3dWorldRes::kLongNameSize, sound.name);
    in.fixedString(C3dWorldRes::kLongNameSize, sound.waveName);
    if (!withCycle) {
        if (sound.name.size() > kOldSoundNameMax) sound.name.resize(kOldSoundNameMax);
        if (sound.waveName.size() > kOldSoundNameMax) sound.waveName.resize(kOldSoundNameMax);
    }
    ReadVector(in, sound.pos);
    in.f32(sound.vol);
    in.i32(sound.width);
    in.i32(sound.height);
    in.f32(sound.range);
    // The cycle is the last field of the record, so leaving it out shifts nothing else.
    if (withCycle)
        in.f32(sound.cycle);
    else
        sound.cycle = 4.0f;
    return in.ok();
}

bool ReadEffect(tol::ByteReader& in, WorldEffectInfo& effect) {
    if (!in.has(kEffectSize)) return false;
    in.fixedString(C3dWorldRes::kLongNameSize, effect.name);
    ReadVector(in, effect.pos);
    in.i32(effect.type);
    in.f32(effect.emitSpeed);
    for (float& p : effect.param) in.f32(p);
    return in.ok();
}

}  // namespace

// Touches only the lists and the tree. File names, water and light keep their old values until
// Read puts the defaults back.
void C3dWorldRes::Reset() {
    m_modelList.clear();
    m_effectList.clear();
    m_soundList.clear();
    m_quadTree.reset();
}

bool C3dWorldRes::Load(const char* path) {
    Reset();
    CFile file;
    if (!file.Open(path, 0)) return false;
    return Read(file.GetBuf(), file.GetLength());
}

bool C3dWorldRes::Read(const uint8_t* data, size_t size) {
    Reset();
    // Drops the objects already stored before the failure; header fields read so far stay as they
    // are.
    const auto invalid = [this] {
        Reset();
        ErrorMessageBox("Invalid Format");
        return false;
    };
    tol::ByteReader in(data, size);
    uint8_t magic[4] = {};
    if (!in.bytes(magic, 4) || std::memcmp(magic, "QXSW", 4) != 0) return invalid();
    uint8_t major = 0, minor = 0;
    if (!in.u8(major) || !in.u8(minor)) return invalid();
    // 2.1 passes, 2.2 and 3.0 are refused. The lists are already empty here, so a plain return is
    // enough.
    if (major > 2 || (major == 2 && minor >= 2)) {
        ErrorMessageBox("C3dWorldRes :: Unsupported Version");
        return false;
    }
    m_verMajor = major;
    m_verMinor = minor;
    // True when the file is of version ma.mi or later: from(1, 4) holds for 1.4, 1.9 and 2.0 but
    // not for 1.3.
    const auto from = [major, minor](int ma, int mi) { return major > ma || (major == ma && minor >= mi); };

    // The object may have held another world before, and older files lack some of these fields, so
    // each default is set again before reading.
    m_gndFile.clear();
    m_attrFile.clear();
    m_waterLevel = 0.0f;
    m_waterType = 0;
    m_waveHeight = 1.0f;
    m_waveSpeed = 2.0f;
    m_wavePitch = 50.0f;
    m_waterTexturePeriod = 3;
    m_lightLongitude = 45;
    m_lightLatitude = 45;
    m_diffuseCol = {1.0f, 1.0f, 1.0f};
    m_ambientCol = {0.3f, 0.3f, 0.3f};
    const int32_t defaultBounds[4] = {-500, 500, -500, 500};
    std::copy(defaultBounds, defaultBounds + 4, m_groundBounds);

    in.skip(kNameSize);
    in.fixedString(kNameSize, m_gndFile);
    if (from(1, 4)) in.fixedString(kNameSize, m_attrFile);
    in.fixedString(kNameSize, m_keptName);
    if (from(1, 3)) in.f32(m_waterLevel);
    if (from(1, 8)) {
        in.i32(m_waterType);
        in.f32(m_waveHeight);
        in.f32(m_waveSpeed);
        in.f32(m_wavePitch);
    }
    if (from(1, 9)) in.i32(m_waterTexturePeriod);
    if (from(1, 5)) {
        in.i32(m_lightLongitude);
        in.i32(m_lightLatitude);
        ReadVector(in, m_diffuseCol);
        ReadVector(in, m_ambientCol);
    }
    // The word of 1.7 comes before the bounds of 1.6.
    if (from(1, 7)) in.skip(4);
    if (from(1, 6))
        for (int32_t& b : m_groundBounds) in.i32(b);
    if (!in.ok()) return invalid();

    // Turns the up vector by the two angles. Latitude 0 leaves (0, 1, 0) whatever the longitude;
    // latitude 45 brings y down to about 0.71.
    matrix m;
    m.MakeRotationX(DegToRad(static_cast<float>(m_lightLatitude)));
    m.RotateY(DegToRad(static_cast<float>(m_lightLongitude)));
    m_lightDir = m.TransformDirection(vector3d(0.0f, 1.0f, 0.0f));

    // With 400 bytes left a count of 100 is accepted and 101 is refused before the loop starts.
    int32_t count = 0;
    // Every object holds at least its type.
    if (!in.i32(count) || count < 0 || static_cast<uint64_t>(count) > in.remaining() / 4) return invalid();
    for (int32_t i = 0; i < count; ++i) {
        int32_t type = 0;
        if (!in.i32(type)) return invalid();
        switch (type) {
        case kModel: {
            auto model = std::make_unique<WorldModelInfo>();
            if (!ReadModel(in, from(1, 3), *model)) return invalid();
            m_modelList.push_back(std::move(model));
            break;
        }
        case kLight:
            // Light records are not kept, but their bytes must be stepped over to reach the next
            // object.
            if (!in.skip(kLightRecordSize)) return invalid();
            break;
        case kSound: {
            auto sound = std::make_unique<WorldSoundInfo>();
            if (!ReadSound(in, major >= 2, *sound)) return invalid();
            m_soundList.push_back(std::move(sound));
            break;
        }
        case kEffect: {
            auto effect = std::make_unique<WorldEffectInfo>();
            if (!ReadEffect(in, *effect)) return invalid();
            m_effectList.push_back(std::move(effect));
            break;
        }
        default:
            // Such an object has no known length, so nothing after it could be read right.
            return invalid();
        }
    }

    // A stored tree that ends early is passed over: the world computes the heights.
    if (major == 2 && minor == 1 && in.has(kQuadTreeSize)) {
        const auto& readTree = GetResourceWorldSeam().readQuadTree;
        if (readTree) {
            // The tree gets a reader of its own that ends with the section, and the main reader
            // then skips the full length however much of it was used.
            tol::ByteReader section(in.cursor(), kQuadTreeSize);
            m_quadTree = readTree(section);
        }
        in.skip(kQuadTreeSize);
    }

    // Without lightmaps the ambient light is raised by half and capped at 1: 0.3 becomes 0.45, 0.8
    // becomes 1.0. This must come before the colour is handed on below.
    if (g_useLightmap != 1) {
        m_ambientCol.x = std::min(m_ambientCol.x * 1.5f, 1.0f);
        m_ambientCol.y = std::min(m_ambientCol.y * 1.5f, 1.0f);
        m_ambientCol.z = std::min(m_ambientCol.z * 1.5f, 1.0f);
    }
    if (const auto& setAmbient = GetResourceWorldSeam().setSceneAmbient) setAmbient(m_ambientCol);
    return true;
}
