/*
 * Turns plain structures into the bytes or text of four game file formats, field by field and in
 * file order. Counts come from the lists themselves unless a declared count is set; that one is
 * then written in their place while the records stay as they are. A caller can so make a file
 * whose header and contents disagree without touching bytes by hand.
 */
#include "tools/format_writer.h"

#include "platform/base/byte_io.h"

namespace tol::tools {

RmaLine RmaModel(const std::string& rsxName) { return {"#rsxname", {rsxName}}; }

RmaLine RmaAction(int n, int c, int a, int b, const std::vector<int>& further) {
    RmaLine line{"#action", {std::to_string(n), std::to_string(c), std::to_string(a), std::to_string(b)}};
    for (int v : further) line.args.push_back(std::to_string(v));
    return line;
}

std::string WriteRma(const std::vector<RmaLine>& lines) {
    std::string out;
    for (const RmaLine& line : lines) {
        out += line.key;
        for (const std::string& arg : line.args) {
            out += ' ';
            // An empty argument is quoted too, or nothing of it would be left on the line:
            // RmaModel("") gives #rsxname "".
            const bool quote = arg.empty() || arg.find_first_of(" \t") != std::string::npos;
            out += quote ? "\"" + arg + "\"" : arg;
        }
        out += "\r\n";
    }
    return out;
}

std::vector<uint8_t> WriteImf(const ImfFile& imf) {
    ByteWriter out;
    out.f32(imf.version).i32(imf.unused);
    // This field is the index of the highest layer, not a count: two layers write 1, no layers
    // write -1.
    out.i32(imf.declaredHighestLayer.value_or(static_cast<int32_t>(imf.layers.size()) - 1));
    for (const ImfLayer& layer : imf.layers) {
        out.i32(layer.declaredActions.value_or(static_cast<int32_t>(layer.actions.size())));
        for (size_t a = 0; a < layer.actions.size(); ++a) {
            const std::vector<ImfMotion>& motions = layer.actions[a];
            // declaredMotions may be shorter than actions; an action past its end falls back to
            // the true number of motions.
            const std::optional<int32_t> declared =
                a < layer.declaredMotions.size() ? layer.declaredMotions[a] : std::nullopt;
            out.i32(declared.value_or(static_cast<int32_t>(motions.size())));
            for (const ImfMotion& m : motions) out.i32(m.priority).i32(m.x).i32(m.y);
        }
    }
    return out.data();
}

namespace {

void WriteFloats(ByteWriter& out, const float* v, int n) {
    for (int i = 0; i < n; ++i) out.f32(v[i]);
}

// Written field by field, so padding in the struct never reaches the file. A key takes 31
// four-byte values, 124 bytes.
void WriteKeyFrame(ByteWriter& out, const StrKeyFrame& key) {
    out.i32(key.frame).i32(key.type);
    WriteFloats(out, key.pos, 2);
    WriteFloats(out, key.uv, 4);
    WriteFloats(out, key.uv2, 4);
    WriteFloats(out, key.xy, 8);
    out.f32(key.aniframe).i32(key.anitype).f32(key.anidelta).f32(key.angle);
    WriteFloats(out, key.color, 4);
    out.i32(key.srcalpha).i32(key.destalpha).i32(key.mtpreset);
}

}  // namespace

std::vector<uint8_t> WriteStr(const StrFile& str) {
    ByteWriter out;
    out.bytes(str.signature, 4).i32(str.version).i32(str.fps).i32(str.maxKey);
    // With the 16 zero bytes the header comes to 36 bytes; the first layer starts there.
    out.i32(str.declaredLayers.value_or(static_cast<int32_t>(str.layers.size()))).zeros(16);
    for (const StrFileLayer& layer : str.layers) {
        out.i32(layer.declaredTextures.value_or(static_cast<int32_t>(layer.textures.size())));
        for (const std::string& name : layer.textures) out.fixedString(name, CEZeffectRes::kTexNameSize);
        out.i32(layer.declaredKeys.value_or(static_cast<int32_t>(layer.keys.size())));
        for (const StrKeyFrame& key : layer.keys) WriteKeyFrame(out, key);
    }
    return out.data();
}

std::vector<uint8_t> WriteGat(const GatFile& gat) {
    ByteWriter out;
    out.bytes(gat.magic).u8(gat.major).u8(gat.minor).i32(gat.width).i32(gat.height);
    // The number of cells isn't compared with width times height, so the two can be set to
    // disagree.
    for (const CAttrCell& cell : gat.cells) out.f32(cell.h1).f32(cell.h2).f32(cell.h3).f32(cell.h4).i32(cell.flag);
    return out.data();
}

std::vector<uint8_t> WriteFlatGat(int size) {
    GatFile gat;
    gat.width = gat.height = size;
    // Both factors are widened before the multiplication, so the product isn't computed in int.
    gat.cells.assign(static_cast<size_t>(size) * static_cast<size_t>(size), CAttrCell{0, 0, 0, 0, 0});
    return WriteGat(gat);
}

}  // namespace tol::tools
