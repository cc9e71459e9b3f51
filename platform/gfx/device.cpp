// The 3D device: state tables, scene bracketing and argument checks; drawing is
// the backend's.
#include <bit>
#include <cstring>

#include "platform/gfx/detail.h"

namespace tol::gfx {

using detail::DeviceData;

namespace {

// Fills only the states whose default isn't zero; the rest keep the zeros the DeviceData arrays
// start with. It assumes a fresh record and leaves stateSerial alone.
void SetDefaults(DeviceData& d, bool hasZ) {
    uint32_t* rs = d.renderStates;
    rs[RENDERSTATE_TEXTUREPERSPECTIVE] = 1;
    // Depth testing starts on only if a Z-buffer was already attached when the device was created.
    rs[RENDERSTATE_ZENABLE] = hasZ ? ZB_TRUE : ZB_FALSE;
    rs[RENDERSTATE_FILLMODE] = FILL_SOLID;
    rs[RENDERSTATE_SHADEMODE] = SHADE_GOURAUD;
    rs[RENDERSTATE_ZWRITEENABLE] = 1;
    rs[RENDERSTATE_LASTPIXEL] = 1;
    rs[RENDERSTATE_SRCBLEND] = BLEND_ONE;
    rs[RENDERSTATE_DESTBLEND] = BLEND_ZERO;
    rs[RENDERSTATE_CULLMODE] = CULL_CCW;
    rs[RENDERSTATE_ZFUNC] = CMP_LESSEQUAL;
    rs[RENDERSTATE_ALPHAFUNC] = CMP_ALWAYS;
    // The table holds 32-bit integers, so float states are kept as their bit pattern: 1.0f is
    // stored as 0x3F800000, not as 1.
    rs[RENDERSTATE_FOGEND] = std::bit_cast<uint32_t>(1.0f);
    rs[RENDERSTATE_FOGDENSITY] = std::bit_cast<uint32_t>(1.0f);
    rs[RENDERSTATE_TEXTUREFACTOR] = 0xFFFFFFFFu;
    rs[RENDERSTATE_CLIPPING] = 1;
    rs[RENDERSTATE_LIGHTING] = 1;
    rs[RENDERSTATE_COLORVERTEX] = 1;
    for (uint32_t s = 0; s < kMaxTextureStages; ++s) {
        uint32_t* t = d.stageStates[s];
        // Stage 0 alone starts active; every later stage is disabled until the caller sets its
        // operations.
        t[TSS_COLOROP] = s == 0 ? TOP_MODULATE : TOP_DISABLE;
        t[TSS_COLORARG1] = TA_TEXTURE;
        t[TSS_COLORARG2] = TA_CURRENT;
        t[TSS_ALPHAOP] = s == 0 ? TOP_SELECTARG1 : TOP_DISABLE;
        t[TSS_ALPHAARG1] = TA_TEXTURE;
        t[TSS_ALPHAARG2] = TA_CURRENT;
        t[TSS_TEXCOORDINDEX] = s;
        t[TSS_ADDRESS] = TADDRESS_WRAP;
        t[TSS_ADDRESSU] = TADDRESS_WRAP;
        t[TSS_ADDRESSV] = TADDRESS_WRAP;
        t[TSS_MAGFILTER] = TFG_POINT;
        t[TSS_MINFILTER] = TFN_POINT;
        t[TSS_MIPFILTER] = TFP_NONE;
        t[TSS_MAXANISOTROPY] = 1;
    }
    // Builds the identity in slot 0, then copies it to the whole table, so a transform never set
    // reads back as identity.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) d.transforms[0].m[i][k] = i == k ? 1.0f : 0.0f;
    for (auto& m : d.transforms) m = d.transforms[0];
}

Viewport FullViewport(const Surface& target) { return Viewport{0, 0, target.Width(), target.Height(), 0.0f, 1.0f}; }

}  // namespace

// Clears out before any check, so a failed call leaves the caller with null rather than an older
// device.
Result Direct3D::CreateDevice(const Guid& device, const SurfacePtr& renderTarget, DevicePtr& out) {
    auto core = m_display->CoreRef();
    core->backend->Log("Direct3D::CreateDevice", renderTarget ? renderTarget->Id() : 0);
    out.reset();
    if (Result r = core->backend->Injected("Direct3D::CreateDevice"); r != Result::Ok) return r;
    // The renderTarget flag comes from CAPS_3DDEVICE in Display::CreateSurface. In a flip chain
    // only the back buffer carries it, so passing the primary is refused here.
    if (!renderTarget || !renderTarget->Data().renderTarget) return Result::InvalidArgs;
    // Both tests are needed: OnDrawThread also answers true while the display isn't open.
    if (!core->open || !core->OnDrawThread()) return Result::Failed;
    auto d = std::make_unique<DeviceData>();
    // Holding the display keeps it alive as long as the device, so the backend isn't closed by
    // ~Display under a device still in use.
    d->display = m_display;
    d->core = core;
    d->guid = device;
    d->target = renderTarget;
    d->viewport = FullViewport(*renderTarget);
    SetDefaults(*d, renderTarget->Data().zBuffer != nullptr);
    out = std::make_shared<Device>(std::move(d));
    return Result::Ok;
}

Device::Device(std::unique_ptr<detail::DeviceData> data) : m_data(std::move(data)) {}

// The backend is told before m_data is freed, so it can still read the record and release what it
// hung on d.backend.
Device::~Device() {
    m_data->core->backend->Log("Device::Release");
    if (m_data->core->open) m_data->core->backend->DeviceDestroyed(*m_data);
}

Result Device::GetCaps(DeviceCaps& out) const {
    auto& core = *m_data->core;
    core.backend->Log("Device::GetCaps");
    if (Result r = core.backend->Injected("Device::GetCaps"); r != Result::Ok) return r;
    out = core.backend->GetDeviceCaps(core, m_data->guid);
    // Written after the backend's answer, so the caller sees the GUID the device was created with
    // whatever the backend filled in.
    out.deviceGuid = m_data->guid;
    return Result::Ok;
}

Result Device::EnumTextureFormats(const std::function<bool(const PixelFormat&)>& cb) {
    auto& core = *m_data->core;
    core.backend->Log("Device::EnumTextureFormats");
    if (Result r = core.backend->Injected("Device::EnumTextureFormats"); r != Result::Ok) return r;
    // A callback returning false ends the listing early, which still counts as success.
    for (const PixelFormat& f : core.backend->TextureFormats(core))
        if (!cb(f)) break;
    return Result::Ok;
}

// Replaces the target and resets the viewport to cover all of it, so a caller wanting a smaller
// viewport must set it again afterwards. A refused call leaves both as they were.
Result Device::SetRenderTarget(const SurfacePtr& target, uint32_t /*flags*/) {
    auto& d = *m_data;
    d.core->backend->Log("Device::SetRenderTarget", target ? target->Id() : 0);
    if (Result r = d.core->backend->Injected("Device::SetRenderTarget"); r != Result::Ok) return r;
    if (!target || !target->Data().renderTarget) return Result::InvalidArgs;
    if (!d.core->OnDrawThread()) return Result::Failed;
    d.target = target;
    // SetViewport checks only against the current target, so a viewport kept from a 640x480 target
    // could reach past a 256x256 one.
    d.viewport = FullViewport(*target);
    // Counted even when the same target is set again, since the viewport may have changed with it.
    ++d.stateSerial;
    return Result::Ok;
}

SurfacePtr Device::GetRenderTarget() const { return m_data->target; }

Result Device::SetViewport(const Viewport& vp) {
    auto& d = *m_data;
    d.core->backend->Log("Device::SetViewport", vp.x, vp.y, vp.width, vp.height);
    if (Result r = d.core->backend->Injected("Device::SetViewport"); r != Result::Ok) return r;
    // The sums are made in 64 bits because x = 0xFFFFFFFF with width 2 would wrap to 1 in 32 bits
    // and pass. The depth test is written as a negated "inside" test so that a NaN, which fails
    // every comparison, is refused too.
    if (vp.width == 0 || vp.height == 0 || static_cast<uint64_t>(vp.x) + vp.width > d.target->Width() ||
        static_cast<uint64_t>(vp.y) + vp.height > d.target->Height() || !(vp.minZ >= 0.0f && vp.maxZ <= 1.0f))
        return Result::InvalidArgs;
    // Must compare before the assignment below; setting an equal viewport leaves stateSerial
    // alone, and a backend may go on treating the draws as one state.
    if (!(d.viewport == vp)) ++d.stateSerial;
    d.viewport = vp;
    return Result::Ok;
}

Result Device::GetViewport(Viewport& out) const {
    out = m_data->viewport;
    return Result::Ok;
}

// Needs the drawing thread and a target that isn't lost, but no open scene. A rectCount of 0 means
// the whole viewport, and rects may then be null.
Result Device::Clear(uint32_t rectCount, const Rect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil) {
    auto& d = *m_data;
    // The log takes integers, so z is passed as its bit pattern.
    d.core->backend->Log("Device::Clear", rectCount, flags, color, std::bit_cast<uint32_t>(z));
    if (Result r = d.core->backend->Injected("Device::Clear"); r != Result::Ok) return r;
    if (!d.core->OnDrawThread()) return Result::Failed;
    if (d.target->Data().lost) return Result::SurfaceLost;
    if (rectCount && !rects) return Result::InvalidArgs;
    // Every rectangle is cut to the viewport, as the device does.
    const Viewport& vp = d.viewport;
    // Viewport origin and size become left, top, right and bottom edges: x 100 with width 200
    // gives 100 to 300.
    Rect view{static_cast<int32_t>(vp.x), static_cast<int32_t>(vp.y), static_cast<int32_t>(vp.x + vp.width),
              static_cast<int32_t>(vp.y + vp.height)};
    std::vector<Rect> list;
    if (rectCount == 0) list.push_back(view);
    for (uint32_t i = 0; i < rectCount; ++i) {
        Rect r = detail::Intersect(rects[i], view);
        if (!r.Empty()) list.push_back(r);
    }
    // Rectangles were given but none touches the viewport: nothing to clear, and that is success.
    // This differs from rectCount 0, which put the full viewport in the list above.
    if (list.empty()) return Result::Ok;
    return d.core->backend->Clear(d, list, flags, color, z, stencil);
}

// A scene is only the inScene flag, which both draw calls require; the backend learns of it
// through Log alone. Scenes don't nest: a second BeginScene before EndScene fails and leaves the
// first one open.
Result Device::BeginScene() {
    auto& d = *m_data;
    d.core->backend->Log("Device::BeginScene");
    if (Result r = d.core->backend->Injected("Device::BeginScene"); r != Result::Ok) return r;
    if (!d.core->OnDrawThread() || d.inScene) return Result::Failed;
    // Returns before inScene is set, so after SurfaceLost the caller must not expect a matching
    // EndScene to succeed.
    if (d.target->Data().lost) return Result::SurfaceLost;
    d.inScene = true;
    return Result::Ok;
}

Result Device::EndScene() {
    auto& d = *m_data;
    d.core->backend->Log("Device::EndScene");
    if (!d.inScene) return Result::NotInScene;
    d.inScene = false;
    return Result::Ok;
}

// Values are stored as given, without a check of their meaning; only the index is bounded, since
// it addresses the table directly.
Result Device::SetRenderState(RenderStateType state, uint32_t value) {
    auto& d = *m_data;
    d.core->backend->Log("Device::SetRenderState", state, value);
    if (state >= kRenderStateCount) return Result::InvalidArgs;
    // Setting a state to the value it already has doesn't count as a change, so redundant calls
    // don't split draws a backend could treat alike.
    if (d.renderStates[state] != value) ++d.stateSerial;
    d.renderStates[state] = value;
    return Result::Ok;
}

// Passes the bits, not a converted number: 0.5f is stored as 0x3F000000. Whoever reads the state
// must cast the bits back.
Result Device::SetRenderStateF(RenderStateType state, float value) {
    return SetRenderState(state, std::bit_cast<uint32_t>(value));
}

Result Device::GetRenderState(RenderStateType state, uint32_t& out) const {
    if (state >= kRenderStateCount) return Result::InvalidArgs;
    out = m_data->renderStates[state];
    return Result::Ok;
}

Result Device::SetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t value) {
    auto& d = *m_data;
    d.core->backend->Log("Device::SetTextureStageState", stage, type, value);
    // Type 0 is refused as well as types past the end, so slot 0 of each stage's row is never
    // written through here.
    if (stage >= kMaxTextureStages || type == 0 || type >= kTextureStageStateCount) return Result::InvalidArgs;
    // TSS_ADDRESS always counts as a change because it also overwrites U and V. If ADDRESS holds
    // wrap and ADDRESSU was since set to clamp, setting wrap again matches the stored ADDRESS yet
    // still changes U.
    if (d.stageStates[stage][type] != value || type == TSS_ADDRESS) ++d.stateSerial;
    d.stageStates[stage][type] = value;
    if (type == TSS_ADDRESS) {
        d.stageStates[stage][TSS_ADDRESSU] = value;
        d.stageStates[stage][TSS_ADDRESSV] = value;
    }
    return Result::Ok;
}

