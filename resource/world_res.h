// Worlds (.rsw, no folder prefix): the world file of a map. It names the map's ground
// mesh and ground attributes, sets the water, the directional light and the ground
// bounds, and lists what is placed on the map: models, sound sources, effect sources
// and, in version 2.1, a precomputed quadtree.
#pragma once

#include "platform/base/byte_io.h"
#include "render/math/math3d.h"
#include "resource/res.h"
#include "resource/resource_seams.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The world's quadtree node (QuadTreeRoot, resource_seams.h); its code belongs to the
// world, which reads the stored tree for this resource through ResourceWorldSeam.

struct WorldModelInfo {
    std::string name;       // 40 characters
    std::string modelName;  // 80
    std::string nodeName;   // 80
    vector3d pos;
    vector3d rot;  // degrees
    vector3d scale;
    int32_t animType = 0;      // nothing in the client reads it
    int32_t volumeSwitch = 0;  // handed to the model instance
    float animSpeed = 1.0f;    // within (0, 100]
};

// 192 bytes in files of version 2.0 and later, 188 (without the cycle) before.
struct WorldSoundInfo {
    std::string name;      // 80 characters
    std::string waveName;  // 80
    vector3d pos;
    float vol = 0.0f;
    int32_t width = 0;
    int32_t height = 0;
    float range = 0.0f;
    float cycle = 4.0f;  // seconds
};

// 116 bytes in the file.
struct WorldEffectInfo {
    std::string name;  // 80 characters
    vector3d pos;
    int32_t type = 0;  // effect id
    float emitSpeed = 0.0f;
    float param[4] = {};
};

class C3dWorldRes : public CRes {
public:
    static constexpr size_t kNameSize = 40;
    static constexpr size_t kLongNameSize = 80;
    static constexpr size_t kLightRecordSize = 108;
    static constexpr size_t kQuadTreeSize = 1365 * 48;

    enum ObjectType : int32_t { kModel = 1, kLight = 2, kSound = 3, kEffect = 4 };

    C3dWorldRes() = default;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dWorldRes>(); }
    bool Load(const char* path) override;
    // The file image as Load reads it: "Invalid Format" for a wrong magic or a file that
    // ends early or holds an object of unknown type, "C3dWorldRes :: Unsupported
    // Version" for a version after 2.1; both in the "Error" box, and false.
    bool Read(const uint8_t* data, size_t size);
    // Frees the three lists and the quadtree.
    void Reset() override;

    std::vector<std::unique_ptr<WorldModelInfo>> m_modelList;
    std::vector<std::unique_ptr<WorldEffectInfo>> m_effectList;
    std::vector<std::unique_ptr<WorldSoundInfo>> m_soundList;
    QuadTreeRoot m_quadTree{nullptr, [](CQuadTreeNode*) {}};

    std::string m_gndFile;
    std::string m_attrFile;  // empty before 1.4
    std::string m_keptName;  // nothing in the client reads it

    // The water, in the order the ground takes it.
    float m_waterLevel = 0.0f;  // 0 before 1.3
    int32_t m_waterType = 0;    // picks the water texture set
    float m_waveHeight = 1.0f;
    float m_waveSpeed = 2.0f;          // whole degrees of wave phase a tick, mod 360
    float m_wavePitch = 50.0f;         // used as an integer
    int32_t m_waterTexturePeriod = 3;  // ticks per water texture

    int32_t m_lightLongitude = 45;  // degrees about Y
    int32_t m_lightLatitude = 45;   // degrees about X
    vector3d m_lightDir{0.0f, 1.0f, 0.0f};
    vector3d m_diffuseCol{1.0f, 1.0f, 1.0f};
    vector3d m_ambientCol{0.3f, 0.3f, 0.3f};

    uint8_t m_verMajor = 0;
    uint8_t m_verMinor = 0;
    int32_t m_groundBounds[4] = {-500, 500, -500, 500};
};
