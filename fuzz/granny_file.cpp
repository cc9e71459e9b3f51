// Skinned-model files. Whatever loads can be instantiated, posed through every
// animation and skinned, and the model resource built from it draws every mesh,
// without a read outside what was loaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "platform/model/model.h"
#include "resource/granny_res.h"

namespace model = tol::model;

namespace {

// Runs one loaded file through the model calls, taking each model in turn. Everything made for a
// model is freed before the next one starts, and the instance goes last because the controls were
// played on it.
void Exercise(const model::FileInfo& info) {
    for (const model::Texture& t : info.textures) {
        // Widening the first factor makes the whole product a size_t. A 100 by 50 texture needs
        // 20000 bytes, at the stride of 400 passed below.
        std::vector<uint8_t> pixels(size_t{t.width} * t.height * 4);
        model::CopyTextureImage(&t, 0, 0, model::PixelFormat::RGBA8888, static_cast<int>(t.width),
                                static_cast<int>(t.height), static_cast<int>(t.width * 4), pixels.data());
    }
    for (const model::Model& m : info.models) {
        model::ModelInstance* instance = model::InstantiateModel(&m);
        if (!instance) std::abort();
        const int bones = static_cast<int>(m.skeleton->bones.size());
        std::vector<model::Control*> controls;
        for (const model::Animation& a : info.animations) {
            controls.push_back(model::PlayControlledAnimation(0, &a, instance));
            // The loop count is the control's place in the list: the first gets 0, the second 1,
            // the third 2.
            model::SetControlLoopCount(controls.back(), static_cast<int>(controls.size()) - 1);
        }
        model::LocalPose* local = model::NewLocalPose(bones);
        model::WorldPose* world = model::NewWorldPose(bones);
        // The clock is set before sampling, and the sampled local pose feeds the world pose. After
        // the loop the world pose is the one for 1e9, which the meshes below are skinned with.
        for (float t : {0.0f, 0.37f, 2.5f, 1e9f}) {
            model::SetModelClock(instance, t);
            model::SampleModelAnimations(instance, 0, bones, local);
            model::BuildWorldPose(m.skeleton, 0, bones, local, nullptr, world);
        }
        for (const model::Mesh* mesh : m.meshBindings) {
            // The model's skeleton fills both skeleton arguments, matching the one the world pose
            // was built from.
            model::MeshBinding* binding = model::NewMeshBinding(mesh, m.skeleton, m.skeleton);
            model::MeshDeformer* deformer = model::NewMeshDeformer(mesh->vertexType, model::VertexType::PNT332,
                                                                   model::DeformationType::PositionNormal);
            std::vector<model::PNT332Vertex> out(mesh->vertexCount);
            // The 2 passed to the copy is the index size in bytes and must match uint16_t here.
            std::vector<uint16_t> indices(mesh->indexCount);
            // An empty list has nothing to copy and no buffer to copy into.
            if (!indices.empty() && !model::CopyMeshIndices(mesh, 2, indices.data())) std::abort();
            // With 3 vertices the valid indices are 0 to 2, so an index of 3 aborts.
            for (uint16_t i : indices)
                if (i >= mesh->vertexCount) std::abort();
            if (!out.empty() && !model::CopyMeshVertices(mesh, model::VertexType::PNT332, out.data())) std::abort();
            // A null deformer skips skinning and is no failure, but a deformer that then refuses
            // the vertices aborts. The result overwrites the copied vertices in out.
            if (deformer && !model::DeformVertices(deformer, model::GetMeshBindingToBoneIndices(binding),
                                                   model::GetWorldPoseComposite4x4Array(world),
                                                   model::GetMeshVertexCount(mesh), model::GetMeshVertices(mesh), out))
                std::abort();
            model::FreeMeshDeformer(deformer);
            model::FreeMeshBinding(binding);
        }
        for (model::Control* c : controls) {
            (void)model::GetControlDurationLeft(c);
            model::FreeControl(c);
        }
        model::FreeWorldPose(world);
        model::FreeLocalPose(local);
        model::FreeModelInstance(instance);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    model::File* file = model::ReadEntireFileFromMemory(size, data);
    // A refused input stops here, so the resource is only tried on bytes the reader accepted. That
    // is why a failed Read below aborts.
    if (!file) return 0;
    Exercise(*model::GetFileInfo(file));
    model::FreeFile(file);

    // The resource over the same bytes: every mesh drawn through its own pose.
    C3dGrannyModelRes res;
    if (!res.Read("model\\3dmob\\fuzz_1.gr2", data, size)) std::abort();
    if (res.GetDeformFlag() != (res.GetDeformSize() ? 4 : 0)) std::abort();
    // The deform size is in bytes while SetDeformBuffer takes a count of vertices. A size of zero
    // leaves the buffer empty.
    std::vector<GrannyVertex> buffer(static_cast<size_t>(res.GetDeformSize()) / sizeof(GrannyVertex));
    res.SetDeformBuffer(buffer.data(), buffer.size());
    GrannyHairPivot pivot;
    res.SetHairPivot(&pivot);
    res.FindHairPivot();
    if (GrannyInstanceRec* rec = res.GetInstanceRec()) {
        res.BuildWorldPose(1.0f, rec->instance.get());
        // Starts one below the first mesh and ends one past the last: 3 meshes are asked for as -1
        // to 3. Both outer indices must give null; a mesh in range may also give null, but
        // otherwise its triangle count must match GetTriangleCount.
        for (int i = -1; i <= res.GetMeshCount(); ++i) {
            CTexture* texture = nullptr;
            const uint16_t* indices = nullptr;
            int triangles = 0;
            matrix m;
            const GrannyVertex* v = res.GetMeshData(i, &texture, &indices, &triangles, &m);
            if (v && (i < 0 || i >= res.GetMeshCount() || triangles != res.GetTriangleCount(i))) std::abort();
        }
    }
    return 0;
}