Result Device::GetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t& out) const {
    if (stage >= kMaxTextureStages || type == 0 || type >= kTextureStageStateCount) return Result::InvalidArgs;
    out = m_data->stageStates[stage][type];
    return Result::Ok;
}

// The stage shares ownership, so a bound texture lives until it is replaced or the device goes. A
// null texture unbinds the stage.
Result Device::SetTexture(uint32_t stage, const SurfacePtr& texture) {
    auto& d = *m_data;
    d.core->backend->Log("Device::SetTexture", stage, texture ? texture->Id() : 0);
    if (stage >= kMaxTextureStages) return Result::InvalidArgs;
    if (texture && !texture->Data().IsTexture()) return Result::InvalidArgs;
    // Compares which surface is bound, not its contents: writing pixels into a bound texture
    // doesn't move stateSerial; the surface's own dirty marks record that.
    if (d.textures[stage] != texture) ++d.stateSerial;
    d.textures[stage] = texture;
    return Result::Ok;
}

SurfacePtr Device::GetTexture(uint32_t stage) const {
    return stage < kMaxTextureStages ? m_data->textures[stage] : nullptr;
}

// Gives a bare pointer without taking a share of ownership, so it must not be kept past the next
// SetTexture on that stage.
const Surface* Device::PeekTexture(uint32_t stage) const {
    return stage < kMaxTextureStages ? m_data->textures[stage].get() : nullptr;
}

