// OpenGL 2.1 backend over an SDL GL context on the main window.
//
// The back buffer is a framebuffer object (colour texture + depth renderbuffer), so
// its contents survive a presentation as the client expects and can be read back.
// Render targets keep the device's rows top first (row 0 is GL's row 0); the
// picture is turned upright only when presented. GL rasterisers then break ties on
// pixel centres as the device does: an edge on the top or left of a primitive takes
// the pixel centre, the bottom or right edge does not.
// Where the window's back buffer survives a swap and matches the target's formats,
// the target presented whole draws straight into it after its first presentation,
// with the clip origin turned so the window's memory rows are the same as the
// texture's: the frame is not drawn a second time to be shown.
// Pre-transformed vertices go through one vertex program: an orthographic projection
// over the viewport that puts the device's integer pixel centres on GL's half-pixel
// centres (the one half-pixel shift of the layer), (x·w, y·w, z·w, w) with w = 1/rhw
// for perspective-correct texturing; and a fragment program per texture-stage
// configuration in use: two texture stages, colour key, alpha test, specular add and
// vertex fog from the specular alpha.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/base/lru_cache.h"
#include "platform/gfx/backend_gl.h"
#include "platform/gfx/detail.h"

namespace tol::gfx::detail {
namespace {

// ---- GL entry points beyond 1.1 ------------------------------------------------

struct GlFunctions {
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;
    PFNGLUNIFORM1IVPROC Uniform1iv = nullptr;
    PFNGLUNIFORM1FPROC Uniform1f = nullptr;
    PFNGLUNIFORM3FPROC Uniform3f = nullptr;
    PFNGLUNIFORM4FPROC Uniform4f = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
    PFNGLDISABLEVERTEXATTRIBARRAYPROC DisableVertexAttribArray = nullptr;
    PFNGLVERTEXATTRIB4FPROC VertexAttrib4f = nullptr;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;  // optional, as ClipControl
    PFNGLCLIPCONTROLPROC ClipControl = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    PFNGLPRIMITIVERESTARTINDEXPROC PrimitiveRestartIndex = nullptr;  // GL 3.1; optional
    PFNGLRELEASESHADERCOMPILERPROC ReleaseShaderCompiler = nullptr;  // GL 4.1 or ES2 compatibility; optional
    // GL 3.1 uniform blocks; optional, all or none.
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLBINDBUFFERBASEPROC BindBufferBase = nullptr;
    PFNGLGETUNIFORMBLOCKINDEXPROC GetUniformBlockIndex = nullptr;
    PFNGLUNIFORMBLOCKBINDINGPROC UniformBlockBinding = nullptr;
};

template <class F>
bool Load(F& f, const char* name, const char* ext = nullptr) {
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    if (!f && ext) f = reinterpret_cast<F>(SDL_GL_GetProcAddress(ext));
    return f != nullptr;
}

bool LoadFunctions(GlFunctions& g) {
    bool ok = true;
    ok &= Load(g.ActiveTexture, "glActiveTexture", "glActiveTextureARB");
    ok &= Load(g.CreateShader, "glCreateShader");
    ok &= Load(g.ShaderSource, "glShaderSource");
    ok &= Load(g.CompileShader, "glCompileShader");
    ok &= Load(g.GetShaderiv, "glGetShaderiv");
    ok &= Load(g.GetShaderInfoLog, "glGetShaderInfoLog");
    ok &= Load(g.DeleteShader, "glDeleteShader");
    ok &= Load(g.CreateProgram, "glCreateProgram");
    ok &= Load(g.AttachShader, "glAttachShader");
    ok &= Load(g.BindAttribLocation, "glBindAttribLocation");
    ok &= Load(g.LinkProgram, "glLinkProgram");
    ok &= Load(g.GetProgramiv, "glGetProgramiv");
    ok &= Load(g.GetProgramInfoLog, "glGetProgramInfoLog");
    ok &= Load(g.DeleteProgram, "glDeleteProgram");
    ok &= Load(g.UseProgram, "glUseProgram");
    ok &= Load(g.GetUniformLocation, "glGetUniformLocation");
    ok &= Load(g.Uniform1i, "glUniform1i");
    ok &= Load(g.Uniform1iv, "glUniform1iv");
    ok &= Load(g.Uniform1f, "glUniform1f");
    ok &= Load(g.Uniform3f, "glUniform3f");
    ok &= Load(g.Uniform4f, "glUniform4f");
    ok &= Load(g.VertexAttribPointer, "glVertexAttribPointer");
    ok &= Load(g.EnableVertexAttribArray, "glEnableVertexAttribArray");
    ok &= Load(g.DisableVertexAttribArray, "glDisableVertexAttribArray");
    ok &= Load(g.VertexAttrib4f, "glVertexAttrib4f");
    ok &= Load(g.GenFramebuffers, "glGenFramebuffers", "glGenFramebuffersEXT");
    ok &= Load(g.DeleteFramebuffers, "glDeleteFramebuffers", "glDeleteFramebuffersEXT");
    ok &= Load(g.BindFramebuffer, "glBindFramebuffer", "glBindFramebufferEXT");
    ok &= Load(g.FramebufferTexture2D, "glFramebufferTexture2D", "glFramebufferTexture2DEXT");
    ok &= Load(g.CheckFramebufferStatus, "glCheckFramebufferStatus", "glCheckFramebufferStatusEXT");
    ok &= Load(g.GenRenderbuffers, "glGenRenderbuffers", "glGenRenderbuffersEXT");
    ok &= Load(g.DeleteRenderbuffers, "glDeleteRenderbuffers", "glDeleteRenderbuffersEXT");
    ok &= Load(g.BindRenderbuffer, "glBindRenderbuffer", "glBindRenderbufferEXT");
    ok &= Load(g.RenderbufferStorage, "glRenderbufferStorage", "glRenderbufferStorageEXT");
    ok &= Load(g.FramebufferRenderbuffer, "glFramebufferRenderbuffer", "glFramebufferRenderbufferEXT");
    Load(g.ReleaseShaderCompiler, "glReleaseShaderCompiler");
    Load(g.BlitFramebuffer, "glBlitFramebuffer", "glBlitFramebufferEXT");
    Load(g.ClipControl, "glClipControl");
    bool blocks = SDL_GL_ExtensionSupported("GL_ARB_uniform_buffer_object");
    blocks &= Load(g.GenBuffers, "glGenBuffers");
    blocks &= Load(g.DeleteBuffers, "glDeleteBuffers");
    blocks &= Load(g.BindBuffer, "glBindBuffer");
    blocks &= Load(g.BufferData, "glBufferData");
    blocks &= Load(g.BindBufferBase, "glBindBufferBase");
    blocks &= Load(g.GetUniformBlockIndex, "glGetUniformBlockIndex");
    blocks &= Load(g.UniformBlockBinding, "glUniformBlockBinding");
    if (!blocks) g.GenBuffers = nullptr;
    return ok;
}

// ---- Programs -------------------------------------------------------------------

// With uniform blocks the values that change from draw to draw come from buffers of
// their own: Mesa's software rasteriser copies loose uniforms into a 1 MB upload
// buffer at each change or program switch, and the new one it makes each time it
// fills lands in the heap or in a mapping of its own by turns (1 MB more or less).
const char* kConstants = R"(
#ifdef CONSTANT_BLOCK
#extension GL_ARB_uniform_buffer_object : require
layout(std140) uniform DrawConstants {
    vec4 u_xform;  // device pixels -> clip space over the viewport
    vec4 u_tfactor;
    vec3 u_fogColor;
    float u_alphaRef;
};
#else
uniform vec4 u_xform;
uniform vec4 u_tfactor;
uniform float u_alphaRef;
uniform vec3 u_fogColor;
#endif
)";

const char* kVertexShader = R"(
attribute vec4 a_pos;       // x, y, z, rhw
attribute vec4 a_diffuse;   // bytes b, g, r, a
attribute vec4 a_specular;
attribute vec2 a_tex0;
attribute vec2 a_tex1;
varying vec4 v_diffuse;
varying vec4 v_specular;
varying vec2 v_tex0;
varying vec2 v_tex1;
void main() {
    float w = a_pos.w > 0.0 ? 1.0 / a_pos.w : 1.0;
    vec2 p = a_pos.xy * u_xform.xy + u_xform.zw;
    gl_Position = vec4(p * w, (a_pos.z * 2.0 - 1.0) * w, w);
    v_diffuse = a_diffuse.bgra;
    v_specular = a_specular.bgra;
    v_tex0 = a_tex0;
    v_tex1 = a_tex1;
}
)";

// The fragment program of one texture-stage configuration: the stage operations
// and arguments, which textures are there, colour key, alpha test, specular and
// fog are constants of the program (kFragmentBody reads them by these names), so
// no per-pixel branch picks them. The values that change from draw to draw (texture
// factor, alpha reference, fog colour) come from kConstants.
const char* kFragmentHead = R"(
uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
varying vec4 v_diffuse;
varying vec4 v_specular;
varying vec2 v_tex0;
varying vec2 v_tex1;
)";

const char* kFragmentBody = R"(
vec4 arg(int a, vec4 cur, vec4 tex) {
    float fa = float(a);
    int sel = int(mod(fa, 16.0));
    vec4 r = v_diffuse;
    if (sel == 1) r = cur;
    else if (sel == 2) r = tex;
    else if (sel == 3) r = u_tfactor;
    else if (sel == 4) r = v_specular;
    if (mod(floor(fa / 16.0), 2.0) > 0.5) r = vec4(1.0) - r;
    if (fa >= 32.0) r = vec4(r.a);
    return r;
}

vec4 op(int o, vec4 a1, vec4 a2, vec4 cur, vec4 tex) {
    if (o == 2) return a1;
    if (o == 3) return a2;
    if (o == 4) return a1 * a2;
    if (o == 5) return a1 * a2 * 2.0;
    if (o == 6) return a1 * a2 * 4.0;
    if (o == 7) return a1 + a2;
    if (o == 8) return a1 + a2 - 0.5;
    if (o == 9) return (a1 + a2 - 0.5) * 2.0;
    if (o == 10) return a1 - a2;
    if (o == 11) return a1 + a2 - a1 * a2;
    if (o == 12) return mix(a2, a1, v_diffuse.a);
    if (o == 13) return mix(a2, a1, tex.a);
    if (o == 14) return mix(a2, a1, u_tfactor.a);
    if (o == 15) return a1 + a2 * (1.0 - tex.a);
    if (o == 16) return mix(a2, a1, cur.a);
    if (o == 17) return a1;
    if (o == 18) return vec4(a1.rgb + a1.a * a2.rgb, a1.a);
    if (o == 19) return vec4(a1.rgb * a2.rgb + a1.a, a1.a);
    if (o == 20) return vec4((1.0 - a1.a) * a2.rgb + a1.rgb, a1.a);
    if (o == 21) return vec4((1.0 - a1.rgb) * a2.rgb + a1.a, a1.a);
    if (o == 24) return vec4(4.0 * dot(a1.rgb - 0.5, a2.rgb - 0.5));
    return cur;  // bump environment maps leave the colour as it was
}