Result Device::SetTransform(TransformStateType type, const Matrix4& m) {
    auto& d = *m_data;
    d.core->backend->Log("Device::SetTransform", type, 0, 0, 0, &m, sizeof m);
    // The type itself is the index into the four-entry table, so this check also guards the array
    // access.
    if (type < TRANSFORMSTATE_WORLD || type > TRANSFORMSTATE_PROJECTION) return Result::InvalidArgs;
    // No stateSerial step here: transforms aren't among the states it covers.
    d.transforms[type] = m;
    return Result::Ok;
}

Result Device::GetTransform(TransformStateType type, Matrix4& out) const {
    if (type < TRANSFORMSTATE_WORLD || type > TRANSFORMSTATE_PROJECTION) return Result::InvalidArgs;
    out = m_data->transforms[type];
    return Result::Ok;
}

Result Device::SetLight(uint32_t index, const Light& light) {
    auto& d = *m_data;
    d.core->backend->Log("Device::SetLight", index, light.type, 0, 0, &light, sizeof light);
    // Lights do not reach pre-transformed vertices; they are kept for GetLight-like
    // checks and the call log only.
    if (index >= 64) return Result::InvalidArgs;
    // Both vectors grow together so one index is good for each. Setting light 5 first makes six
    // entries, of which 0 to 4 are default lights, and all six are disabled.
    if (d.lights.size() <= index) {
        d.lights.resize(index + 1);
        d.lightEnabled.resize(index + 1, false);
    }
    d.lights[index] = light;
    return Result::Ok;
}

// Enabling a light never set is allowed; it gets a default entry, which a later SetLight fills
// without touching the enabled flag.
Result Device::LightEnable(uint32_t index, bool enable) {
    auto& d = *m_data;
    d.core->backend->Log("Device::LightEnable", index, enable ? 1 : 0);
    if (index >= 64) return Result::InvalidArgs;
    if (d.lights.size() <= index) {
        d.lights.resize(index + 1);
        d.lightEnabled.resize(index + 1, false);
    }
    d.lightEnabled[index] = enable;
    return Result::Ok;
}

// Checks run from thread to scene to arguments, so a call outside a scene reports NotInScene even
// if its arguments are bad too.
Result Device::DrawPrimitive(PrimitiveType type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                             uint32_t /*flags*/) {
    auto& d = *m_data;
    const uint32_t stride = VertexStride(fvf);
    // The vertex bytes go to the log before any check, so the size is 0 when there is no array to
    // read.
    d.core->backend->Log("Device::DrawPrimitive", type, fvf, vertexCount, 0, vertices,
                         vertices ? static_cast<size_t>(stride) * vertexCount : 0);
    if (!d.core->OnDrawThread()) return Result::Failed;
    if (!d.inScene) return Result::NotInScene;
    if (stride == 0 || type < PT_POINTLIST || type > PT_TRIANGLEFAN) return Result::InvalidArgs;
    // An empty draw succeeds without reaching the backend, and comes before the null test so that
    // no vertices with a null pointer is accepted.
    if (vertexCount == 0) return Result::Ok;
    if (!vertices) return Result::InvalidArgs;
    // Null indices with a count of 0 mark a draw that takes the vertices in order.
    return d.core->backend->Draw(d, type, fvf, vertices, vertexCount, nullptr, 0);
}