vec4 stage(int i, vec4 cur, vec4 tex) {
    vec3 c = op(u_cop[i], arg(u_carg1[i], cur, tex), arg(u_carg2[i], cur, tex), cur, tex).rgb;
    float a = cur.a;
    if (u_aop[i] != 1) a = op(u_aop[i], arg(u_aarg1[i], cur, tex), arg(u_aarg2[i], cur, tex), cur, tex).a;
    return clamp(vec4(c, a), 0.0, 1.0);
}

bool passes(int f, float a, float ref) {
    if (f == 1) return false;
    if (f == 2) return a < ref;
    if (f == 3) return a == ref;
    if (f == 4) return a <= ref;
    if (f == 5) return a > ref;
    if (f == 6) return a != ref;
    if (f == 7) return a >= ref;
    return true;
}

void main() {
    vec4 cur = v_diffuse;
    vec4 t0 = vec4(1.0);
    if (u_hasTex[0] != 0) t0 = texture2D(u_tex0, u_texSet[0] == 1 ? v_tex1 : v_tex0);
    if (u_colorKey != 0 && t0.a < 0.5) discard;
    if (u_cop[0] != 1) {
        cur = stage(0, cur, t0);
        if (u_cop[1] != 1 && u_hasTex[1] != 0) {
            vec4 t1 = texture2D(u_tex1, u_texSet[1] == 1 ? v_tex1 : v_tex0);
            cur = stage(1, cur, t1);
        }
    }
    if (u_specular != 0) cur.rgb = clamp(cur.rgb + v_specular.rgb, 0.0, 1.0);
    if (u_alphaFunc != 0 && !passes(u_alphaFunc, floor(cur.a * 255.0 + 0.5), u_alphaRef)) discard;
    if (u_fog != 0) cur.rgb = mix(u_fogColor, cur.rgb, v_specular.a);
    gl_FragColor = cur;
}
)";

const char* kBlitVertexShader = R"(#version 120
attribute vec2 a_pos;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() {
    gl_Position = vec4(a_pos, 0.0, 1.0);
    v_uv = a_uv;
}
)";

// Built twice: with the colour key (u_key 1) and without.
const char* kBlitFragmentShader = R"(
uniform sampler2D u_tex;
varying vec2 v_uv;
void main() {
    vec4 c = texture2D(u_tex, v_uv);
    if (u_key != 0 && c.a < 0.5) discard;
    gl_FragColor = c;
}
)";

enum Attrib : GLuint { kPos = 0, kDiffuse = 1, kSpecular = 2, kTex0 = 3, kTex1 = 4 };

// Texture parameters a GL texture object holds (the device keeps them per stage).
struct Sampler {
    GLint minFilter = -1, magFilter = -1, wrapS = -1, wrapT = -1;
    uint32_t border = 0;
};

struct GlSurface {
    GLuint texture = 0;      // texture surfaces and render targets' colour
    GLuint framebuffer = 0;  // render targets
    GLuint depth = 0;        // render targets with a Z-buffer
    uint32_t levels = 0;     // allocated mip levels
    bool window = false;     // the render target drawn straight into the window's back buffer
    Sampler sampler;
};

struct FixedState {
    int blend = -1;
    GLenum src = 0, dst = 0;
    int depthTest = -1;
    GLenum depthFunc = 0;
    int depthMask = -1;
    int cull = -1;  // 0 none, GL_FRONT, GL_BACK
    int alphaWrite = -1;
    GLenum polygon = 0;
};

// What picks a fragment program: per stage colour op, its two arguments, alpha op,
// its two arguments, texture coordinate set and whether a texture is bound; then
// colour key, alpha function (0 for none), specular and fog.
struct ProgramKey {
    GLint cop[2], carg1[2], carg2[2], aop[2], aarg1[2], aarg2[2], texSet[2], hasTex[2];
    GLint colorKey, alphaFunc, specular, fog;
    bool operator==(const ProgramKey& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};
static_assert(std::has_unique_object_representations_v<ProgramKey>);

// FNV-1a over a key's 32-bit words.
size_t HashWords(const void* data, size_t words) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < words; ++i) {
        uint32_t w;
        std::memcpy(&w, bytes + i * sizeof w, sizeof w);
        h = (h ^ w) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

struct ProgramKeyHash {
    size_t operator()(const ProgramKey& k) const { return HashWords(&k, sizeof k / sizeof(GLint)); }
};

struct StageProgram {
    GLuint program = 0;
    GLint xform = -1, tfactor = -1, alphaRef = -1, fogColor = -1;  // without uniform blocks
};

// The values of DrawConstants in its std140 layout: transform, texture factor,
// fog colour and alpha reference.
using DrawConstants = std::array<float, 12>;

struct DrawConstantsHash {
    size_t operator()(const DrawConstants& c) const { return HashWords(c.data(), c.size()); }
};

// A buffer holding one set of constants, written once: a buffer rewritten while
// the rasteriser still reads it would make the driver wait for it.
struct ConstantBuffer {
    GlFunctions* gl = nullptr;
    GLuint name = 0;
    ConstantBuffer() = default;
    ConstantBuffer(GlFunctions* g, GLuint n) : gl(g), name(n) {}
    ConstantBuffer(ConstantBuffer&& o) noexcept : gl(o.gl), name(std::exchange(o.name, 0)) {}
    ConstantBuffer& operator=(ConstantBuffer&& o) noexcept {
        std::swap(gl, o.gl);
        std::swap(name, o.name);
        return *this;
    }
    ~ConstantBuffer() {
        if (name) gl->DeleteBuffers(1, &name);
    }
};

// A frame uses a few sets (one per viewport and state); fades make a new one a frame.
constexpr size_t kConstantBuffersKept = 256;

// Everything a draw's GL state is made of, resolved from the device's states when
// it starts a batch and applied when the batch is drawn (ApplyFixed, ApplyStages,
// SetDrawConstants): two draws with equal ones are drawn alike. The textures are
// their top levels, null where no stage reads one.
struct DrawState {
    const DeviceData* device = nullptr;
    const SurfaceData* target = nullptr;
    SurfaceData* textures[2] = {};
    FixedState fixed;
    ProgramKey key{};
    Sampler samplers[2];
    uint32_t viewport[4] = {};  // x, y, width, height
    uint32_t textureFactor = 0, fogColor = 0, alphaRef = 0;
    bool operator==(const DrawState& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};
static_assert(std::has_unique_object_representations_v<DrawState>);

// The pixels a draw may touch, as a half-open rectangle of device pixels.
struct PixelBounds {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const PixelBounds& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    void Add(const PixelBounds& o) {
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
};
constexpr PixelBounds kUnbounded = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

// The draws of a batch whose pixels are told apart, beyond which the batch's whole
// rectangle stands for them.
constexpr size_t kBatchPieces = 16;

// Draws of one state drawn as one: their vertices copied back to back, and once a
// second draw joins, one index list. Depth-tested strips become the triangles GL
// makes of each, in its order (an odd triangle's first two vertices swapped): a
// restart index would have the driver run its whole vertex pipeline once per strip.
// Other strips stay apart by the restart index, each decomposed as it would be
// alone: without a depth test Mesa's software rasteriser may draw a lone
// four-vertex strip by a rectangle path of its own.
struct Batch {
    DrawState state;
    size_t stateHash = 0;
    const StageProgram* program = nullptr;
    SurfacePtr textures[2];  // kept until the batch is drawn
    PixelBounds bounds;      // of all its draws
    // Each draw's own while there are few: far apart draws of a batch leave the
    // pixels between them to others.
    std::vector<PixelBounds> pieces;
    bool piecesAll = true;
    bool Overlaps(const PixelBounds& r) const {
        if (!bounds.Overlaps(r)) return false;
        if (!piecesAll) return true;
        for (const PixelBounds& p : pieces)
            if (p.Overlaps(r)) return true;
        return false;
    }
    void Add(const PixelBounds& r) {
        bounds.Add(r);
        if (pieces.size() < kBatchPieces)
            pieces.push_back(r);
        else
            piecesAll = false;
    }
    PrimitiveType type = PT_TRIANGLELIST;
    uint32_t fvf = 0, stride = 0;
    uint32_t draws = 0;
    uint32_t vertexCount = 0;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> firstIndices;  // the first draw's own, drawn as they came when it stays alone
    bool firstIndexed = false;
    bool stripTriangles = false;  // strips joined as their triangles
    std::vector<uint32_t> indices;
};
// Batches kept open at once, drawn in the order they were started. A draw joins the
// last one of its state when it touches no pixel of any batch started after that
// one: two draws that share no pixel give the same pixels in either order, as
// blending and the depth test are per pixel. So the effects' sorted translucent
// quads, whose textures alternate from one to the next, are drawn as a few batches
// of each texture instead of a batch each.
constexpr size_t kOpenBatches = 32;
constexpr uint32_t kRestartIndex = 0xFFFFFFFFu;
constexpr uint32_t kBatchVertexLimit = 1u << 22;
// What a batch (or the scratch texture) keeps between draws: more than a crowded
// frame's run needs.
constexpr size_t kBatchKeepBytes = 256u << 10;
// The draws a frame sends before it waits until all it sent are drawn. Mesa's software
// rasteriser bins draws into scenes (64 kB a change of texture) while its threads
// rasterise earlier ones; when binning runs ahead it makes more scenes and keeps what
// each held (with the textures they used) for the life of the context: one flood frame
// of 10,000 draws left hundreds of megabytes behind, and even a second run in flight
// left 7 MB after a flood of windows. A map frame sends fewer (under 40 with 200
// walkers), so only such bursts wait.
constexpr uint32_t kDrawsInFlight = 64;

struct GlState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlFunctions gl;
    GLuint blitPrograms[2] = {};  // without and with the colour key
    // Built on first use, one per configuration, kept while the display is open.
    std::unordered_map<ProgramKey, StageProgram, ProgramKeyHash> programs;
    bool compilerHeld = false;  // a program was built since the last present
    GLuint scratch = 0;         // texture for CPU pictures on their way to a render target
    GLint maxTextureSize = 0;
    bool packedDepthStencil = false;
    int swapInterval = -2;
    GLuint boundFramebuffer = ~0u;
    GLuint boundProgram = ~0u;
    FixedState fixed;
    bool scissor = false;
    std::mutex pendingMutex;
    std::vector<GLuint> pendingTextures, pendingFramebuffers, pendingRenderbuffers;
    bool primitiveRestart = false;  // strips can be joined
    // The window's back buffer can stand for the presented render target: the
    // same colour and depth bits, rows turned by the clip origin, and kept
    // across a swap.
    bool windowTargets = false;
    GLint windowAlphaBits = 0, windowDepthBits = 0, windowStencilBits = 0;
    SurfaceData* onWindow = nullptr;
    bool clipUpper = false;
    // The open batches, the first `open` of them; all of one device, target and
    // viewport. The others keep their buffers for the next.
    std::vector<Batch> batches = std::vector<Batch>(kOpenBatches);
    size_t open = 0;
    SurfacePtr openTarget;  // kept until the batches are drawn
    // The state of the last draw, kept while its device's state serial, its first
    // texture's colour key and its target's Z-buffer stay.
    struct {
        const DeviceData* device = nullptr;
        uint64_t serial = 0;
        bool keyed = false;
        const Surface* zBuffer = nullptr;
        DrawState state;
        size_t hash = 0;
    } resolved;
    LruCache<DrawConstants, ConstantBuffer, DrawConstantsHash> constantBuffers{kConstantBuffersKept};
    GLuint boundConstants = 0;
    uint32_t drawsInFlight = 0;  // since the last present or wait
    uint32_t idleTurns = 0;      // the drawing thread found nothing to do, since the present
    // The next frame's first clear, made once the presented picture is swapped in.
    struct {
        SurfaceData* target = nullptr;
        std::vector<Rect> rects;
        uint32_t flags = 0, color = 0, stencil = 0;
        float z = 0;
    } clearAfterSwap;
};

GlState& St(Core& core) { return *static_cast<GlState*>(core.backendState); }

// The display whose presented picture waits for its swap, and the thread that drew it:
// read by any thread, touched only by that one.
std::atomic<GlState*> g_swapPending{nullptr};
std::atomic<std::thread::id> g_swapThread{};
std::atomic<uint64_t> g_batchesDrawn{0};

GLuint Compile(GlFunctions& gl, GLenum type, const char* source) {
    GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 1, &source, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "gfx: shader does not compile: %s\n", log);
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(GlFunctions& gl, const char* vs, const char* fs,
            const std::vector<std::pair<GLuint, const char*>>& attribs) {
    GLuint v = Compile(gl, GL_VERTEX_SHADER, vs);
    GLuint f = Compile(gl, GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, v);
    gl.AttachShader(p, f);
    for (auto& [loc, name] : attribs) gl.BindAttribLocation(p, loc, name);
    gl.LinkProgram(p);
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
        std::fprintf(stderr, "gfx: program does not link: %s\n", log);
        gl.DeleteProgram(p);
        return 0;
    }
    return p;
}

GLenum BlendFactor(uint32_t b) {
    switch (b) {
    case BLEND_ZERO: return GL_ZERO;
    case BLEND_ONE: return GL_ONE;
    case BLEND_SRCCOLOR: return GL_SRC_COLOR;
    case BLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRCALPHA: return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DESTALPHA: return GL_DST_ALPHA;
    case BLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DESTCOLOR: return GL_DST_COLOR;
    case BLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case BLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

GLenum CompareFunc(uint32_t c) {
    switch (c) {
    case CMP_NEVER: return GL_NEVER;
    case CMP_LESS: return GL_LESS;
    case CMP_EQUAL: return GL_EQUAL;
    case CMP_LESSEQUAL: return GL_LEQUAL;
    case CMP_GREATER: return GL_GREATER;
    case CMP_NOTEQUAL: return GL_NOTEQUAL;
    case CMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

GLenum PrimitiveMode(PrimitiveType t) {
    switch (t) {
    case PT_POINTLIST: return GL_POINTS;
    case PT_LINELIST: return GL_LINES;
    case PT_LINESTRIP: return GL_LINE_STRIP;
    case PT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case PT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
    }
}

GLint Wrap(uint32_t a) {
    switch (a) {
    case TADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case TADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case TADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

class GlBackend final : public Backend {
public:
    const char* Name() const override { return "gl"; }
    void Log(const char*, uint32_t, uint32_t, uint32_t, uint32_t, const void*, size_t) override {}

    // ---- Display ----------------------------------------------------------------

    Result Open(Core& core, void* window) override {
        auto* st = new GlState();
        st->window = static_cast<SDL_Window*>(window);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        st->context = SDL_GL_CreateContext(st->window);
        if (!st->context) {
            std::fprintf(stderr, "gfx: no OpenGL context: %s\n", SDL_GetError());
            delete st;
            return Result::Failed;
        }
        SDL_GL_MakeCurrent(st->window, st->context);
        if (!LoadFunctions(st->gl)) {
            std::fprintf(stderr, "gfx: OpenGL 2.1 with framebuffer objects is needed\n");
            SDL_GL_DeleteContext(st->context);
            delete st;
            return Result::Unsupported;
        }
        auto& gl = st->gl;
        for (int key = 0; key < 2; ++key) {
            const std::string source =
                std::string("#version 120\nconst int u_key = ") + (key ? "1" : "0") + ";\n" + kBlitFragmentShader;
            st->blitPrograms[key] = Link(gl, kBlitVertexShader, source.c_str(), {{kPos, "a_pos"}, {kDiffuse, "a_uv"}});
        }
        // The device's first configuration stands for every one: a GL that cannot
        // build it cannot draw.
        if (!st->blitPrograms[0] || !st->blitPrograms[1] || !Program(*st, DefaultProgramKey())) {
            for (auto& [key, program] : st->programs) gl.DeleteProgram(program.program);
            for (GLuint p : st->blitPrograms)
                if (p) gl.DeleteProgram(p);
            SDL_GL_DeleteContext(st->context);
            delete st;
            return Result::Unsupported;
        }
        for (GLuint p : st->blitPrograms) {
            UseProgram(*st, p);
            gl.Uniform1i(gl.GetUniformLocation(p, "u_tex"), 0);
        }
        UseProgram(*st, 0);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &st->maxTextureSize);
        int major = 0, minor = 0;
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 3 || (major == 3 && minor >= 1)))
            st->primitiveRestart = Load(gl.PrimitiveRestartIndex, "glPrimitiveRestartIndex");
        const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        st->packedDepthStencil =
            ext && (std::strstr(ext, "GL_EXT_packed_depth_stencil") || std::strstr(ext, "GL_ARB_framebuffer_object"));
        // Mesa's software rasterisers copy the back buffer out at a swap and keep it.
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        GLint bits[3] = {};
        glGetIntegerv(GL_RED_BITS, &bits[0]);
        glGetIntegerv(GL_GREEN_BITS, &bits[1]);
        glGetIntegerv(GL_BLUE_BITS, &bits[2]);
        glGetIntegerv(GL_ALPHA_BITS, &st->windowAlphaBits);
        glGetIntegerv(GL_DEPTH_BITS, &st->windowDepthBits);
        glGetIntegerv(GL_STENCIL_BITS, &st->windowStencilBits);
        st->windowTargets =
            ext && std::strstr(ext, "GL_ARB_clip_control") && gl.ClipControl &&
            (std::strstr(ext, "GL_ARB_framebuffer_object") || std::strstr(ext, "GL_EXT_framebuffer_blit")) &&
            gl.BlitFramebuffer && renderer &&
            (std::strncmp(renderer, "llvmpipe", 8) == 0 || std::strncmp(renderer, "softpipe", 8) == 0) &&
            bits[0] == 8 && bits[1] == 8 && bits[2] == 8;
        glGenTextures(1, &st->scratch);
        glBindTexture(GL_TEXTURE_2D, st->scratch);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glDepthRange(0.0, 1.0);
        glDisable(GL_DITHER);
        core.backendState = st;
        return Result::Ok;
    }

    void Close(Core& core) override {
        FinishSwap();
        GlState& st = St(core);
        // A picture closed off the drawing thread is never shown.
        GlState* self = &st;
        g_swapPending.compare_exchange_strong(self, nullptr);
        SDL_GL_MakeCurrent(st.window, st.context);
        FlushBatch(st);
        {
            std::lock_guard<std::mutex> lock(core.liveMutex);
            for (SurfaceData* s : core.live) {
                auto* g = static_cast<GlSurface*>(s->backend);
                if (!g) continue;
                DeleteObjects(st, *g);
                delete g;
                s->backend = nullptr;
            }
        }
        FlushPending(st);
        st.drawsInFlight = 0;
        glDeleteTextures(1, &st.scratch);
        for (auto& [key, program] : st.programs) st.gl.DeleteProgram(program.program);
        for (GLuint p : st.blitPrograms) st.gl.DeleteProgram(p);
        st.constantBuffers = LruCache<DrawConstants, ConstantBuffer, DrawConstantsHash>(1);
        SDL_GL_DeleteContext(st.context);
        delete &st;
        core.backendState = nullptr;
    }

    DisplayMode DesktopMode(Core&) override {
        SDL_DisplayMode m{};
        if (SDL_GetDesktopDisplayMode(0, &m) != 0) return DisplayMode{640, 480, 32, 60};
        return DisplayMode{static_cast<uint32_t>(m.w), static_cast<uint32_t>(m.h), 32,
                           static_cast<uint32_t>(m.refresh_rate)};
    }

    // A window on the desktop draws in the desktop's 32-bit format.
    PixelFormat DesktopFormat(Core&) override { return FormatX8R8G8B8(); }

    Result SetDisplayMode(Core& core, const DisplayMode& mode) override {
        FinishSwap();
        auto* window = static_cast<SDL_Window*>(core.window);
        SDL_DisplayMode want{};
        want.format = mode.bitCount == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
        want.w = static_cast<int>(mode.width);
        want.h = static_cast<int>(mode.height);
        want.refresh_rate = static_cast<int>(mode.refreshRate);
        SDL_DisplayMode closest{};
        if (!SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window), &want, &closest)) closest = want;
        closest.w = want.w;
        closest.h = want.h;
        if (SDL_SetWindowDisplayMode(window, &closest) != 0) return Result::Failed;
        SDL_SetWindowSize(window, want.w, want.h);
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) return Result::Failed;
        return Result::Ok;
    }

    void RestoreDisplayMode(Core& core) override {
        FinishSwap();
        if (core.window) SDL_SetWindowFullscreen(static_cast<SDL_Window*>(core.window), 0);
    }

    Rect ClientRect(Core& core) override {
        auto* window = static_cast<SDL_Window*>(core.window);
        if (!window) return Rect{0, 0, 640, 480};
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        if (core.backendState)
            SDL_GL_GetDrawableSize(window, &w, &h);
        else
            SDL_GetWindowSize(window, &w, &h);
        return Rect{x, y, x + w, y + h};
    }

    void PopupMaximized(void* window) override {
        FinishSwap();
        if (!window) return;
        SDL_SetWindowBordered(static_cast<SDL_Window*>(window), SDL_FALSE);
        SDL_MaximizeWindow(static_cast<SDL_Window*>(window));
    }

    DisplayCaps GetDisplayCaps(Core&) override { return DisplayCaps{DCAPS_BLTSTRETCH}; }

    DeviceCaps GetDeviceCaps(Core& core, const Guid& device) override {
        DeviceCaps c;
        c.deviceGuid = device;
        c.triRasterCaps = PRASTERCAPS_DITHER | PRASTERCAPS_ZTEST | PRASTERCAPS_FOGVERTEX | PRASTERCAPS_FOGRANGE;
        c.triTextureFilterCaps = PTFILTERCAPS_NEAREST | PTFILTERCAPS_LINEAR | PTFILTERCAPS_MIPNEAREST |
                                 PTFILTERCAPS_MIPLINEAR | PTFILTERCAPS_LINEARMIPNEAREST | PTFILTERCAPS_LINEARMIPLINEAR;
        // Every operation the program evaluates; the bump-map operations are
        // accepted and leave the colour unchanged.
        for (uint32_t op = TOP_DISABLE; op <= TOP_DOTPRODUCT3; ++op)
            c.textureOpCaps |= TexOpCap(static_cast<TextureOp>(op));
        c.minTextureWidth = c.minTextureHeight = 1;
        GLint most = core.backendState ? St(core).maxTextureSize : 2048;
        c.maxTextureWidth = c.maxTextureHeight = static_cast<uint32_t>(std::clamp(most, 256, 4096));
        c.maxTextureAspectRatio = 0;
        c.maxTextureBlendStages = 2;
        c.maxSimultaneousTextures = 2;
        return c;
    }

    std::string RendererName(Core& core) override {
        FinishSwap();
        if (!core.backendState) return {};
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (!renderer || !version) return {};
        return std::string(renderer) + " / " + version;
    }

    std::vector<PixelFormat> ZBufferFormats(Core&) override { return {FormatZ16(), FormatZ24S8(), FormatZ32()}; }
    std::vector<PixelFormat> TextureFormats(Core&) override {
        return {FormatA1R5G5B5(), FormatA4R4G4B4(), FormatR5G6B5(),   FormatX1R5G5B5(),
                FormatA8R8G8B8(), FormatX8R8G8B8(), FormatBumpDuDv8()};
    }

    // ---- Surfaces ----------------------------------------------------------------

    // GL keeps a deleted name's object for the draws queued before: a presented
    // picture waiting for its swap needs none of this.
    void SurfaceDestroyed(SurfaceData& s) override {
        auto* g = static_cast<GlSurface*>(s.backend);
        if (!g) return;
        Core& core = *s.core;
        s.backend = nullptr;
        if (core.backendState && St(core).onWindow == &s) St(core).onWindow = nullptr;
        if (core.backendState && St(core).clearAfterSwap.target == &s) St(core).clearAfterSwap.target = nullptr;
        if (core.open && core.backendState) {
            GlState& st = St(core);
            // No open batch draws with it: they hold their textures and target.
            if (core.OnDrawThread()) {
                DeleteObjects(st, *g);
            } else {
                // GL lives on the drawing thread; the names go when it next draws.
                std::lock_guard<std::mutex> lock(st.pendingMutex);
                if (g->texture) st.pendingTextures.push_back(g->texture);
                if (g->framebuffer) st.pendingFramebuffers.push_back(g->framebuffer);
                if (g->depth) st.pendingRenderbuffers.push_back(g->depth);
            }
        }
        delete g;
    }

    void BeforeCpuAccess(SurfaceData& s) override {
        // Textures are written while the frame is made: only a read-back needs GL.
        if (!s.renderTarget || s.cpu != CpuState::Stale) return;
        FinishSwap();
        Core& core = *s.core;
        if (!core.backendState) return;
        FlushBatch(St(core));
        ReadTarget(St(core), s);
    }

    bool GpuBlt(SurfaceData& dst, const Rect& dr, SurfaceData& src, const Rect& sr, bool keySrc) override {
        FinishSwap();
        Core& core = *dst.core;
        if (!core.backendState) return false;
        GlState& st = St(core);
        FlushBatch(st);
        GlSurface* g = Target(st, dst);
        if (!g) return false;
        std::vector<uint32_t> argb;
        ReadArgb(src, sr, keySrc, argb);
        BindTarget(st, *g);
        glViewport(0, 0, static_cast<GLsizei>(dst.Width()), static_cast<GLsizei>(dst.Height()));
        UploadScratch(st, argb.data(), sr.Width(), sr.Height());
        DrawScratch(st, dst, dr, keySrc);
        ShrinkScratch(st, sr);
        return true;
    }

    Result Present(Core& core, SurfaceData& src, const Rect& sr, bool vsync) override {
        FinishSwap();
        if (!core.backendState) return Result::Failed;
        GlState& st = St(core);
        FlushBatch(st);
        FlushPending(st);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(st.window, &w, &h);
        const bool whole =
            sr == src.Bounds() && static_cast<uint32_t>(w) == src.Width() && static_cast<uint32_t>(h) == src.Height();
        // Anything else shown in the window takes the target's pixels out of it first.
        if (st.onWindow && (st.onWindow != &src || !whole)) Demote(st, *st.onWindow, true);
        GlSurface* g = nullptr;
        if (src.renderTarget) {
            g = Target(st, src);
            if (!g) return Result::Failed;
            SyncGpu(st, src, *g);
        }
        BindFramebuffer(st, 0);
        SetClipUpper(st, false);
        glViewport(0, 0, w, h);
        SetScissor(st, false);
        FixedForBlit(st, false);
        const float W = static_cast<float>(src.Width()), H = static_cast<float>(src.Height());
        if (g && g->window) {
            // Already there.
        } else if (g) {
            glBindTexture(GL_TEXTURE_2D, g->texture);
            DrawQuad(st, -1, 1, 1, -1, sr.left / W, sr.top / H, sr.right / W, sr.bottom / H, false);
            if (whole) Promote(st, src, *g);
        } else {
            std::vector<uint32_t> argb;
            ReadArgb(src, sr, false, argb);
            UploadScratch(st, argb.data(), sr.Width(), sr.Height());
            DrawQuad(st, -1, 1, 1, -1, 0, 0, 1, 1, false);
        }
        if (core.keepPresented) {
            std::vector<uint32_t> rows(static_cast<size_t>(w) * h);
            glReadBuffer(GL_BACK);
            glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
            core.presented.resize(rows.size());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    core.presented[static_cast<size_t>(y) * w + x] =
                        rows[static_cast<size_t>(h - 1 - y) * w + x] | 0xFF000000u;
            core.presentedWidth = static_cast<uint32_t>(w);
            core.presentedHeight = static_cast<uint32_t>(h);
        }
        int interval = vsync ? 1 : 0;
        if (interval != st.swapInterval) {
            SDL_GL_SetSwapInterval(interval);
            st.swapInterval = interval;
        }
        // The swap would wait here for the rasteriser; handed the picture now, it draws
        // while the next frame is made, and the swap waits at the next call that draws.
        glFlush();
        st.idleTurns = 0;
        g_swapThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
        g_swapPending.store(&st, std::memory_order_release);
        return Result::Ok;
    }

    void ThreadWaits(bool blocking) override {
        if (std::this_thread::get_id() != g_swapThread.load(std::memory_order_relaxed)) return;
        GlState* st = g_swapPending.load(std::memory_order_acquire);
        if (!st || (!blocking && ++st->idleTurns < 2)) return;
        FinishSwap();
    }

    void DepthAttached(SurfaceData& target) override {
        FinishSwap();
        Core& core = *target.core;
        auto* g = static_cast<GlSurface*>(target.backend);
        if (!core.backendState || !g || (!g->framebuffer && !g->window)) return;
        GlState& st = St(core);
        FlushBatch(st);
        if (g->window && !WindowFits(st, target)) Demote(st, target, false);
        if (!g->window) AttachDepth(st, target, *g);
    }

    void EvictTextures(Core& core) override {
        FinishSwap();
        if (!core.backendState) return;
        FlushBatch(St(core));
        std::lock_guard<std::mutex> lock(core.liveMutex);
        for (SurfaceData* s : core.live) {
            auto* g = static_cast<GlSurface*>(s->backend);
            if (!g || !s->IsTexture() || s->level != 0) continue;
            glDeleteTextures(1, &g->texture);
            *g = GlSurface{};
            for (SurfaceData* l = s; l; l = l->nextMip ? &l->nextMip->Data() : nullptr) {
                std::lock_guard<std::mutex> ll(l->mutex);
                l->MarkDirty(l->Bounds());
            }
        }
    }

    // ---- Device ------------------------------------------------------------------

    Result Clear(DeviceData& d, const std::vector<Rect>& rects, uint32_t flags, uint32_t color, float z,
                 uint32_t stencil) override {
        GlState& st = St(*d.core);
        SurfaceData& t = d.target->Data();
        if (ClearAfterSwap(st, t, rects, flags, color, z, stencil)) return Result::Ok;
        FinishSwap();
        return ClearNow(st, t, rects, flags, color, z, stencil);
    }

    static Result ClearNow(GlState& st, SurfaceData& t, const std::vector<Rect>& rects, uint32_t flags, uint32_t color,
                           float z, uint32_t stencil) {
        FlushBatch(st);
        FlushPending(st);
        GlSurface* g = Target(st, t);
        if (!g) return Result::Failed;
        const bool whole = (flags & CLEAR_TARGET) && rects.size() == 1 && rects[0] == t.Bounds();
        if (whole) t.cpu = CpuState::Valid;  // every CPU change is about to be overwritten
        SyncGpu(st, t, *g);
        BindTarget(st, *g);
        GLbitfield mask = 0;
        if (flags & CLEAR_TARGET) {
            mask |= GL_COLOR_BUFFER_BIT;
            const bool alpha = t.desc.pixelFormat.alphaMask != 0;
            glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                         alpha ? (color >> 24) / 255.0f : 1.0f);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            st.fixed.alphaWrite = -1;
        }
        if ((flags & CLEAR_ZBUFFER) && t.zBuffer) {
            mask |= GL_DEPTH_BUFFER_BIT;
            glClearDepth(std::clamp(z, 0.0f, 1.0f));
            glDepthMask(GL_TRUE);
            st.fixed.depthMask = -1;
        }
        if ((flags & CLEAR_STENCIL) && t.zBuffer && (t.zBuffer->Format().flags & PF_STENCILBUFFER)) {
            mask |= GL_STENCIL_BUFFER_BIT;
            glClearStencil(static_cast<GLint>(stencil));
        }
        if (!mask) return Result::Ok;
        glViewport(0, 0, static_cast<GLsizei>(t.Width()), static_cast<GLsizei>(t.Height()));
        SetScissor(st, true);
        for (const Rect& r : rects) {
            glScissor(r.left, g->window ? static_cast<GLint>(t.Height()) - r.bottom : r.top, r.Width(), r.Height());
            glClear(mask);
        }
        SetScissor(st, false);
        if (flags & CLEAR_TARGET) GpuDrew(t);
        return Result::Ok;
    }

    void DeviceDestroyed(DeviceData& d) override {
        FinishSwap();
        if (!d.core->backendState) return;
        FlushBatch(St(*d.core));
        St(*d.core).resolved.device = nullptr;
    }

    Result Draw(DeviceData& d, PrimitiveType type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                const uint16_t* indices, uint32_t indexCount) override {
        FinishSwap();
        Core& core = *d.core;
        GlState& st = St(core);
        SurfaceData& t = d.target->Data();
        const uint32_t stride = VertexStride(fvf);
        const DrawState& state = Resolve(st, d, t);
        const size_t hash = st.resolved.hash;
        const PixelBounds bounds = Bounds(fvf, vertices, stride, vertexCount);
        // What the open batches draw into changes, or its picture is about to be
        // replaced by the CPU's.
        if (st.open && (st.batches[0].state.device != &d || st.batches[0].state.target != &t ||
                        std::memcmp(st.batches[0].state.viewport, state.viewport, sizeof state.viewport) != 0 ||
                        t.cpu == CpuState::Newer))
            FlushBatch(st);
        // A draw joins the last open batch of its state unless it touches a pixel of
        // a batch started after that one; a draw without bounds only the last batch.
        const bool uploaded = TexturesUploaded(d);
        if (uploaded && (type == PT_TRIANGLELIST || type == PT_TRIANGLESTRIP)) {
            for (size_t i = st.open; i-- > 0;) {
                Batch& b = st.batches[i];
                if (b.stateHash == hash && b.type == type && b.fvf == fvf && b.state == state &&
                    (type == PT_TRIANGLELIST || b.stripTriangles || st.primitiveRestart) &&
                    b.vertexCount + static_cast<uint64_t>(vertexCount) <= kBatchVertexLimit) {
                    Join(b, vertices, vertexCount, indices, indexCount);
                    b.Add(bounds);
                    return Result::Ok;
                }
                if (b.Overlaps(bounds)) break;
            }
        }
        // A draw without bounds comes after all that is open; a texture about to be
        // uploaded keeps its old picture for the batches that drew with it.
        if (bounds.left == kUnbounded.left || (!uploaded && UsedByOpenBatch(st, state))) FlushBatch(st);
        if (st.open == kOpenBatches) FlushBatch(st);
        FlushPending(st);
        GlSurface* g = Target(st, t);
        if (!g) return Result::Failed;
        SyncGpu(st, t, *g);
        // The textures' changed levels go up now: the batch draws what they held when
        // it was started.
        for (SurfaceData* tex : state.textures)
            if (tex) Texture(*tex);
        const StageProgram* program = Program(st, state.key);
        if (!program) return Result::Failed;

        // Drawn when the open batches are: when they are full, or before anything
        // else reaches GL.
        if (!st.open) st.openTarget = d.target;
        Batch& b = st.batches[st.open++];
        b.state = state;
        b.stateHash = hash;
        b.program = program;
        for (uint32_t i = 0; i < 2; ++i) b.textures[i] = state.textures[i] ? d.textures[i] : nullptr;
        b.bounds = bounds;
        b.pieces.assign(1, bounds);
        b.piecesAll = true;
        b.type = type;
        b.fvf = fvf;
        b.stride = stride;
        b.draws = 1;
        b.vertexCount = vertexCount;
        const auto* bytes = static_cast<const uint8_t*>(vertices);
        b.vertices.assign(bytes, bytes + static_cast<size_t>(stride) * vertexCount);
        b.firstIndexed = indices != nullptr;
        b.stripTriangles = type == PT_TRIANGLESTRIP && state.fixed.depthTest == 1;
        if (indices)
            b.firstIndices.assign(indices, indices + indexCount);
        else
            b.firstIndices.clear();
        b.indices.clear();
        GpuDrew(t);
        return Result::Ok;
    }

private:
    // ---- Helpers -----------------------------------------------------------------

    // Shows the picture presented last, before GL is asked for anything else; a call
    // off the drawing thread leaves it to that thread.
    static void FinishSwap() {
        GlState* st = g_swapPending.load(std::memory_order_acquire);
        if (!st || std::this_thread::get_id() != g_swapThread.load(std::memory_order_relaxed)) return;
        g_swapPending.store(nullptr, std::memory_order_relaxed);
        SDL_GL_SwapWindow(st->window);
        // Showing the picture waited for its draws.
        st->drawsInFlight = 0;
        // The compiler keeps its built-in library (megabytes under Mesa) after a
        // program is built: dropped once a frame's new programs are made, built again
        // only for a configuration not seen before.
        if (st->compilerHeld && st->gl.ReleaseShaderCompiler) st->gl.ReleaseShaderCompiler();
        st->compilerHeld = false;
        auto& c = st->clearAfterSwap;
        if (SurfaceData* t = std::exchange(c.target, nullptr))
            ClearNow(*st, *t, c.rects, c.flags, c.color, c.z, c.stencil);
    }

    // The frame's first clear (of a target with its GL picture and none newer on the
    // CPU) waits with the swap, so the frame's records are made while the rasteriser
    // finishes the last one. Its CPU copy is marked stale now: any use of it makes the
    // clear first.
    static bool ClearAfterSwap(GlState& st, SurfaceData& t, const std::vector<Rect>& rects, uint32_t flags,
                               uint32_t color, float z, uint32_t stencil) {
        if (g_swapPending.load(std::memory_order_relaxed) != &st || st.clearAfterSwap.target || !(flags & CLEAR_TARGET))
            return false;
        const auto* g = static_cast<GlSurface*>(t.backend);
        const bool whole = rects.size() == 1 && rects[0] == t.Bounds();
        if (!g || !(g->framebuffer || g->window) || (!whole && t.cpu == CpuState::Newer)) return false;
        if (whole) t.cpu = CpuState::Valid;
        auto& c = st.clearAfterSwap;
        c.target = &t;
        c.rects = rects;
        c.flags = flags;
        c.color = color;
        c.z = z;
        c.stencil = stencil;
        GpuDrew(t);
        return true;
    }

    // The state a draw of the device is drawn with.
    static const DrawState& Resolve(GlState& st, const DeviceData& d, const SurfaceData& t) {
        auto& r = st.resolved;
        const bool keyed = d.textures[0] && d.textures[0]->Data().hasColorKey;
        if (r.device == &d && r.serial == d.stateSerial && r.keyed == keyed && r.zBuffer == t.zBuffer.get())
            return r.state;
        r.device = &d;
        r.serial = d.stateSerial;
        r.keyed = keyed;
        r.zBuffer = t.zBuffer.get();
        DrawState& s = r.state;
        s = DrawState{};
        s.device = &d;
        s.target = &t;
        s.fixed = FixedOf(d, t);
        const uint32_t* rs = d.renderStates;
        ProgramKey& k = s.key;
        for (uint32_t i = 0; i < 2; ++i) {
            const uint32_t* ss = d.stageStates[i];
            k.cop[i] = static_cast<GLint>(ss[TSS_COLOROP]);
            k.carg1[i] = static_cast<GLint>(ss[TSS_COLORARG1] & 0x3F);
            k.carg2[i] = static_cast<GLint>(ss[TSS_COLORARG2] & 0x3F);
            k.aop[i] = static_cast<GLint>(ss[TSS_ALPHAOP]);
            k.aarg1[i] = static_cast<GLint>(ss[TSS_ALPHAARG1] & 0x3F);
            k.aarg2[i] = static_cast<GLint>(ss[TSS_ALPHAARG2] & 0x3F);
            k.texSet[i] = static_cast<GLint>(ss[TSS_TEXCOORDINDEX] & 0xFFFF) == 1 ? 1 : 0;
            k.hasTex[i] = 0;
            s.samplers[i] = Sampler{};
            const SurfacePtr& tex = d.textures[i];
            if (tex && (i == 0 || k.cop[0] != TOP_DISABLE)) {
                SurfaceData& top = tex->Data();
                s.textures[i] = &top;
                s.samplers[i] = SamplerOf(top.desc.mipMapCount ? top.desc.mipMapCount : 1, ss);
                k.hasTex[i] = 1;
            }
        }
        k.colorKey = keyed && rs[RENDERSTATE_COLORKEYENABLE] ? 1 : 0;
        k.alphaFunc = rs[RENDERSTATE_ALPHATESTENABLE] ? static_cast<GLint>(rs[RENDERSTATE_ALPHAFUNC]) : 0;
        k.specular = rs[RENDERSTATE_SPECULARENABLE] ? 1 : 0;
        // Pre-transformed vertices carry their fog factor in the specular alpha.
        k.fog = rs[RENDERSTATE_FOGENABLE] ? 1 : 0;
        const Viewport& vp = d.viewport;
        s.viewport[0] = vp.x;
        s.viewport[1] = vp.y;
        s.viewport[2] = vp.width;
        s.viewport[3] = vp.height;
        s.textureFactor = rs[RENDERSTATE_TEXTUREFACTOR];
        s.fogColor = rs[RENDERSTATE_FOGCOLOR];
        s.alphaRef = rs[RENDERSTATE_ALPHAREF] & 0xFF;
        r.hash = HashWords(&s, sizeof s / sizeof(uint32_t));
        return s;
    }

    // The pixels pre-transformed vertices may touch: their span, floored and ceiled,
    // with the right and bottom ends one pixel further out as ends of a half-open
    // rectangle. A pixel's centre is at its whole coordinates, and GL draws no pixel
    // whose centre lies outside a primitive's span; a line or a point of one pixel
    // reaches at most the pixels either side of a coordinate. Vertices GL may clip or
    // that are transformed give none.
    static PixelBounds Bounds(uint32_t fvf, const void* vertices, uint32_t stride, uint32_t count) {
        if ((fvf & FVF_POSITION_MASK) != FVF_XYZRHW) return kUnbounded;
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        const auto* p = static_cast<const uint8_t*>(vertices);
        for (uint32_t i = 0; i < count; ++i, p += stride) {
            float v[4];
            std::memcpy(v, p, sizeof v);
            if (!(v[3] > 0) || !std::isfinite(v[3]) || !std::isfinite(v[0]) || !std::isfinite(v[1])) return kUnbounded;
            x0 = std::min(x0, v[0]);
            x1 = std::max(x1, v[0]);
            y0 = std::min(y0, v[1]);
            y1 = std::max(y1, v[1]);
        }
        if (!count) return PixelBounds{};
        // Far outside any target: clamped well inside the integers.
        const auto whole = [](float f) { return static_cast<int32_t>(std::clamp(f, -1e9f, 1e9f)); };
        return PixelBounds{whole(std::floor(x0)), whole(std::floor(y0)), whole(std::ceil(x1)) + 1,
                           whole(std::ceil(y1)) + 1};
    }

    // Whether every texture the device draws with has its pixels on the GPU.
    static bool TexturesUploaded(const DeviceData& d) {
        for (uint32_t i = 0; i < 2; ++i) {
            const SurfacePtr& tex = d.textures[i];
            if (!tex || (i > 0 && d.stageStates[0][TSS_COLOROP] == TOP_DISABLE)) continue;
            for (SurfaceData* l = &tex->Data(); l; l = l->nextMip ? &l->nextMip->Data() : nullptr) {
                std::lock_guard<std::mutex> lock(l->mutex);
                if (l->dirty && !l->locked) return false;
            }
        }
        return true;
    }

    static bool UsedByOpenBatch(const GlState& st, const DrawState& s) {
        for (size_t i = 0; i < st.open; ++i)
            for (const SurfaceData* used : st.batches[i].state.textures)
                if (used && (used == s.textures[0] || used == s.textures[1])) return true;
        return false;
    }

    // The indices one draw adds, its vertices starting at base: a list keeps only
    // whole triangles, as GL draws it alone.
    static void AppendIndices(Batch& b, uint32_t base, uint32_t vertexCount, const uint16_t* indices,
                              uint32_t indexCount) {
        const uint32_t n = indices ? indexCount : vertexCount;
        if (b.stripTriangles) {
            for (uint32_t i = 0; i + 2 < n; ++i) {
                const uint32_t odd = i & 1;
                b.indices.push_back(base + (indices ? indices[i + odd] : i + odd));
                b.indices.push_back(base + (indices ? indices[i + 1 - odd] : i + 1 - odd));
                b.indices.push_back(base + (indices ? indices[i + 2] : i + 2));
            }
            return;
        }
        if (b.type == PT_TRIANGLESTRIP && !b.indices.empty()) b.indices.push_back(kRestartIndex);
        const uint32_t used = b.type == PT_TRIANGLELIST ? n - n % 3 : n;
        for (uint32_t i = 0; i < used; ++i) b.indices.push_back(base + (indices ? indices[i] : i));
    }

    static void Join(Batch& b, const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                     uint32_t indexCount) {
        if (b.draws == 1) {
            AppendIndices(b, 0, b.vertexCount, b.firstIndexed ? b.firstIndices.data() : nullptr,
                          static_cast<uint32_t>(b.firstIndices.size()));
        }
        AppendIndices(b, b.vertexCount, vertexCount, indices, indexCount);
        const auto* bytes = static_cast<const uint8_t*>(vertices);
        b.vertices.insert(b.vertices.end(), bytes, bytes + static_cast<size_t>(b.stride) * vertexCount);
        b.vertexCount += vertexCount;
        ++b.draws;
    }

    // Draws the open batches in the order they were started.
    static void FlushBatch(GlState& st) {
        if (!st.open) return;
        const DrawState& first = st.batches[0].state;
        SurfaceData& t = const_cast<SurfaceData&>(*first.target);
        GlSurface* g = static_cast<GlSurface*>(t.backend);
        if (g) {
            BindTarget(st, *g);
            SetScissor(st, false);
            const uint32_t* vp = first.viewport;
            const GLint vy = g->window ? static_cast<GLint>(static_cast<int64_t>(t.Height()) - vp[1] - vp[3])
                                       : static_cast<GLint>(vp[1]);
            glViewport(static_cast<GLint>(vp[0]), vy, static_cast<GLsizei>(vp[2]), static_cast<GLsizei>(vp[3]));
            for (size_t i = 0; i < st.open; ++i) DrawBatch(st, st.batches[i]);
        }
        const size_t drawn = std::exchange(st.open, 0);
        // The last hold on a texture may go here, and its surface with it.
        for (size_t i = 0; i < drawn; ++i) {
            Batch& b = st.batches[i];
            b.textures[0] = b.textures[1] = nullptr;
            b.draws = 0;
            // One long run (the texel calibration's quads) would otherwise keep its
            // buffers for the life of the display.
            if (b.vertices.capacity() > kBatchKeepBytes) std::vector<uint8_t>().swap(b.vertices);
            if (b.indices.capacity() * sizeof(uint32_t) > kBatchKeepBytes) std::vector<uint32_t>().swap(b.indices);
        }
        st.openTarget = nullptr;
    }

    static void DrawBatch(GlState& st, Batch& b) {
        auto& gl = st.gl;
        ApplyFixed(st, b.state.fixed);
        ApplyStages(st, b.state);
        UseProgram(st, b.program->program);
        SetDrawConstants(st, b.state, *b.program);
        const uint32_t fvf = b.fvf, stride = b.stride;
        const uint8_t* base = b.vertices.data();
        uint32_t offset = 16;
        gl.EnableVertexAttribArray(kPos);
        gl.VertexAttribPointer(kPos, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), base);
        auto colour = [&](GLuint attrib, bool present, float r, float gr, float bl, float a) {
            if (present) {
                gl.EnableVertexAttribArray(attrib);
                gl.VertexAttribPointer(attrib, 4, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride),
                                       base + offset);
                offset += 4;
            } else {
                gl.DisableVertexAttribArray(attrib);
                gl.VertexAttrib4f(attrib, bl, gr, r, a);  // read back as .bgra
            }
        };
        colour(kDiffuse, (fvf & FVF_DIFFUSE) != 0, 1, 1, 1, 1);
        colour(kSpecular, (fvf & FVF_SPECULAR) != 0, 0, 0, 0, 1);
        const uint32_t texCount = (fvf & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT;
        for (uint32_t i = 0; i < 2; ++i) {
            GLuint attrib = i == 0 ? kTex0 : kTex1;
            if (i < texCount) {
                gl.EnableVertexAttribArray(attrib);
                gl.VertexAttribPointer(attrib, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                       base + offset + 8 * i);
            } else {
                gl.DisableVertexAttribArray(attrib);
                gl.VertexAttrib4f(attrib, 0, 0, 0, 1);
            }
        }
        const GLenum mode = PrimitiveMode(b.type);
        if (b.draws == 1) {
            if (b.firstIndexed)
                glDrawElements(mode, static_cast<GLsizei>(b.firstIndices.size()), GL_UNSIGNED_SHORT,
                               b.firstIndices.data());
            else
                glDrawArrays(mode, 0, static_cast<GLsizei>(b.vertexCount));
        } else if (b.stripTriangles) {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT, b.indices.data());
        } else {
            const bool restart = b.type == PT_TRIANGLESTRIP;
            if (restart) {
                glEnable(GL_PRIMITIVE_RESTART);
                gl.PrimitiveRestartIndex(kRestartIndex);
            }
            glDrawElements(mode, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT, b.indices.data());
            if (restart) glDisable(GL_PRIMITIVE_RESTART);
        }
        g_batchesDrawn.fetch_add(1, std::memory_order_relaxed);
        if (++st.drawsInFlight >= kDrawsInFlight) WaitForDraws(st);
    }

    static void WaitForDraws(GlState& st) {
        st.drawsInFlight = 0;
        glFinish();
    }

    static void DeleteObjects(GlState& st, GlSurface& g) {
        if (g.texture) glDeleteTextures(1, &g.texture);
        if (g.framebuffer) {
            if (st.boundFramebuffer == g.framebuffer) BindFramebuffer(st, 0);
            st.gl.DeleteFramebuffers(1, &g.framebuffer);
        }
        if (g.depth) st.gl.DeleteRenderbuffers(1, &g.depth);
        g = GlSurface{};
    }

    static void FlushPending(GlState& st) {
        std::lock_guard<std::mutex> lock(st.pendingMutex);
        if (!st.pendingTextures.empty())
            glDeleteTextures(static_cast<GLsizei>(st.pendingTextures.size()), st.pendingTextures.data());
        if (!st.pendingFramebuffers.empty()) {
            BindFramebuffer(st, 0);
            st.gl.DeleteFramebuffers(static_cast<GLsizei>(st.pendingFramebuffers.size()),
                                     st.pendingFramebuffers.data());
        }
        if (!st.pendingRenderbuffers.empty())
            st.gl.DeleteRenderbuffers(static_cast<GLsizei>(st.pendingRenderbuffers.size()),
                                      st.pendingRenderbuffers.data());
        st.pendingTextures.clear();
        st.pendingFramebuffers.clear();
        st.pendingRenderbuffers.clear();
    }

    static void BindFramebuffer(GlState& st, GLuint fb) {
        if (st.boundFramebuffer == fb) return;
        st.gl.BindFramebuffer(GL_FRAMEBUFFER, fb);
        st.boundFramebuffer = fb;
    }

    // The window keeps its rows bottom first; the upper-left clip origin turns them
    // so its memory holds the device's rows top first, as a target's texture does,
    // and the rasteriser breaks ties on the same pixels.
    static void SetClipUpper(GlState& st, bool upper) {
        if (st.clipUpper == upper) return;
        st.gl.ClipControl(upper ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
        st.clipUpper = upper;
    }

    static void BindTarget(GlState& st, GlSurface& g) {
        BindFramebuffer(st, g.window ? 0 : g.framebuffer);
        if (st.windowTargets) SetClipUpper(st, g.window);
    }

    // Whether the window's back buffer holds what the target's framebuffer would.
    static bool WindowFits(const GlState& st, const SurfaceData& s) {
        if (!st.windowTargets) return false;
        if (s.desc.pixelFormat.alphaMask != 0 && st.windowAlphaBits != 8) return false;
        if (!s.zBuffer) return true;
        const PixelFormat& z = s.zBuffer->Format();
        const bool stencil = (z.flags & PF_STENCILBUFFER) && st.packedDepthStencil;
        return st.windowDepthBits == (stencil || z.zBitDepth > 16 ? 24 : 16) &&
               st.windowStencilBits == (stencil ? 8 : 0);
    }

    // The target presented whole from now on draws straight into the window, which
    // now shows its picture: no copy of the frame is drawn any more.
    static void Promote(GlState& st, SurfaceData& s, GlSurface& g) {
        if (st.onWindow || !WindowFits(st, s)) return;
        auto& gl = st.gl;
        const auto W = static_cast<GLint>(s.Width()), H = static_cast<GLint>(s.Height());
        if (g.depth) {
            while (glGetError() != GL_NO_ERROR) {}
            WritesForBlit(st);
            gl.BindFramebuffer(GL_READ_FRAMEBUFFER, g.framebuffer);
            gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            gl.BlitFramebuffer(0, 0, W, H, 0, H, W, 0, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
            st.boundFramebuffer = 0;
            if (glGetError() != GL_NO_ERROR) return;
        }
        DeleteObjects(st, g);
        g.window = true;
        st.onWindow = &s;
    }

    static void WritesForBlit(GlState& st) {
        SetScissor(st, false);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        st.fixed.alphaWrite = -1;
        st.fixed.depthMask = -1;
    }

    // Back into a framebuffer of its own, with the window's pixels (and depth).
    static void Demote(GlState& st, SurfaceData& s, bool keepDepth) {
        auto* g = static_cast<GlSurface*>(s.backend);
        st.onWindow = nullptr;
        if (!g || !g->window) return;
        g->window = false;
        const CpuState cpu = s.cpu;
        GlSurface* made = Target(st, s);
        s.cpu = cpu;
        if (!made) return;
        auto& gl = st.gl;
        const auto W = static_cast<GLint>(s.Width()), H = static_cast<GLint>(s.Height());
        WritesForBlit(st);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, made->framebuffer);
        gl.BlitFramebuffer(0, 0, W, H, 0, H, W, 0,
                           GL_COLOR_BUFFER_BIT | (keepDepth && made->depth ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
        gl.BindFramebuffer(GL_FRAMEBUFFER, made->framebuffer);
        st.boundFramebuffer = made->framebuffer;
    }

    static void UseProgram(GlState& st, GLuint p) {
        if (st.boundProgram == p) return;
        st.gl.UseProgram(p);
        st.boundProgram = p;
    }

    static void SetScissor(GlState& st, bool on) {
        if (st.scissor == on) return;
        if (on)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
        st.scissor = on;
    }

    static GlSurface& Record(SurfaceData& s) {
        if (!s.backend) s.backend = new GlSurface();
        return *static_cast<GlSurface*>(s.backend);
    }

    // The framebuffer of a render target, made on first use.
    static GlSurface* Target(GlState& st, SurfaceData& s) {
        GlSurface& g = Record(s);
        if (g.framebuffer || g.window) return &g;
        auto& gl = st.gl;
        glGenTextures(1, &g.texture);
        glBindTexture(GL_TEXTURE_2D, g.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(s.Width()), static_cast<GLsizei>(s.Height()), 0,
                     GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        gl.GenFramebuffers(1, &g.framebuffer);
        BindFramebuffer(st, g.framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
        AttachDepth(st, s, g);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            std::fprintf(stderr, "gfx: the render target is not complete\n");
            DeleteObjects(st, g);
            return nullptr;
        }
        // The CPU copy is the picture so far; the GPU starts from it.
        s.cpu = CpuState::Newer;
        return &g;
    }

    static void AttachDepth(GlState& st, SurfaceData& s, GlSurface& g) {
        auto& gl = st.gl;
        BindFramebuffer(st, g.framebuffer);
        if (g.depth) {
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
            gl.DeleteRenderbuffers(1, &g.depth);
            g.depth = 0;
        }
        if (!s.zBuffer) return;
        const PixelFormat& z = s.zBuffer->Format();
        const bool stencil = (z.flags & PF_STENCILBUFFER) && st.packedDepthStencil;
        GLenum format = stencil ? GL_DEPTH24_STENCIL8 : z.zBitDepth <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
        gl.GenRenderbuffers(1, &g.depth);
        gl.BindRenderbuffer(GL_RENDERBUFFER, g.depth);
        gl.RenderbufferStorage(GL_RENDERBUFFER, format, static_cast<GLsizei>(s.Width()),
                               static_cast<GLsizei>(s.Height()));
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
        if (stencil) gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depth);
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    }

    // CPU copy -> GPU when the CPU holds the newer picture.
    static void SyncGpu(GlState& st, SurfaceData& s, GlSurface& g) {
        if (s.cpu != CpuState::Newer) return;
        std::vector<uint32_t> argb;
        ReadArgb(s, s.Bounds(), false, argb);
        if (s.desc.pixelFormat.alphaMask == 0)
            for (uint32_t& p : argb) p |= 0xFF000000u;
        if (g.window) {
            BindTarget(st, g);
            glViewport(0, 0, static_cast<GLsizei>(s.Width()), static_cast<GLsizei>(s.Height()));
            SetScissor(st, false);
            UploadScratch(st, argb.data(), static_cast<int32_t>(s.Width()), static_cast<int32_t>(s.Height()));
            DrawScratch(st, s, s.Bounds(), false);
            ShrinkScratch(st, s.Bounds());
            s.cpu = CpuState::Valid;
            return;
        }
        glBindTexture(GL_TEXTURE_2D, g.texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(s.Width()), static_cast<GLsizei>(s.Height()),
                        GL_BGRA, GL_UNSIGNED_BYTE, argb.data());
        s.cpu = CpuState::Valid;
    }

    // A stale CPU copy is read back whole before anyone looks at it, so a screen's
    // copy taken once (the fade's save of the back buffer) need not stay in memory.
    static void GpuDrew(SurfaceData& t) {
        if (t.cpu == CpuState::Valid && t.pitch == static_cast<int32_t>(t.Width() * t.bytesPerPixel))
            detail::DropPixelPages(t.pixels.data(), t.pixels.size());
        t.cpu = CpuState::Stale;
    }

    // GPU -> CPU copy.
    static void ReadTarget(GlState& st, SurfaceData& s) {
        auto* g = static_cast<GlSurface*>(s.backend);
        if (!g || (!g->framebuffer && !g->window)) {
            s.cpu = CpuState::Valid;
            return;
        }
        BindTarget(st, *g);
        const size_t W = s.Width(), H = s.Height();
        std::vector<uint32_t> rows(W * H);
        glReadPixels(0, 0, static_cast<GLsizei>(W), static_cast<GLsizei>(H), GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
        if (g->window)
            for (size_t y = 0; y < H / 2; ++y)
                std::swap_ranges(rows.begin() + y * W, rows.begin() + (y + 1) * W, rows.begin() + (H - 1 - y) * W);
        WriteArgb(s, s.Bounds(), rows.data());
        s.cpu = CpuState::Valid;
    }

    static void UploadScratch(GlState& st, const uint32_t* argb, int32_t w, int32_t h) {
        st.gl.ActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, st.scratch);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, argb);
    }

    // A whole screen on its way (the fade) would stay in the driver until the next.
    static void ShrinkScratch(GlState& st, const Rect& uploaded) {
        if (static_cast<size_t>(uploaded.Width()) * uploaded.Height() * 4 <= kBatchKeepBytes) return;
        const uint32_t none = 0;
        UploadScratch(st, &none, 1, 1);
    }

    // The scratch texture (rows from the top) onto a rectangle of a render target.
    static void DrawScratch(GlState& st, SurfaceData& t, const Rect& dr, bool key) {
        FixedForBlit(st, t.desc.pixelFormat.alphaMask == 0);
        const float W = static_cast<float>(t.Width()), H = static_cast<float>(t.Height());
        DrawQuad(st, dr.left / W * 2 - 1, dr.top / H * 2 - 1, dr.right / W * 2 - 1, dr.bottom / H * 2 - 1, 0, 0, 1, 1,
                 key);
    }

    static void FixedForBlit(GlState& st, bool keepAlpha) {
        if (st.fixed.blend != 0) glDisable(GL_BLEND);
        if (st.fixed.depthTest != 0) glDisable(GL_DEPTH_TEST);
        if (st.fixed.cull != 0) glDisable(GL_CULL_FACE);
        if (st.fixed.polygon != GL_FILL) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        int alphaWrite = keepAlpha ? 0 : 1;
        if (st.fixed.alphaWrite != alphaWrite) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, alphaWrite ? GL_TRUE : GL_FALSE);
        st.fixed.blend = 0;
        st.fixed.depthTest = 0;
        st.fixed.cull = 0;
        st.fixed.polygon = GL_FILL;
        st.fixed.alphaWrite = alphaWrite;
    }

    // A textured quad in clip space with the texture bound to unit 0.
    static void DrawQuad(GlState& st, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                         bool key) {
        auto& gl = st.gl;
        UseProgram(st, st.blitPrograms[key ? 1 : 0]);
        const float verts[] = {x0, y0, u0, v0, x1, y0, u1, v0, x0, y1, u0, v1, x1, y1, u1, v1};
        gl.EnableVertexAttribArray(kPos);
        gl.VertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, 16, verts);
        gl.EnableVertexAttribArray(kDiffuse);
        gl.VertexAttribPointer(kDiffuse, 2, GL_FLOAT, GL_FALSE, 16, verts + 2);
        // Arrays left on by the last draw point into its caller's vertices.
        gl.DisableVertexAttribArray(kSpecular);
        gl.DisableVertexAttribArray(kTex0);
        gl.DisableVertexAttribArray(kTex1);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    // The fixed-function state a draw of the device asks for.
    static FixedState FixedOf(const DeviceData& d, const SurfaceData& t) {
        const uint32_t* rs = d.renderStates;
        FixedState f;
        f.blend = rs[RENDERSTATE_ALPHABLENDENABLE] ? 1 : 0;
        if (f.blend) {
            GLenum src = BlendFactor(rs[RENDERSTATE_SRCBLEND]), dst = BlendFactor(rs[RENDERSTATE_DESTBLEND]);
            if (rs[RENDERSTATE_SRCBLEND] == BLEND_BOTHSRCALPHA) {
                src = GL_SRC_ALPHA;
                dst = GL_ONE_MINUS_SRC_ALPHA;
            } else if (rs[RENDERSTATE_SRCBLEND] == BLEND_BOTHINVSRCALPHA) {
                src = GL_ONE_MINUS_SRC_ALPHA;
                dst = GL_SRC_ALPHA;
            }
            if (dst == GL_SRC_ALPHA_SATURATE) dst = GL_ONE;
            f.src = src;
            f.dst = dst;
        }
        f.depthTest = (rs[RENDERSTATE_ZENABLE] != ZB_FALSE && t.zBuffer) ? 1 : 0;
        if (f.depthTest) f.depthFunc = CompareFunc(rs[RENDERSTATE_ZFUNC]);
        f.depthMask = rs[RENDERSTATE_ZWRITEENABLE] ? 1 : 0;
        // Targets hold the device's rows top first, so a triangle has the same numbers
        // here as on the device's screen. The device calls its winding with y growing
        // downward, GL with y growing upward: the device's clockwise is GL's
        // counter-clockwise, its front face.
        f.cull = rs[RENDERSTATE_CULLMODE] == CULL_CW ? GL_FRONT : rs[RENDERSTATE_CULLMODE] == CULL_CCW ? GL_BACK : 0;
        // A target without alpha keeps its alpha at 1, so DESTALPHA blends read 1.
        f.alphaWrite = t.desc.pixelFormat.alphaMask ? 1 : 0;
        f.polygon = rs[RENDERSTATE_FILLMODE] == FILL_POINT       ? GL_POINT
                    : rs[RENDERSTATE_FILLMODE] == FILL_WIREFRAME ? GL_LINE
                                                                 : GL_FILL;
        return f;
    }

    // GL's fixed-function state made what a batch asks for.
    static void ApplyFixed(GlState& st, const FixedState& want) {
        FixedState& f = st.fixed;
        if (want.blend != f.blend) {
            if (want.blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            f.blend = want.blend;
        }
        if (want.blend && (want.src != f.src || want.dst != f.dst)) {
            glBlendFunc(want.src, want.dst);
            f.src = want.src;
            f.dst = want.dst;
        }
        if (want.depthTest != f.depthTest) {
            if (want.depthTest)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
            f.depthTest = want.depthTest;
        }
        if (want.depthTest && want.depthFunc != f.depthFunc) {
            glDepthFunc(want.depthFunc);
            f.depthFunc = want.depthFunc;
        }
        if (want.depthMask != f.depthMask) {
            glDepthMask(want.depthMask ? GL_TRUE : GL_FALSE);
            f.depthMask = want.depthMask;
        }
        if (want.cull != f.cull) {
            if (want.cull) {
                glEnable(GL_CULL_FACE);
                glCullFace(static_cast<GLenum>(want.cull));
            } else {
                glDisable(GL_CULL_FACE);
            }
            f.cull = want.cull;
        }
        if (want.alphaWrite != f.alphaWrite) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, want.alphaWrite ? GL_TRUE : GL_FALSE);
            f.alphaWrite = want.alphaWrite;
        }
        if (want.polygon != f.polygon) {
            glPolygonMode(GL_FRONT_AND_BACK, want.polygon);
            f.polygon = want.polygon;
        }
    }

    // Binds a batch's textures with its sampling; their pixels went up when it was
    // started.
    static void ApplyStages(GlState& st, const DrawState& s) {
        auto& gl = st.gl;
        for (uint32_t i = 0; i < 2; ++i) {
            gl.ActiveTexture(GL_TEXTURE0 + i);
            SurfaceData* tex = s.textures[i];
            GlSurface* g = tex ? static_cast<GlSurface*>(tex->backend) : nullptr;
            if (tex && (!g || !g->texture)) g = Texture(*tex);
            if (g) {
                glBindTexture(GL_TEXTURE_2D, g->texture);
                ApplySampler(*g, s.samplers[i]);
            } else {
                glBindTexture(GL_TEXTURE_2D, 0);
            }
        }
        gl.ActiveTexture(GL_TEXTURE0);
    }

    static void SetDrawConstants(GlState& st, const DrawState& s, const StageProgram& p) {
        auto& gl = st.gl;
        const uint32_t* vp = s.viewport;
        const float sx = 2.0f / static_cast<float>(vp[2]), sy = 2.0f / static_cast<float>(vp[3]);
        const uint32_t tf = s.textureFactor, fc = s.fogColor;
        const DrawConstants c = {sx,
                                 sy,
                                 (0.5f - static_cast<float>(vp[0])) * sx - 1.0f,
                                 (0.5f - static_cast<float>(vp[1])) * sy - 1.0f,
                                 ((tf >> 16) & 0xFF) / 255.0f,
                                 ((tf >> 8) & 0xFF) / 255.0f,
                                 (tf & 0xFF) / 255.0f,
                                 (tf >> 24) / 255.0f,
                                 ((fc >> 16) & 0xFF) / 255.0f,
                                 ((fc >> 8) & 0xFF) / 255.0f,
                                 (fc & 0xFF) / 255.0f,
                                 static_cast<float>(s.alphaRef)};
        if (!gl.GenBuffers) {
            gl.Uniform4f(p.xform, c[0], c[1], c[2], c[3]);
            gl.Uniform4f(p.tfactor, c[4], c[5], c[6], c[7]);
            gl.Uniform3f(p.fogColor, c[8], c[9], c[10]);
            gl.Uniform1f(p.alphaRef, c[11]);
            return;
        }
        GLuint name = 0;
        if (const ConstantBuffer* b = st.constantBuffers.Find(c)) {
            name = b->name;
        } else {
            gl.GenBuffers(1, &name);
            gl.BindBuffer(GL_UNIFORM_BUFFER, name);
            gl.BufferData(GL_UNIFORM_BUFFER, sizeof c, c.data(), GL_STATIC_DRAW);
            st.constantBuffers.Insert(c, ConstantBuffer(&gl, name));
            // The buffer dropped to make room may have been the bound one, and its
            // name may come back.
            st.boundConstants = 0;
        }
        if (name != st.boundConstants) {
            gl.BindBufferBase(GL_UNIFORM_BUFFER, 0, name);
            st.boundConstants = name;
        }
    }

    // The configuration of a device as it starts.
    static ProgramKey DefaultProgramKey() {
        ProgramKey k{};
        k.cop[0] = TOP_MODULATE;
        k.cop[1] = k.aop[1] = TOP_DISABLE;
        k.aop[0] = TOP_SELECTARG1;
        k.carg1[0] = k.carg1[1] = k.aarg1[0] = k.aarg1[1] = TA_TEXTURE;
        k.carg2[0] = k.carg2[1] = k.aarg2[0] = k.aarg2[1] = TA_CURRENT;
        k.texSet[1] = 1;
        return k;
    }

    // The program of a configuration, built the first time it is asked for.
    static const StageProgram* Program(GlState& st, const ProgramKey& k) {
        if (auto it = st.programs.find(k); it != st.programs.end()) return &it->second;
        auto& gl = st.gl;
        std::string source = kFragmentHead;
        const std::pair<const char*, const GLint*> perStage[] = {
            {"u_cop", k.cop},     {"u_carg1", k.carg1}, {"u_carg2", k.carg2},   {"u_aop", k.aop},
            {"u_aarg1", k.aarg1}, {"u_aarg2", k.aarg2}, {"u_texSet", k.texSet}, {"u_hasTex", k.hasTex},
        };
        for (const auto& [name, v] : perStage)
            source += "const int " + std::string(name) + "[2] = int[2](" + std::to_string(v[0]) + ", " +
                      std::to_string(v[1]) + ");\n";
        const std::pair<const char*, GLint> whole[] = {
            {"u_colorKey", k.colorKey}, {"u_alphaFunc", k.alphaFunc}, {"u_specular", k.specular}, {"u_fog", k.fog}};
        for (const auto& [name, v] : whole)
            source += "const int " + std::string(name) + " = " + std::to_string(v) + ";\n";
        source += kFragmentBody;
        const std::string prefix =
            std::string("#version 120\n") + (gl.GenBuffers ? "#define CONSTANT_BLOCK\n" : "") + kConstants;
        source = prefix + source;
        const std::string vertex = prefix + kVertexShader;
        StageProgram p;
        st.compilerHeld = true;
        p.program = Link(gl, vertex.c_str(), source.c_str(),
                         {{kPos, "a_pos"},
                          {kDiffuse, "a_diffuse"},
                          {kSpecular, "a_specular"},
                          {kTex0, "a_tex0"},
                          {kTex1, "a_tex1"}});
        if (!p.program) return nullptr;
        const auto loc = [&](const char* n) { return gl.GetUniformLocation(p.program, n); };
        if (gl.GenBuffers) {
            gl.UniformBlockBinding(p.program, gl.GetUniformBlockIndex(p.program, "DrawConstants"), 0);
        } else {
            p.xform = loc("u_xform");
            p.tfactor = loc("u_tfactor");
            p.alphaRef = loc("u_alphaRef");
            p.fogColor = loc("u_fogColor");
        }
        UseProgram(st, p.program);
        gl.Uniform1i(loc("u_tex0"), 0);
        gl.Uniform1i(loc("u_tex1"), 1);
        return &st.programs.emplace(k, p).first->second;
    }

    // The sampling a stage's states ask of a texture of that many levels.
    static Sampler SamplerOf(uint32_t levels, const uint32_t* s) {
        const bool magLinear = s[TSS_MAGFILTER] != TFG_POINT;
        const bool minLinear = s[TSS_MINFILTER] != TFN_POINT;
        Sampler w;
        w.minFilter = minLinear ? GL_LINEAR : GL_NEAREST;
        if (levels > 1) {
            if (s[TSS_MIPFILTER] == TFP_POINT)
                w.minFilter = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
            else if (s[TSS_MIPFILTER] == TFP_LINEAR)
                w.minFilter = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        }
        w.magFilter = magLinear ? GL_LINEAR : GL_NEAREST;
        w.wrapS = Wrap(s[TSS_ADDRESSU]);
        w.wrapT = Wrap(s[TSS_ADDRESSV]);
        // Read only where a side is clamped to the border.
        w.border = w.wrapS == GL_CLAMP_TO_BORDER || w.wrapT == GL_CLAMP_TO_BORDER ? s[TSS_BORDERCOLOR] : 0;
        return w;
    }

    static void ApplySampler(GlSurface& g, const Sampler& w) {
        Sampler& c = g.sampler;
        if (c.minFilter != w.minFilter)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, c.minFilter = w.minFilter);
        if (c.magFilter != w.magFilter)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, c.magFilter = w.magFilter);
        if (c.wrapS != w.wrapS) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, c.wrapS = w.wrapS);
        if (c.wrapT != w.wrapT) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, c.wrapT = w.wrapT);
        if ((w.wrapS == GL_CLAMP_TO_BORDER || w.wrapT == GL_CLAMP_TO_BORDER) && c.border != w.border) {
            uint32_t b = c.border = w.border;
            const GLfloat colour[4] = {((b >> 16) & 0xFF) / 255.0f, ((b >> 8) & 0xFF) / 255.0f, (b & 0xFF) / 255.0f,
                                       (b >> 24) / 255.0f};
            glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour);
        }
    }

    // The GL texture of a texture surface, its changed levels uploaded.
    static GlSurface* Texture(SurfaceData& top) {
        GlSurface& g = Record(top);
        const bool fresh = g.texture == 0;
        if (fresh) {
            glGenTextures(1, &g.texture);
            glBindTexture(GL_TEXTURE_2D, g.texture);
            g.levels = top.desc.mipMapCount ? top.desc.mipMapCount : 1;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(g.levels - 1));
            g.sampler = Sampler{};
        } else {
            glBindTexture(GL_TEXTURE_2D, g.texture);
        }
        std::vector<uint32_t> argb;
        uint32_t level = 0;
        for (SurfaceData* l = &top; l && level < g.levels; l = l->nextMip ? &l->nextMip->Data() : nullptr, ++level) {
            std::lock_guard<std::mutex> lock(l->mutex);
            if (fresh) {
                glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, static_cast<GLsizei>(l->Width()),
                             static_cast<GLsizei>(l->Height()), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
                l->dirty = true;
                l->dirtyRect = l->Bounds();
            }
            // A level being written keeps its old picture until it is unlocked.
            if (!l->dirty || l->locked) continue;
            const Rect r = l->dirtyRect;
            ReadArgb(*l, r, l->hasColorKey, argb);
            glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), r.left, r.top, r.Width(), r.Height(), GL_BGRA,
                            GL_UNSIGNED_BYTE, argb.data());
            l->dirty = false;
            l->dirtyRect = Rect{};
        }
        return &g;
    }
};

}  // namespace

Backend& GlBackendImpl() {
    static GlBackend backend;
    return backend;
}

uint64_t GlBatchesDrawn() { return g_batchesDrawn.load(std::memory_order_relaxed); }

}  // namespace tol::gfx::detail