Result Device::DrawIndexedPrimitive(PrimitiveType type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                                    const uint16_t* indices, uint32_t indexCount, uint32_t /*flags*/) {
    auto& d = *m_data;
    const uint32_t stride = VertexStride(fvf);
    d.core->backend->Log("Device::DrawIndexedPrimitive", type, fvf, vertexCount, indexCount, vertices,
                         vertices ? static_cast<size_t>(stride) * vertexCount : 0);
    if (!d.core->OnDrawThread()) return Result::Failed;
    if (!d.inScene) return Result::NotInScene;
    if (stride == 0 || type < PT_POINTLIST || type > PT_TRIANGLEFAN) return Result::InvalidArgs;
    // Either count being 0 means nothing to draw, and the pointers may then be null. With no
    // vertices, no index could be valid anyway.
    if (indexCount == 0 || vertexCount == 0) return Result::Ok;
    if (!vertices || !indices) return Result::InvalidArgs;
    // An index past the vertices would make the GPU read outside the caller's array.
    for (uint32_t i = 0; i < indexCount; ++i)
        if (indices[i] >= vertexCount) return Result::InvalidArgs;
    // By now every index is below vertexCount: with 4 vertices only 0 to 3 get through, and one
    // bad index refuses the whole call before anything is drawn.
    return d.core->backend->Draw(d, type, fvf, vertices, vertexCount, indices, indexCount);
}

}  // namespace tol::gfx
