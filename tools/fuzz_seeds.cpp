/*
 * Makes the starting inputs for the fuzz targets: small well-formed files, texts and packet
 * streams, beside variants that are cut short, declare too much or contradict themselves. A
 * builder per input format returns named byte strings, FuzzSeeds files them under the name of the
 * target that takes them, and WriteFuzzSeeds puts them on disk as one folder per target and one
 * file per seed. Several targets read selector, flag or length bytes ahead of the data, so the
 * layout built here and the way the target splits its input have to change together. A seed's name
 * becomes its file name and must be unique within its target, or the later seed overwrites the
 * earlier one.
 */
#include "tools/fuzz_seeds.h"

#include "app/file/q_pak.h"
#include "app/options.h"
#include "net/packet_len_map.h"
#include "platform/base/byte_io.h"
#include "platform/os/registry_text.h"
#include "platform/text/cp949_literal.h"
#include "resource/bitmap_res.h"
#include "resource/spr_res.h"
#include "session/chat_ban_log.h"
#include "tools/party_booking_writer.h"
#include "windows/chat/chat_layout.h"
#include "tools/bitmap_writer.h"
#include "tools/demo_folder.h"
#include "tools/demo_server_framing.h"
#include "tools/eot_writer.h"
#include "tools/format_writer.h"
#include "tools/granny_writer.h"
#include "tools/item_packets.h"
#include "tools/map_writer.h"
#include "tools/model_writer.h"
#include "tools/movie_writer.h"
#include "tools/option_scripts.h"
#include "tools/qpak_writer.h"
#include "tools/session_tables.h"
#include "tools/sprite_writer.h"
#include "tools/thai_lex.h"
#include "tools/wave_writer.h"
#include "tools/zone_packet_writer.h"
#include "tools/zip_writer.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <unistd.h>

namespace tol::tools {

namespace {

namespace fs = std::filesystem;
using namespace std::literals;
using namespace tol::text::literals;
using Bytes = std::vector<uint8_t>;
using Seeds = std::vector<FuzzSeed>;

// Copies as many bytes as the view holds. A plain literal ends at its first zero byte, so texts
// with zeros inside are passed with the sv suffix or an explicit length: "a\0b"sv gives three
// bytes, "a\0b" just one.
Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A mode byte (or a few) in front of a file, as several targets take their input.
Bytes Prefixed(std::initializer_list<uint8_t> head, const Bytes& rest) {
    Bytes out(head);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Puts two texts into one input with a byte between them, zero by default. A reader that splits at
// the first separator finds the right place only while the first part doesn't hold that byte
// itself.
Bytes Joined(const Bytes& a, const Bytes& b, uint8_t separator = 0) {
    Bytes out = a;
    out.push_back(separator);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Pixels go in row by row. Where x + y is odd the pixel is opaque, elsewhere its alpha is 0x80, so
// formats with and without alpha are told apart. Neighbours within a row always differ, which
// leaves a run-length coder no repeated pixel there.
ArgbImage Checker(int width, int height) {
    ArgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back((x + y) % 2 ? 0xFFFF8040u : 0x80204060u);
    return image;
}

// Three zeros and four coloured pixels by turns: positions 0 to 2 are 0, positions 3 to 6 are 4 to
// 7, position 10 is 11. Coloured indices stay within 1 to 200, so they never collide with the
// transparent 0.
std::vector<uint8_t> Indices(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    // Runs of the transparent index 0 beside coloured ones, so the zero-run coding has
    // both kinds to code.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 7 < 3 ? 0 : static_cast<uint8_t>(1 + i % 200);
    return pixels;
}

// Gives 256 entries, one for each value an 8-bit index can take. The first component follows the
// index and the second runs against it, so a shifted or swapped entry shows: entry 10 is 10, 245,
// 40.
std::vector<Rgb> Colours() {
    std::vector<Rgb> c;
    for (int i = 0; i < 256; ++i) c.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 40});
    // The colour key the palette converter turns transparent.
    c[0] = {255, 0, 255};
    return c;
}

// ---- archives, sprites, actions ----------------------------------------------------

Seeds PakOpen() {
    Seeds s;
    // The names carry the version in decimal: 0x100 becomes version_256 and 0x200 becomes
    // version_512. The flags depend on the version too, with 3 and 4 used from 0x200 on and
    // nothing above 1 before it.
    for (uint32_t version : {0x100u, 0x101u, 0x102u, 0x103u, 0x200u}) {
        QPakWriter w(version);
        const uint8_t flags = version >= 0x200 ? 3 : 1;
        w.Add("data\\sprite\\A.SPR", std::string_view("sprite bytes"), flags);
        w.Add("data\\texture\\b.bmp", std::string_view("BM"), 0);
        w.Add("data\\e.gnd", std::string_view("ground"), version >= 0x200 ? 4 : 0);
        s.push_back({"version_" + std::to_string(version), w.Build()});
    }
    QPakWriter counted;
    counted.SetCountBase(3);
    counted.Add("data\\a", std::string_view("x"));
    s.push_back({"count_base_3", counted.Build()});
    // An archive built without a single Add, so its table of entries is empty.
    s.push_back({"no_entries", QPakWriter().Build()});
    s.push_back({"header_only", PakHeader(0, 0, 7, 0x200)});
    return s;
}

// The lowest bit of the first byte chooses between two layouts. With an even byte the seed carries
// plain content for the target to write and read back; with an odd one it carries an entry record
// whose lengths, flags and stored bytes are spelled out, so they can also disagree.
Seeds PakRead() {
    Seeds s;
    // Even first byte: version index, flags, content.
    s.push_back({"written_compressed", Prefixed({0, 4, 1}, Text("stored, compressed and read back"))});
    // 161 is odd, so the content can't fill whole blocks of any even size and its end has to be
    // padded or treated apart.
    s.push_back({"written_whole_cipher", Prefixed({0, 4, 2}, Bytes(161, 0x5A))});
    s.push_back({"written_header_cipher", Prefixed({0, 4, 5}, Bytes(5000, 7))});
    s.push_back({"written_v100", Prefixed({0, 0, 1}, Text("old archive"))});
    s.push_back({"written_empty_header_cipher", Prefixed({0, 4, 4}, {})});
    // Odd first byte: compressed, aligned and real lengths, flags, offset, then the body.
    const Bytes body = Text("plain entry body");
    // The record's head is 18 bytes: the mark at 0, three lengths at 1, 5 and 9, the flags at 13
    // and the offset at 14. The body starts at 18.
    ByteWriter w;
    w.u8(1);
    // The body is stored as it is, so its compressed, aligned and real lengths are one and the
    // same number.
    w.u32(static_cast<uint32_t>(body.size()));
    w.u32(static_cast<uint32_t>(body.size()));
    w.u32(static_cast<uint32_t>(body.size()));
    w.u8(0);
    w.u32(0);
    w.bytes(body.data(), body.size());
    s.push_back({"record_plain", w.data()});
    // Compressing and aligning change the lengths, so the record takes all three from the
    // encoder's result and none from the text.
    const QPakEntryBytes packed = EncodePakEntry("data\\fuzz\\e.spr", Text("compressed and enciphered"), 3);
    ByteWriter w2;
    w2.u8(1);
    w2.u32(packed.compressedLength);
    w2.u32(packed.alignedLength);
    w2.u32(packed.realLength);
    w2.u8(packed.flags);
    w2.u32(0);
    w2.bytes(packed.stored.data(), packed.stored.size());
    s.push_back({"record_compressed_enciphered", w2.data()});
    // A head alone, without a body: 18 zero bytes, of which the mark and the flags are then set by
    // position. The index 13 follows from the record layout above and has to move with it.
    Bytes empty(18, 0);
    empty[0] = 1;
    empty[13] = 4;  // flags: the leading blocks enciphered, all lengths 0
    s.push_back({"record_empty_header_cipher", empty});
    return s;
}

// A full palette is 256 entries of four bytes, 1024 in all; the short seed is one byte less than
// that. The black one hands the writer an empty colour list.
Seeds Palette() {
    return {{"colours", WritePalette(Colours())}, {"black", WritePalette({})}, {"short", Bytes(1023, 9)}};
}

// The contents follow the version: 0x100 has just the indexed images, 0x101 adds the palette,
// 0x200 and later add a true-colour image as well. Height 5 and the 1 x 1 image don't halve
// evenly, which matters for the sprite modes that shrink images.
SprFile SmallSprite(uint16_t version) {
    SprFile spr;
    spr.version = version;
    spr.palImages.push_back({6, 5, Indices(6, 5), {}});
    spr.palImages.push_back({1, 1, {0}, {}});
    if (version >= 0x200) spr.argbImages.push_back({3, 2, std::vector<uint32_t>(6, 0xFF102030u)});
    if (version > 0x100) spr.palette = Colours();
    return spr;
}

// [sprite mode][file]: mode 0 halves both ways, 1 the height, 2 nothing.
Seeds Spr() {
    // Four versions times three modes give twelve well-formed seeds; the damaged ones after them
    // are all made from version 0x201.
    Seeds s;
    for (uint16_t version : {0x100, 0x101, 0x200, 0x201})
        for (uint8_t mode : {0, 1, 2})
            s.push_back({"version_" + std::to_string(version) + "_mode_" + std::to_string(mode),
                         Prefixed({mode}, WriteSpr(SmallSprite(version)))});
    // One indexed image of 0 x 0 with no pixels takes the place of both others, and the
    // true-colour list is emptied, so the file holds nothing that can be drawn.
    SprFile empty = SmallSprite(0x201);
    empty.palImages = {{0, 0, {}, {}}};
    empty.argbImages.clear();
    s.push_back({"zero_sized_image", Prefixed({2}, WriteSpr(empty))});
    // The coded bytes are set by hand here: a zero and a run length of 200, where the 6 x 5 image
    // has room for 30 pixels. The same sprite is stored in mode 2 and in mode 0, since the halving
    // mode may unpack it by another way.
    SprFile lying = SmallSprite(0x201);
    lying.palImages[0].coded = Bytes{0, 200};  // codes more pixels than the image has
    s.push_back({"coded_too_long", Prefixed({2}, WriteSpr(lying))});
    s.push_back({"coded_too_long_halved", Prefixed({0}, WriteSpr(lying))});
    return s;
}

// Fills every field used here whatever the version, and leaves it to WriteAct to lay the file out
// for that version. One action holds two equal motions, each with two clips that differ in
// clipType alone; x is negative so that the sign has to survive.
ActFile SmallAct(uint16_t version) {
    ActFile act;
    act.version = version;
    ActMotion motion;
    ActClip clip;
    clip.clip.x = -3;
    clip.clip.y = 4;
    clip.clip.sprIndex = 0;
    clip.clip.flags = 1;
    clip.width = 7;
    clip.height = 8;
    motion.clips = {clip, clip};
    motion.clips[1].clip.clipType = 1;
    motion.eventId = 0;
    motion.attach = {{1, 2, 3}};
    ActAction action;
    action.motions = {motion, motion};
    act.actions = {action};
    act.events = {"atk", "wav\\hit.wav"};
    return act;
}

Seeds Act() {
    Seeds s;
    // Seven versions, again named in decimal: 0x205 becomes version_517.
    for (uint16_t version : {0x100, 0x200, 0x201, 0x202, 0x203, 0x204, 0x205})
        s.push_back({"version_" + std::to_string(version), WriteAct(SmallAct(version))});
    ActFile lying = SmallAct(0x205);
    // The action still holds two motions. A reader that reserves memory or loops by the declared
    // million runs far past the end of the data.
    lying.actions[0].declaredMotions = 1000000;
    s.push_back({"motions_declared_past_the_end", WriteAct(lying)});
    ActFile clips = SmallAct(0x205);
    // The first motion holds two clips but declares 5000; the rest of the file is unchanged.
    clips.actions[0].motions[0].declaredClips = 5000;
    s.push_back({"clips_past_the_limit", WriteAct(clips)});
    return s;
}

// Image size, destination cell and the zero-run coded pixels.
Bytes AtlasInput(int width, int height, int x, int y, int cellW, int cellH) {
    // Six 16-bit values make a head of 12 bytes. The image size is unsigned; the position and the
    // cell size are signed, so a cell can start left of the texture or have a negative width.
    ByteWriter w;
    w.u16(static_cast<uint16_t>(width));
    w.u16(static_cast<uint16_t>(height));
    w.i16(static_cast<int16_t>(x));
    w.i16(static_cast<int16_t>(y));
    w.i16(static_cast<int16_t>(cellW));
    w.i16(static_cast<int16_t>(cellH));
    // The coded stream has no length field and simply runs to the end of the input.
    const Bytes coded = EncodeZeroRuns(Indices(width, height).data(), width, height);
    w.bytes(coded.data(), coded.size());
    return w.data();
}

// The arguments are image size, cell position and cell size. The plain case puts 20 x 30 pixels
// into a 32 x 32 cell; the one past the texture places a 64 x 64 cell at 48, 50, so it reaches to
// 112, 114. The others try a wide cell, an image 300 pixels wide, a negative position and width,
// and no pixels at all.
Seeds SpriteAtlas() {
    return {{"cell_32", AtlasInput(20, 30, 0, 0, 32, 32)},
            {"cell_past_the_texture", AtlasInput(40, 40, 48, 50, 64, 64)},
            {"wide_class", AtlasInput(120, 10, 0, 0, 128, 32)},
            {"own_texture", AtlasInput(300, 8, 0, 0, 300, 8)},
            {"negative_cell", AtlasInput(4, 4, -2, 3, -5, 4)},
            {"zero_sized", AtlasInput(0, 0, 0, 0, 0, 0)}};
}

Seeds DcMotion() {
    // A head of five single bytes comes before the coded pixels, so sizes end at 255 and positions
    // lie between -128 and 127. A position of -10 is stored as 246 and has to be read back as
    // signed.
    const auto motion = [](uint8_t w, uint8_t h, int8_t x, int8_t y, uint8_t flags) {
        Bytes out{w, h, static_cast<uint8_t>(x), static_cast<uint8_t>(y), flags};
        const Bytes coded = EncodeZeroRuns(Indices(w, h).data(), w, h);
        out.insert(out.end(), coded.begin(), coded.end());
        return out;
    };
    // The short stream declares 10 x 10 pixels, yet after its five head bytes there is one zero
    // run of length 5, which leaves 95 pixels uncoded.
    return {{"inside", motion(8, 6, 2, 1, 0)},
            {"mirrored_over_the_edge", motion(30, 20, -10, 5, 3)},
            {"short_stream", Bytes{10, 10, 0, 0, 0, 0, 5}}};
}

// ---- bitmaps, sounds, fonts, movies ---------------------------------------------------

Seeds BitmapBmp() {
    // Four colours and 576 pixels that all use index 2, so the whole 24 x 24 image is the third
    // colour.
    const std::vector<uint32_t> palette = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    const Bytes indices(24 * 24, 2);
    // The byte in front tells the target whether the 24 x 24 size is required. Widths 5 and 3 make
    // rows that need padding to four bytes: 15 bytes become 16 at 24 bits, 3 become 4 at 8 bits.
    // In a bitmap header a used-colour count of 0 stands for the full palette of the bit depth, so
    // the seed with 0 isn't one without colours.
    return {{"bmp24", Prefixed({0}, WriteBmp24(Checker(5, 3)))},
            {"bmp24_24x24_required", Prefixed({1}, WriteBmp24(Checker(24, 24)))},
            {"bmp8_four_colours", Prefixed({0}, WriteBmp8(24, 24, palette, indices, 4))},
            {"bmp8_clr_used_0", Prefixed({0}, WriteBmp8(3, 2, palette, Bytes(6, 1), 0))},
            {"bmp32_refused", Prefixed({0}, WriteBmp32(Checker(2, 2)))},
            {"private24", Prefixed({0}, WritePrivateBmp24(Checker(4, 4)))},
            {"private8", Prefixed({0}, WritePrivateBmp8(24, 24, palette, indices, 4))}};
}

Seeds BitmapTga() {
    // Image type 2 is plain true colour and type 10 its run-length coded form; the last argument
    // is the depth in bits, where 32 keeps the alpha channel. The 1 x 1 image is the shortest
    // stream there can be.
    return {{"type2_depth24", WriteTga(Checker(5, 3), 2, 24)},
            {"type2_depth32", WriteTga(Checker(3, 4), 2, 32)},
            {"type10_depth32", WriteTga(Checker(9, 2), 10, 32)},
            {"type10_depth24", WriteTga(Checker(1, 1), 10, 24)}};
}

Seeds BitmapJpg() {
    // JPEG codes 8 x 8 blocks, so these sizes need no padding: two blocks side by side, and a
    // single one.
    return {{"flat_blocks", WriteExactJpeg(Checker(16, 8))}, {"one_block", WriteExactJpeg(Checker(8, 8))}};
}

Seeds Emblem() {
    // With 0 in front the file goes in as stored, and with 1 the target compresses the bitmap
    // itself. The second way matters because a changed byte in a zlib stream mostly fails its
    // checksum, while changes to the plain bitmap get through to the code behind it.
    return {{"zlib_bmp24", Prefixed({0}, WriteEmblem(WriteBmp24(Checker(24, 24))))},
            {"zlib_wrong_size", Prefixed({0}, WriteEmblem(WriteBmp24(Checker(5, 5))))},
            {"compressed_by_the_target", Prefixed({1}, WriteBmp24(Checker(24, 24)))},
            {"not_compressed", Prefixed({0}, Text("no zlib stream"))}};
}

Seeds Wave() {
    // Short tones keep the seeds small: 0.02 seconds at 8000 samples a second are 160 samples.
    const auto tone = ToneSamples(8000, 1, 440, 0.02, 8000);
    const auto stereo = ToneSamples(11025, 2, 220, 0.02, 12000);
    // Covers both sample widths, both channel counts and the compressed coding. The last seed has
    // a complete header and a data chunk of length 0.
    return {{"pcm16_mono", WritePcmWave(8000, 1, 16, tone)},
            {"pcm8_stereo", WritePcmWave(11025, 2, 8, stereo)},
            {"adpcm_mono", WriteImaAdpcmWave(8000, 1, 256, tone)},
            {"adpcm_stereo", WriteImaAdpcmWave(11025, 2, 512, stereo)},
            {"empty_data", WritePcmWave(8000, 1, 16, {})}};
}

// MPEG-1 layer III frames of silence (128 kbit/s, 44.1 kHz: 417 bytes each; side
// information of zeros codes no samples), as a plain stream and inside a RIFF wave.
Bytes SilentMp3(int frames) {
    Bytes out;
    for (int i = 0; i < frames; ++i) {
        // Four header bytes and 413 zeros make the 417 bytes of a frame: 144 x 128000 / 44100 is
        // 417.9, rounded down as the header asks for no padding byte. Any other length would put
        // the next frame's sync bytes in the wrong place.
        out.insert(out.end(), {0xFF, 0xFB, 0x90, 0x64});
        out.resize(out.size() + 413, 0);
    }
    return out;
}

Bytes Mp3InRiff(const Bytes& stream) {
    ByteWriter w;
    w.bytes("RIFF", 4);
    // The RIFF size leaves out its own 8-byte head: 4 for the form name, 8 + 16 for the format
    // chunk, 8 for the head of the data chunk, then the stream. Six silent frames are 2502 bytes,
    // so 2538 is written.
    w.u32(static_cast<uint32_t>(4 + 8 + 16 + 8 + stream.size()));
    w.bytes("WAVEfmt ", 8);
    w.u32(16);
    w.u16(0x55);  // MPEG layer III
    w.u16(2);
    w.u32(44100);
    // Bytes per second: 128 kbit/s divided by 8. The block size after it is 1 because MPEG frames
    // aren't aligned to a fixed block, and the bits per sample are 0 because a compressed stream
    // has none.
    w.u32(16000);
    w.u16(1);
    w.u16(0);
    w.bytes("data", 4);
    w.u32(static_cast<uint32_t>(stream.size()));
    w.bytes(stream.data(), stream.size());
    return w.data();
}

Seeds WaveFile() {
    // Starts from the seeds of the wave target, so both targets share the RIFF cases, and adds the
    // MPEG ones.
    Seeds s = Wave();
    s.push_back({"mp3_stream", SilentMp3(6)});
    s.push_back({"mp3_in_riff", Mp3InRiff(SilentMp3(6))});
    Bytes cut = SilentMp3(2);
    // Two frames are 834 bytes; cut to 500 they leave one whole frame and 83 bytes of the second.
    cut.resize(500);
    s.push_back({"mp3_cut_mid_frame", cut});
    return s;
}

// The font bytes announce four tables but end after the name of the first one. Each seed changes
// few options, so the rest, such as version 2.1 and the names, comes from the defaults in
// EotOptions.
Seeds EmbeddedFont() {
    // Not a whole TrueType font (the header and masking are what is read here); the
    // font engine sees the start of a table directory.
    const Bytes font = {0, 1, 0, 0, 0, 4, 0, 64, 0, 2, 0, 0, 'h', 'e', 'a', 'd'};
    EotOptions v1;
    v1.version = kEotVersion1;
    EotOptions masked;
    masked.flags = kEotFlagXorMasked;
    // Root addresses are written from version 2.1 on. This seed keeps the default version, so the
    // address reaches the file; the mask covers the font bytes and leaves the address readable.
    masked.rootUrls = {"http://home.example/"};
    EotOptions v22;
    v22.version = kEotVersion22;
    v22.rootUrls = {"http://elsewhere.example/", "http://home.example/"};
    EotOptions compressed;
    // The flag is set but the writer doesn't compress, so a reader that trusts the flag finds
    // plain font bytes where packed ones are expected.
    compressed.flags = kEotFlagCompressed;
    return {{"version_1", WriteEot(font, v1)},
            {"version_2_1_masked", WriteEot(font, masked)},
            {"version_2_2_roots", WriteEot(font, v22)},
            {"compressed_flag", WriteEot(font, compressed)}};
}

// Every seed starts from the default movie and changes one aspect: sound, signature and revision,
// rate, or the closing entry of its table.
Seeds MovieHeader() {
    MovieSpec plain;
    MovieSpec audio;
    audio.audioTracks = {{4096, 22050, 0x2000, 1}};
    // Four frames of different sizes, with a key frame asked for at every second one, so key and
    // other frames both occur.
    audio.frameSizes = {40, 8, 8, 16};
    audio.keyFrameEvery = 2;
    MovieSpec kb2;
    kb2.signature = "KB2";
    kb2.revision = 'j';
    MovieSpec slow;
    // The rate is 1 divided by 100000 frames a second, so one frame lasts more than a day; a frame
    // time held in a narrow type would overflow.
    slow.rateDividend = 1;
    slow.rateDivider = 100000;
    MovieSpec open;
    open.closingEntry = false;
    return {{"bik_i", WriteMovie(plain)},
            {"audio_track", WriteMovie(audio)},
            {"kb2_j", WriteMovie(kb2)},
            {"very_slow_rate", WriteMovie(slow)},
            {"no_closing_entry", WriteMovie(open)}};
}

// กก whose second letter's table entry leads back to the first letter and marks a word:
// a trie with a loop (its packed trie starts behind the 280-byte header).
Bytes LeadingBack() {
    // The loop is patched into a finished lexicon, as a list of words can't describe one. The two
    // offsets fit the packing of this single two-letter word; with another word or packing they'd
    // have to be found again.
    Bytes lex = BuildThaiLexicon({"\xA1\xA1"});
    lex[280 + 5] = 0x80;
    lex[280 + 7] = 0x04;
    return lex;
}

Seeds ThaiLex() {
    // ไป มา กิน ข้าว in code page 874.
    const std::vector<std::string> words = {"\xE4\xBB", "\xC1\xD2", "\xA1\xD4\xB9", "\xA2\xE9\xD2\xC7"};
    // The same four words are built three ways: plainly, with the first option switched on for
    // runs, and with the second one for a wrong check value.
    return {{"trie", BuildThaiLexicon(words)},
            {"runs", BuildThaiLexicon(words, {true, false})},
            {"bad_check_value", BuildThaiLexicon(words, {false, true})},
            {"entry_leading_back", LeadingBack()}};
}

Seeds ZipSkin() {
    Seeds s;
    // An array and not a pointer to a literal, because mkstemp writes the final name over the X
    // letters in place.
    char tmpl[] = "/tmp/tolclient-seed-zip-XXXXXX";
    const int fd = mkstemp(tmpl);
    // Without a temporary file the target gets an empty list of seeds, not an error.
    if (fd < 0) return s;
    // Only the unique name is needed from here on; WriteZip is given the path, not the descriptor.
    close(fd);
    // Every seed is written to the same path and read back at once, so the next call may overwrite
    // it. An archive that WriteZip couldn't write is left out.
    const auto add = [&](const std::string& name, const std::vector<ZipEntry>& entries) {
        if (WriteZip(tmpl, entries)) s.push_back({name, ReadFileBytes(tmpl)});
    };
    add("folder_and_files", {{"skin/", "", false, false},
                             {"skin/basic.bmp", std::string(64, 'b'), false, false},
                             {"skin/readme.txt", "a skin", false, true}});
    add("utf8_names", {{"\xEC\x9C\xA0\xEC\xA0\x80.bmp"_utf8, "x", true, true}});
    // Each name that points outside the skin is the subject of its seed; here a harmless entry
    // follows it, so one can see whether reading goes on after the odd one.
    add("climbing_name", {{"../outside.txt", "out", false, true}, {"ok.txt", "in", false, true}});
    add("absolute_name", {{"/abs.txt", "abs", false, true}});
    // mkstemp created the file, so it is removed here, once the last archive is in memory.
    std::remove(tmpl);
    return s;
}

// ---- maps and models ------------------------------------------------------------------

Seeds Gat() {
    // Six cells whose four heights differ and whose flags run 0, 1, 2, 0, 1, 2, so that swapped
    // corners or rows show. Cell 4 has heights 4, 4.5, -4 and 2 and flag 1.
    GatFile grid;
    grid.width = 3;
    grid.height = 2;
    for (int i = 0; i < 6; ++i) grid.cells.push_back({float(i), float(i) + 0.5f, -float(i), 2.0f, i % 3});
    GatFile lying = grid;
    // The header now asks for 100000 x 2 cells while six are written.
    lying.width = 100000;
    // Keeps the default size 0 x 0: a header with no cells behind it.
    GatFile empty;
    return {{"three_by_two", WriteGat(grid)}, {"size_past_the_cells", WriteGat(lying)}, {"no_cells", WriteGat(empty)}};
}

// [start x, start y, goal x, goal y: 16-bit each][sub x, sub y][step time][grid].
Seeds PathFind() {
    const auto search = [](int sx, int sy, int gx, int gy, const GatFile& grid) {
        Bytes b;
        for (int v : {sx, sy, gx, gy}) {
            // Low byte first, two bytes each, so negative coordinates survive as 16-bit values: -5
            // is written FB FF.
            b.push_back(static_cast<uint8_t>(v));
            b.push_back(static_cast<uint8_t>(v >> 8));
        }
        // Sub-cell position 8, 8 and a step time of 149 complete a head of 11 bytes; the ground
        // file starts right behind.
        b.insert(b.end(), {8, 8, 149});
        const Bytes file = WriteGat(grid);
        b.insert(b.end(), file.begin(), file.end());
        return b;
    };
    // The open ground is the base of the other two: 24 x 24 cells, all with flag 0.
    GatFile open;
    open.width = open.height = 24;
    open.cells.assign(24 * 24, {0, 0, 0, 0, 0});
    GatFile walled = open;
    // A wall across the middle with one gap, so the path bends.
    for (int x = 0; x < 23; ++x) walled.cells[static_cast<size_t>(12 * 24 + x)].flag = 1;
    // The loop runs to x 23 and so closes the gap at cell 12 * 24 + 23 = 311 that the other wall
    // leaves, which cuts the ground into two halves without a way between them.
    GatFile closed = open;
    for (int x = 0; x < 24; ++x) closed.cells[static_cast<size_t>(12 * 24 + x)].flag = 1;
    // Beside paths that exist there are a closed wall, the long way through the gap from corner to
    // corner, a goal equal to the start, and coordinates below 0 and far past 23, which have to be
    // refused before they are used as an index.
    return {{"straight", search(2, 2, 20, 2, open)},
            {"diagonal", search(1, 1, 22, 22, open)},
            {"round_a_wall", search(5, 5, 5, 20, walled)},
            {"no_way", search(5, 5, 5, 20, closed)},
            {"too_far_for_the_nodes", search(0, 0, 23, 23, walled)},
            {"start_is_goal", search(3, 3, 3, 3, open)},
            {"off_the_grid", search(-5, 40, 30000, -30000, open)}};
}

Seeds Gnd() {
    // The login ground with just its minor version changed, so the same content is laid out for
    // 1.7.
    GndFile v17 = LoginGround();
    v17.minor = 7;
    GndFile lying = LoginGround();
    // Declares 1048576 surfaces; the surfaces written stay those of the login ground.
    lying.declaredSurfaces = 1 << 20;
    return {{"login_ground", WriteGnd(LoginGround())},
            {"version_1_7", WriteGnd(v17)},
            {"surfaces_past_the_end", WriteGnd(lying)}};
}

Seeds Rsw() {
    // The older version is written without a quad tree, so the tree is emptied along with the
    // change of version.
    RswFile v13 = LoginWorld();
    v13.minor = 3;
    v13.major = 1;
    v13.quadTree.clear();
    RswFile objects = LoginWorld();
    WorldModelInfo model;
    model.name = "tree";
    model.modelName = "tree.rsm";
    model.scale = {1, 1, 1};
    model.animSpeed = 250.0f;  // out of range: read as 1
    WorldSoundInfo sound;
    sound.name = "wind";
    sound.waveName = "wind.wav";
    WorldEffectInfo effect;
    effect.name = "fire";
    // One object of each of the four kinds, so that a reader has to step over records of different
    // layouts one after the other.
    objects.objects = {ModelObject(model), SoundObject(sound), EffectObject(effect), LightObject()};
    objects.quadTree.clear();
    objects.minor = 9;
    RswFile lying = objects;
    // Declares 16777216 objects where four follow.
    lying.declaredObjects = 1 << 24;
    return {{"login_world", WriteRsw(LoginWorld())},
            {"version_1_3", WriteRsw(v13)},
            {"every_object_type", WriteRsw(objects)},
            {"objects_past_the_end", WriteRsw(lying)}};
}

// The world, ground and attribute files of a map, each part but the last after its
// length (the split of fuzz/world_load).
Bytes MapParts(const RswFile& rsw, const GndFile& gnd, const GatFile& gat) {
    Bytes out;
    for (const Bytes& part : {WriteRsw(rsw), WriteGnd(gnd)}) {
        // The length is written low byte first: a part of 300 bytes gets 2C 01 00 00 in front.
        const uint32_t n = static_cast<uint32_t>(part.size());
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
        out.insert(out.end(), part.begin(), part.end());
    }
    // The last part carries no length because it takes whatever is left.
    const Bytes last = WriteGat(gat);
    out.insert(out.end(), last.begin(), last.end());
    return out;
}

// All four seeds share one world, which names its ground and attribute files; the variants change
// one part each, so a failure points to that part.
Seeds WorldLoad() {
    RswFile world = LoginWorld();
    world.gndFile = "m.gnd";
    world.attrFile = "m.gat";
    GatFile grid;
    // The grid covers 128 x 128 cells, 16384 in all, with height 0 and flag 0.
    grid.width = grid.height = 128;
    grid.cells.assign(128 * 128, {0, 0, 0, 0, 0});
    RswFile boxes = world;
    WorldModelInfo model;
    model.name = "box";
    model.modelName = "box.rsm";
    model.nodeName = "box";
    model.scale = {2, 2, 2};
    model.animSpeed = 1.0f;
    // Shares everything with the first model except the file name, so one map holds two models
    // that differ in nothing but the file they ask for.
    WorldModelInfo missing = model;
    missing.modelName = "nope.rsm";
    boxes.objects = {ModelObject(model), ModelObject(missing)};
    boxes.quadTree.clear();
    RswFile noGround = world;
    noGround.gndFile.clear();
    GatFile small = grid;
    // Size and cells shrink together, so the file is consistent in itself and what's unusual is
    // just that the map is so small.
    small.width = small.height = 8;
    small.cells.resize(64);
    return {{"login_map", MapParts(world, LoginGround(), grid)},
            {"with_models", MapParts(boxes, LoginGround(), grid)},
            {"no_ground_name", MapParts(noGround, LoginGround(), grid)},
            {"start_off_the_grid", MapParts(world, LoginGround(), small)}};
}

Seeds QuadTree() {
    const std::vector<float> tree = MakeQuadTree(-100, 99, -5, 5, -100, 99);
    ByteWriter w;
    for (float f : tree) w.f32(f);
    const Bytes& out = w.data();
    // The cut is made in bytes, not in floats. With an odd number of floats it falls in the middle
    // of one, so the last value is incomplete as well.
    Bytes half(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(out.size() / 2));
    return {{"whole_tree", out}, {"cut_in_half", half}};
}

// Alternates two groups over the sides of a cube: sides 0, 2 and 4 get 0, sides 1, 3 and 5 get 1.
// A node using it can have two textures.
int SideGroup(int side) { return side % 2; }

Seeds Rsm() {
    Seeds s;
    // The same model for six minor versions. It is filled in completely each time, and what the
    // version has no place for is left to WriteRsm.
    for (uint8_t minor : {0, 1, 2, 3, 4, 5}) {
        RsmFile rsm;
        rsm.minor = minor;
        rsm.textures = {"stone.bmp", "wood.bmp"};
        rsm.mainNode = "box";
        RsmNode box = CubeNode("box", SideGroup);
        // These are indexes into the file's texture list, so the box uses both stone and wood.
        box.textures = {0, 1};
        box.posKeys = {{0, 0, 0, 0}, {10, 1, 2, 3}};
        // The values are x, y, z, w, as the first key, no rotation, shows. The second has sine and
        // cosine of 45 degrees, a quarter turn about the y axis reached at key 10.
        box.rotKeys = {{0, {0, 0, 0, 1}}, {10, {0, 0.7071f, 0, 0.7071f}}};
        RsmNode lid = CubeNode("lid", SideGroup);
        // The lid names its parent by text, so a reader has to find the box by name to build the
        // tree.
        lid.parent = "box";
        rsm.nodes = {box, lid};
        rsm.mainPosKeys = {{0, 1, 1, 1}};
        rsm.volumeBoxes = {C3dVolumeBox{{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 1}};
        rsm.animLen = 10;
        s.push_back({"version_1_" + std::to_string(minor), WriteRsm(rsm)});
    }
    RsmFile lying;
    lying.mainNode = "n";
    RsmNode n = CubeNode("n", SideGroup);
    // Declares 1048576 faces for a single cube.
    n.declaredFaces = 1 << 20;
    lying.nodes = {n};
    s.push_back({"faces_past_the_end", WriteRsm(lying)});
    RsmFile loop;
    loop.mainNode = "a";
    RsmNode a = CubeNode("a", SideGroup), b = CubeNode("b", SideGroup);
    // Each node names the other as its parent, and the main node is one of the two. Following
    // parents up or children down never comes to an end unless the walk remembers where it has
    // been.
    a.parent = "b";
    b.parent = "a";
    loop.nodes = {a, b};
    s.push_back({"parents_in_a_loop", WriteRsm(loop)});
    return s;
}

// shared chooses between one list of texture vertices for the whole animation and one for each
// frame. The frame count, the vertex frames and the texture lists have to agree, or even the plain
// seeds would be damaged ones.
RsxFile SmallRsx(uint8_t minor, int32_t shared) {
    RsxFile rsx;
    rsx.minor = minor;
    rsx.frames = 2;
    rsx.textures = {"skin.bmp"};
    rsx.mainNode = "body";
    RsxNode node;
    node.name = "body";
    node.textures = {0};
    // Two frames of one triangle; the second is the first moved by 1 along the third axis.
    node.frames = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}};
    node.shared = shared;
    const std::vector<C3dTexVertex> tv = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}};
    // With shared set there is one list; without it the same list is stored twice, once for each
    // of the two frames.
    node.tvertices =
        shared ? std::vector<std::vector<C3dTexVertex>>{tv} : std::vector<std::vector<C3dTexVertex>>{tv, tv};
    node.faces = {MakeFace({0, 1, 2}, {0, 1, 2}, 0, 0)};
    rsx.nodes = {node};
    return rsx;
}

Seeds Rsx() {
    Seeds s;
    // Minor versions 1 to 4 without shared vertices; the shared form follows for version 4.
    for (uint8_t minor : {1, 2, 3, 4})
        s.push_back({"version_1_" + std::to_string(minor), WriteRsx(SmallRsx(minor, 0))});
    s.push_back({"shared_texture_vertices", WriteRsx(SmallRsx(4, 1))});
    RsxFile guard = SmallRsx(4, 0);
    // Clears the guard value that closes the node, so a reader that checks it has to refuse data
    // whose records are otherwise whole.
    guard.nodes[0].closeGuard = 0;
    s.push_back({"broken_guard", WriteRsx(guard)});
    RsxFile lying = SmallRsx(4, 0);
    // Declares 1048576 vertices where the node has three in a frame.
    lying.nodes[0].declaredVertices = 1 << 20;
    s.push_back({"vertices_past_the_end", WriteRsx(lying)});
    return s;
}

Seeds GrannyFile() {
    // The variants begin with a fresh copy of the two-bone model, so they don't affect one
    // another.
    ModelFile animated = TwoBoneModel();
    animated.animations.push_back(BendAnimation(1.5f));
    ModelFile plain = TwoBoneModel();
    ModelFile lying = TwoBoneModel();
    lying.meshes[0].declaredVertices = 1 << 20;
    ModelFile wrongVersion = TwoBoneModel();
    // Nothing but the version is changed; the sections behind it stay readable.
    wrongVersion.version = 0;
    // A model whose rigid mesh holds no vertex and no index.
    ModelFile empty = TwoBoneModel();
    // The mesh is picked by name. If TwoBoneModel gave that mesh another name, the loop would
    // match nothing and this seed would quietly become a copy of the plain one.
    for (ModelMesh& mesh : empty.meshes)
        if (mesh.name == "hair_pivot") {
            // Vertices, indices and groups are cleared together, so that no group or index points
            // to a vertex that is gone.
            mesh.rigid.clear();
            mesh.indices.clear();
            mesh.groups.clear();
        }
    return {{"two_bones_animated", WriteModelFile(animated)},
            {"two_bones", WriteModelFile(plain)},
            {"vertices_past_the_end", WriteModelFile(lying)},
            {"wrong_version", WriteModelFile(wrongVersion)},
            {"empty_mesh", WriteModelFile(empty)}};
}

Seeds AnimCache() {
    ModelFile withAnimation = TwoBoneModel();
    withAnimation.animations.push_back(BendAnimation(0.75f));
    // A copy of the file that already has one animation, so it ends up with two, made with 0.75
    // and 2.0.
    ModelFile two = withAnimation;
    two.animations.push_back(BendAnimation(2.0f));
    // Starts from an empty file and not from the model, so the animation stands there without
    // bones to move.
    ModelFile onlyAnimation;
    onlyAnimation.animations.push_back(BendAnimation(1.0f));
    return {{"model_and_animation", WriteModelFile(withAnimation)},
            {"two_animations", WriteModelFile(two)},
            {"animation_without_model", WriteModelFile(onlyAnimation)},
            {"model_without_animation", WriteModelFile(TwoBoneModel())}};
}

// Three tracks one after the other, each behind its own count: two keys of a time and three
// floats, two of a time and four floats, one of a time and seven floats. That is 36 + 44 + 36 =
// 116 bytes.
Seeds KeyTrack() {
    ByteWriter w;
    w.i32(2);
    for (int k = 0; k < 2; ++k) {
        w.i32(k * 10);
        w.f32(1.0f * k);
        w.f32(2.0f);
        w.f32(-3.0f);
    }
    w.i32(2);
    for (int k = 0; k < 2; ++k) {
        w.i32(k * 10);
        w.f32(0);
        w.f32(0);
        // The first key is 0, 0, 0, 1, no rotation; the second a quarter turn about the third
        // axis, at time 10.
        w.f32(k ? 0.7071f : 0.0f);
        w.f32(k ? 0.7071f : 1.0f);
    }
    w.i32(1);
    w.i32(0);
    for (int i = 0; i < 7; ++i) w.f32(i < 3 ? 2.0f : 0.5f);
    ByteWriter lying;
    // The greatest 32-bit count with four bytes behind it. Multiplied by the size of a key it no
    // longer fits 32 bits, so a length check has to divide or use a wider type.
    lying.i32(0x7FFFFFFF);
    lying.i32(0);
    return {{"three_tracks", w.data()}, {"count_past_the_end", lying.data()}};
}

Seeds Imf() {
    ImfFile imf;
    ImfLayer layer;
    // The first action has two motions and the second one, so the layers aren't rectangular. With
    // two such layers the file is 12 + 2 x 48 = 108 bytes.
    layer.actions = {{{1, 2, 3}, {0, -1, 5}}, {{2, 0, 0}}};
    imf.layers = {layer, layer};
    ImfFile lying = imf;
    // Declares 1048576 actions in the first layer; the second layer keeps its true count.
    lying.layers[0].declaredActions = 1 << 20;
    ImfFile old = imf;
    // Below the default of 1.02, with the rest of the file unchanged.
    old.version = 0.5f;
    return {{"two_layers", WriteImf(imf)}, {"actions_past_the_end", WriteImf(lying)}, {"old_version", WriteImf(old)}};
}

Seeds Str() {
    StrFile str;
    StrFileLayer layer;
    layer.textures = {"fire1.bmp", "fire2.bmp"};
    StrKeyFrame base;
    // The fourth colour component at 255 is full alpha, without which the layer would be drawn
    // fully transparent.
    base.color[3] = 255;
    // The second key copies the first and differs in its frame, 10, and its type, 1, so both key
    // types occur within a layer.
    StrKeyFrame delta = base;
    delta.frame = 10;
    delta.type = 1;
    layer.keys = {base, delta};
    str.layers = {layer, layer};
    StrFile lying = str;
    // Declares 16777216 keys of 124 bytes each, about 2 GB, where two follow.
    lying.layers[0].declaredKeys = 1 << 24;
    StrFile many = str;
    // Declares 1000 layers where two follow.
    many.declaredLayers = 1000;
    StrFile signature = str;
    // The signature becomes STRX, which a reader should turn down before it looks at any count.
    signature.signature[3] = 'X';
    return {{"two_layers", WriteStr(str)},
            {"keys_past_the_end", WriteStr(lying)},
            {"layers_past_the_limit", WriteStr(many)},
            {"wrong_signature", WriteStr(signature)}};
}

Seeds Rma() {
    // The second model name holds blanks and is written in quotes, so the reader has to keep it as
    // one argument. The first action line reads #action 0 1 0 1 2 3.
    const std::string rma = WriteRma(
        {RmaModel("body.rsx"), RmaModel("arm with blank.rsx"), RmaAction(0, 1, 0, 1, {2, 3}), RmaAction(3, 0, 1, 0)});
    // Numbers that don't belong to any model in the file, and an empty name written as a pair of
    // quotes.
    const std::string bad = WriteRma({RmaAction(999999, 5, 7, 9), RmaModel("")});
    return {{"two_models_two_actions", Text(rma)}, {"indexes_out_of_range", Text(bad)}};
}

// ---- text formats ------------------------------------------------------------------

Seeds Xml() {
    // Beside the demo's own file there are tags never closed, closing tags with nothing open, and
    // markup cut off in the middle. The last text is given its length because of the zero byte
    // inside; 19 also takes in the zero that ends the literal.
    return {{"demo_clientinfo", Text(DemoClientInfoXml())},
            {"comments_and_entities", Text("<?xml version=\"1.0\"?><!-- c --><a x='1'>&amp;&lt;<b/>t</a>")},
            {"unclosed", Text("<clientinfo><connection><address>")},
            {"end_tags_closing_nothing", Text("<a></a></a></a></XMLDocument><b/ ></b>")},
            {"cut_markup", Text("<a b<</<!<?<>&amp")},
            {"zero_byte", Text(std::string_view("<a>x\0y</a><<<<>>>>", 19))}};
}

Seeds TableReader() {
    // The first byte is the reading mode: fields ended by a hash sign, whole lines, and a third
    // mode. The texts mix both kinds of line end, hold a comment and an empty line, and stop
    // without a final line break.
    return {{"fields", Prefixed({0}, Text("one#two#\r\nthree#\r\n// comment\r\nfour#"))},
            {"lines", Prefixed({1}, Text("first line\r\nsecond\n\nlast"))},
            {"mode_2", Prefixed({2}, Text("a b\tc#d\r\n"))}};
}

Seeds MsgTable() {
    // Texts are numbered from 0 by their position, so a case for a certain text needs that many
    // lines in front of it.
    std::string text;
    for (int i = 0; i < 40; ++i) text += "message " + std::to_string(i) + " %d#\r\n";
    // Text 1041 takes a char*: a wide conversion there must fall back to the built-in.
    std::string wide;
    // Fills texts 0 to 1040, so the %S line becomes text 1041 and the %lc line text 1042.
    for (int i = 0; i < 1041; ++i) wide += "t#\r\n";
    wide += "%S logged in#\r\n%lc#\r\n";
    // Length modifiers where the built-in texts take an int (713) and a char* (1041):
    // each would make printf read a 64-bit value or a pointer; all fall back.
    std::string sized;
    // Fills 0 to 712, which makes the next line text 713. The loop after it goes on from 714 to
    // 1040, so the last line is 1041 again.
    for (int i = 0; i < 713; ++i) sized += "t#\r\n";
    sized += "%jd times#\r\n";
    for (int i = 714; i < 1041; ++i) sized += "t#\r\n";
    sized += "%zs logged in#\r\n";
    std::string pointerSized = sized;
    // Swaps one conversion for another of the same length. find has to succeed: with npos as the
    // position, replace throws std::out_of_range.
    pointerSized.replace(pointerSized.find("%jd"), 3, "%td");
    pointerSized.replace(pointerSized.find("%zs"), 3, "%tc");
    std::string sizeT = sized;
    // Changes the number's conversion alone; the %zs in text 1041 stays as it was.
    sizeT.replace(sizeT.find("%jd"), 3, "%zd");
    return {{"forty_texts", Text(text)},
            {"charset_tag", Text("^000000text#\r\n%s has %d#\r\n")},
            {"wide_text_for_a_text", Text(wide)},
            {"intmax_and_sized_text", Text(sized)},
            {"ptrdiff_number_and_char", Text(pointerSized)},
            {"size_t_number", Text(sizeT)}};
}

Seeds ChatBanLog() {
    // The name fields are fixed arrays, so what strcpy puts in has to fit along with its closing
    // zero.
    ChatBanRecord a;
    a.actorId = 7;
    a.aid = 1007;
    a.minutes = 30;
    a.date = 2026 << 16 | 12 << 8 | 27;
    // Hour, minute and second in a byte each, shifted before they are joined: 4:30:05 is 0x041E05.
    // The date is packed the same way with the year on top.
    a.time = 4 << 16 | 30 << 8 | 5;
    std::strcpy(a.name, "Speaker");
    std::strcpy(a.server, "Server");
    ChatBanRecord b = a;
    std::strcpy(b.name, "\xB1\xE8\xC3\xB6\xBC\xF6");  // a Korean name
    // The file starts with a 32-bit count, low byte first. Appending a record doesn't obviously
    // touch it, so it is set here to the two records that follow.
    Bytes two = {2, 0, 0, 0};
    AppendChatBanRecord(two, a);
    AppendChatBanRecord(two, b);
    // Takes 7 bytes off the last record while the count still says two.
    Bytes cut(two.begin(), two.end() - 7);
    return {{"two_records", two}, {"cut_short", cut}, {"count_only", Bytes{0, 0, 0, 0}}};
}

// Booking messages: an op byte, then its fields (a search result's count and
// more-results byte before its records).
Seeds PartyBooking() {
    const auto record = [](int32_t key, uint16_t location, int16_t level, std::string name) {
        return WritePartyBookingRecord(BookingRecord(key, location, level, {1, 7, -1, -1, 4, -1}, std::move(name)));
    };
    // The keys 10 and 11 tell the two records apart, and the later messages name them. The second
    // record carries a name of 23 letters, the first one of three.
    const Bytes a = record(10, 0x0100, 40, "Ann"), b = record(11, 0x0200, 140, std::string(23, 'W'));
    // Op 0, then a count of 2 and the more-results byte. The count has to match the two records
    // appended next, or the reader would take the following bytes for a record.
    Bytes search = {0, 2, 1};
    search.insert(search.end(), a.begin(), a.end());
    search.insert(search.end(), b.begin(), b.end());
    // Another op with one record, followed by several short messages in one run. The 10 and 11
    // among their bytes are the keys of the records above, low byte first.
    Bytes held = {6, 1, 1};
    held.insert(held.end(), b.begin(), b.end());
    held.insert(held.end(), {4, 2, 10, 0, 0, 0, 3, 11, 0, 0, 0, 5, 0, 6, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0});
    return {{"paged_search", search}, {"new_then_paging", held}};
}

Seeds ChatLayout() {
    SubChatWndEntry tab;
    tab.name = "General";
    tab.options[1] = 1;
    SubChatWndEntry window = tab;
    // A quote and a double closing bracket can end a string in a script, so the writer has to
    // escape them for the name to come back unchanged.
    window.name = "Whis\"pers]]";
    window.values = {10, 20, 300, 120};
    // The copy of the tab's options goes into the window as well, and the window adds its four
    // position values.
    const std::string two = FormatChatLayout(true, {{0, tab}}, {{0, window}});
    return {{"tab_and_window", Text(two)}, {"empty", Text(FormatChatLayout(false, {}, {}))}};
}

Seeds CodePage() {
    // The first byte is an index into the target's list of code pages, here 0, 1, 4 and 14. The
    // last text ends in C0, which opens a two-byte letter in code page 949 but has no second byte;
    // reading on would leave the text.
    return {{"cp949", Prefixed({0}, Text("\xC0\xAF\xC0\xFA abc"))},
            {"cp932", Prefixed({1}, Text("\x82\xA0\x82\xA2 x"))},
            {"cp874", Prefixed({4}, Text("\xE4\xBB\xC1\xD2"))},
            {"utf8", Prefixed({14}, Text("\xEC\x9C\xA0 \xC3\xA9"_utf8))},
            {"lead_byte_at_end", Prefixed({0}, Text("ab\xC0"))}};
}

Seeds WindowText() {
    // The first byte carries the target's settings. In the last text the literal is split after
    // \x01, because a hex escape takes every hex digit that follows and would swallow the two
    // zeros.
    return {{"colours_and_link", Prefixed({0x45}, Text("^ff0000red^000000 text ^nItemID^1201 after"))},
            {"korean_wrapped", Prefixed({0x81}, Text("\xC0\xAF\xC0\xFA \xC0\xCE\xC5\xCD long words to wrap"))},
            {"tagged", Prefixed({0xC2}, Text("\x01"
                                             "00text"))}};
}

Seeds EditText() {
    // The bytes are a script of edit operations, some of which take operands. C0 AF is a whole
    // two-byte Korean letter, so the caret and deletion have to treat it as one. The long text
    // needs the sv suffix to keep the zeros between its parts.
    return {{"typing_and_keys", Prefixed({0x10}, Bytes{0, 'a', 0, 'b', 1, 2, 1, 3, 4, 5, 7, 3, 'x', 'y', 'z', 6, 1})},
            {"korean_insert", Prefixed({0x81}, Bytes{7, 2, 0xC0, 0xAF, 0, 0xB0, 1, 0, 4})},
            {"long_text", Prefixed({0x04}, Text("a name\0second\0third\0fourth"sv))}};
}

Seeds Smaps() {
    // Each address line opens a mapping and the size lines below belong to it. There are mappings
    // with a name in brackets, a library path and no name at all; the last seed has sizes before
    // any mapping, so they have nothing to be counted for.
    return {{"heap_anonymous_and_a_library",
             Text("55d000000000-55d000800000 rw-p 00000000 00:00 0   [heap]\nPrivate_Clean: 4 kB\n"
                  "Private_Dirty: 96 kB\n7f1000000000-7f1000800000 rw-p 00000000 00:00 0 \nPrivate_Dirty: 30 kB\n"
                  "7f0000000000-7f0000400000 r-xp 00000000 fe:01 12 /usr/lib/libx.so\nPrivate_Clean: 500 kB\n"sv)},
            {"named_and_kernel_mappings",
             Text("7f4000000000-7f4000100000 rw-p 00000000 00:00 0  [anon:scratch]\nPrivate_Dirty: 12 kB\n"
                  "7ffd10000000-7ffd10002000 r-xp 00000000 00:00 0  [vdso]\nPrivate_Clean: 8 kB\nVmFlags: rd ex\n"sv)},
            {"fields_without_a_mapping", Text("Private_Dirty: 5 kB\nRss: 4 kB\n"sv)}};
}

Seeds ThreadStat() {
    // A thread's name may hold blanks and parentheses, so fields can be counted only after the
    // last closing one. User and system time are the 14th and 15th field: 731 and 42 in the first
    // line, 5 and 6 in the second. The last line ends long before them.
    return {{"named_thread", Text("4242 (llvmpipe-3) S 4200 4200 17 0 -1 4194368 12 0 0 0 731 42 0 0 20 0 16 0\n"sv)},
            {"name_with_spaces_and_parentheses", Text("7 (a (b) c) R 1 1 1 0 -1 0 0 0 0 0 5 6 0 0\n"sv)},
            {"cut_short", Text("9 (x) S 1 2 3"sv)}};
}

Seeds TipFile() {
    // A line with a hash sign closes a tip. The other two seeds have the sign in the middle of a
    // line, with text left over behind it, and no sign at all.
    return {{"two_tips", Text("first a\nfirst b\n#\nsecond\r\n#\n"sv)},
            {"tail_after_mark", Text("one#two"sv)},
            {"no_mark", Text("a line\n"sv)}};
}

Seeds NoticeText() {
    // A line with a caret divides the pages. The second seed has eleven of them, one after each
    // letter, to run past a small fixed number of pages; the third has neither a mark nor a line
    // end.
    return {{"two_pages", Text("line 0\r\nline 1\r\n^\r\nline 3\r\n"sv)},
            {"many_marks", Text("a\n^\nb\n^\nc\n^\nd\n^\ne\n^\nf\n^\ng\n^\nh\n^\ni\n^\nj\n^\nk\n^\n"sv)},
            {"no_line_end", Text("just text"sv)}};
}

Seeds BookFile() {
    // A byte, a percent sign and six hex digits open the coloured book. The escape \x60 ends at
    // the percent sign, as that isn't a hex digit. The last seed stops after one digit of the
    // colour.
    return {{"coloured", Text("\x60%FF8000\r\nOnce upon a time\r\n\r\n^FF0000red^000000 words\r\n"sv)},
            {"plain_long", Text(" a line that is much longer than the page is wide, so it wraps\r\nend"sv)},
            {"short_colour", Text("\x01%F"sv)}};
}

// The window_settings target's input: flags, the snap byte, a hive after its length,
// then a book file.
Seeds WindowSettings() {
    using os::hive::Fold;
    // Builds a small registry text with the window slot and a bookmark. Keys and values are looked
    // up by their folded name, while the value itself keeps the spelling it is written with.
    const auto hive = [](uint32_t slot, uint32_t bookmark) {
        os::hive::KeyMap keys;
        const std::string client = kClientRegPath;
        os::hive::AddKey(keys, client);
        keys[Fold(client)].values[Fold("CURSLOT")] = {"CURSLOT", os::DwordValue(slot)};
        const std::string marks = client + "\\BookMark\\Server\\Me";
        // The key has to be added before a value is put in it, and the lookup must fold the very
        // same path.
        os::hive::AddKey(keys, marks);
        keys[Fold(marks)].values[Fold("Old Tale")] = {"Old Tale", os::DwordValue(bookmark)};
        return Text(os::hive::Format(keys));
    };
    const auto input = [](uint8_t flags, uint8_t snap, const Bytes& settings, const Bytes& book) {
        Bytes out{flags, snap};
        // The length of the settings, low byte first, tells the target where the book begins.
        // Without it the two texts couldn't be told apart.
        const uint32_t n = static_cast<uint32_t>(settings.size());
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
        out.insert(out.end(), settings.begin(), settings.end());
        out.insert(out.end(), book.begin(), book.end());
        return out;
    };
    std::string tale = "%F4ECD8\r\nA tale\r\n\r\n";
    // 45 lines after the title, enough for several pages, so that a bookmark can point past the
    // first one. Each line switches colour in the middle and back.
    for (int i = 1; i <= 45; ++i) tale += "Line " + std::to_string(i) + " of it, ^A02020coloured^000000.\r\n";
    const Bytes book = Text(tale);
    // Slot and bookmark go out of range both ways. They are stored as unsigned 32-bit values but
    // can be read as signed: 0xFFFFFFFF is then -1, 0x80000000 the lowest int and 0x7FFFFFFF the
    // highest. The last seed has a length of 0 and nothing after it.
    return {{"pages_from_the_bookmark", input(0x04, 0x39, hive(4, 2), book)},
            {"read_aloud_from_page_two", input(0x10, 0x96, hive(7, 1), book)},
            {"bookmark_past_the_last_page", input(0x04, 0x6f, hive(30, 9), book)},
            {"bookmark_far_below_one", input(0x04, 0x20, hive(0xFFFFFFFFu, 0x80000000u), book)},
            {"slot_past_the_pages", input(0x06, 0x1c, hive(0x7FFFFFFFu, 0), Text("one line"))},
            {"empty_settings_no_book", input(0x01, 0xff, {}, {})}};
}

Seeds BannedWords() {
    // The words stand one to a line, then a zero byte, then the text to search. In the second seed
    // the Korean letter B0 61 ends in the byte of a plain a, the banned word, so a search byte by
    // byte would find it inside the letter. The third has words made of blanks alone.
    return {{"word_in_text", Text("bad\nCurse\0a BAD name"sv)},
            {"double_byte", Text("a\0\xB0\x61 and a"sv)},
            {"blank_words", Text("  \n\t\0text"sv)}};
}

Seeds MessageBoxFormat() {
    const auto format = [](int32_t seconds, std::string_view text) {
        Bytes out(4);
        // Copies the number as it lies in memory, so the target has to read it in the same byte
        // order. The format text follows from byte 4.
        std::memcpy(out.data(), &seconds, 4);
        out.insert(out.end(), text.begin(), text.end());
        return out;
    };
    // Only a number is passed for formatting. %+08d prints -5 as -0000005, eight characters with
    // the sign, and %% prints one percent sign without using up the number.
    return {{"seconds", format(30, "closing in %d seconds")},
            {"width_and_sign", format(-5, "%+08d left")},
            {"percent_sign", format(1, "100%% sure %d")},
            {"no_conversion", format(7, "plain text")}};
}

Seeds OpenableUrl() {
    // Two web schemes, a file scheme, and an address with a quote and an ampersand, which a shell
    // would take as syntax if the address were put into a command line.
    return {{"http", Text("http://home.example/index.html")},
            {"https", Text("https://home.example/a?b=c")},
            {"file", Text("file:///etc/passwd")},
            {"command", Text("http://x.example/\" & calc")}};
}

Seeds OptionFile() {
    // Option name and value are split by a zero byte, so the literals need the sv suffix. The
    // values hold quotes, a backslash, control characters and closing brackets, which must not
    // break the line written for them. The last text has no zero and so no second part.
    return {{"skin_name", Text("SkinName\0Night \"Blue\" \\ skin"sv)},
            {"control_bytes", Text("Bgm_Volume\0\r\n\x01\x7F]]"sv)},
            {"text_only", Text("<Basic Skin>")}};
}

Seeds RegistryHive() {
    os::hive::KeyMap keys;
    os::hive::AddKey(keys, kClientRegPath);
    // The map is keyed by names in lower case, while the record inside keeps its own spelling.
    // These keys are typed out already folded; one left in capitals would be missed by a folded
    // lookup.
    auto& values = keys[os::hive::Fold(kClientRegPath)].values;
    // One value of each type, with a string that needs escaping and a binary value of no bytes at
    // all beside one of 16.
    values["width"] = {"WIDTH", os::DwordValue(1024)};
    values["devicename"] = {"DEVICENAME", {os::RegType::String, Text("OpenGL \"x\" \\")}};
    values["guiddevice"] = {"GUIDDEVICE", {os::RegType::Binary, Bytes(16, 0xAB)}};
    values["empty"] = {"empty", {os::RegType::Binary, {}}};
    // The second text is broken line by line: a number with a hex prefix, a string whose escape
    // has a single digit, and a g where a hex digit belongs.
    return {{"client_key", Text(os::hive::Format(keys))},
            {"damaged_lines",
             Text("tolclient-registry 1\nkey \"A\\B\"\ndword \"x\" 0x1\nstring \"s\" \"\\x4\"\nbinary \"b\" 0g\n")}};
}

// ---- readers that have their own targets since they were added -----------------------

Seeds LuaSource() {
    // The raw strings use lua as delimiter, so quotes and parentheses in the scripts need no
    // escaping. The client calls answer with a number given as text, a negative size and 0/0,
    // which is no number. The last seed begins with the byte 27 and Lua, the signature of a
    // compiled chunk, which isn't source text.
    return {{"option_scripts", Text(OptionInfoScriptText() + OptionInfoFunctionsScriptText())},
            {"hot_keys", Text(HotKeyScriptText())},
            {"client_calls", Text(R"lua(
function GetWindowInfo(id) return 100 + id, 80, -5, "7" end
function GetBeHaviorOfWindow(id) return "close" end
function GetBehaviorOfHotKey(key, mod) return { key } end
function l_GetOptionValue(name) return 0/0 end
SetSubChatWndList(1, "On", 1, 2, 3, 4)
SetSubChatWndOption(1, 3, 1)
c_AddSkillList(0, 1, "Bash", 2, 3, 10)
c_AddNeedSkillList(1, 2, 3)
c_SetCmdOnOffList("/bgm", 1)
local v = c_GetCmdOnOffValue("/bgm")
local m = c_GetMsgString(13)
local e = c_GetEFSTMsg(12)
TraceValue(DrawTitleBar(1, 2, "a", "b", "c"))
)lua")},
            {"errors", Text("local t = setmetatable({}, {__index = function() error('x') end}) return t.x")},
            {"strict_globals", Text("setmetatable(_G, {__index = function(t, k) error('no global ' .. k) end})")},
            {"bad_argument_after_a_long_name", Text("c_AddSkillList(0, 1, string.rep('n', 100), 'x', 1, 1)")},
            {"compiled_signature", Text("\033Lua")}};
}

// The AI host's scripts: the flags byte (bit 0 the mercenary's host, bits 2-3 the
// owner command, bit 4 tracing), then the body of AI, whose id is "...".
Seeds MercenaryAi() {
    // Puts the flags byte in front of the script body. Bit 0 takes the mercenary's host, so 0 and
    // 1 run the same body on either host; 0x08 and 0x0C are owner commands 2 and 3, and 0x10 turns
    // tracing on.
    const auto with = [](uint8_t flags, std::string_view body) {
        Bytes b{flags};
        b.insert(b.end(), body.begin(), body.end());
        return b;
    };
    // A view of a literal, which lives as long as the program, so nothing has to be copied before
    // with puts it into a seed. The script calls many functions of the host in one run: reading
    // values, finding actors, attacking, moving, skills and messages.
    const std::string_view follow = R"lua(local id = ...
local ox, oy = GetV(1, GetV(0, id))
local x, y = GetV(1, id)
for i, a in ipairs(GetActors()) do
  if IsMonster(a) == 1 then Attack(id, a) SkillObject(id, 1, 8009, a) end
end
local m = GetMsg(id) local r = GetResMsg(id)
if m[1] == 1 then Move(id, m[2], m[3]) end
Move(id, ox + 1, oy - 1) MoveToOwner(id)
SkillGround(id, 1, 8013, x, y)
TraceAI("tick " .. GetTick()) Trace("hp " .. GetV(8, id))
for k = 0, 12 do GetV(k, id, 8001) end
)lua";
    // 1e30 and 0/0 fit no int, and converting such a double to int is undefined in C++, so the
    // host has to check before it converts. The seeds after that cover a text where a number
    // belongs, a body that doesn't compile and an error raised by the script itself.
    return {{"homunculus_follows", with(0, follow)},
            {"mercenary_follows", with(1, follow)},
            {"tracing", with(0x10, "local id = ... TraceAI('one') TraceAI('two') Trace('x')")},
            {"feeding", with(0x08, "local id = ... Move(id, 31, 31)")},
            {"held_by_a_command", with(0x0C, "local id = ... Attack(id, 500)")},
            {"numbers_no_int_holds",
             with(0,
                  "local id = ... Move(id, 1e30, -1e30) Move(1e300, 0/0, 0/0) SkillGround(id, 0/0, 1e30, -1e30, 1e30) "
                  "SkillObject(-1e30, 1e30, 0/0, 1e30) Attack(1e30, -1e30) GetV(1e30, -1e30) GetV(0/0, id) "
                  "IsMonster(1e30) MoveToOwner(-1e30) GetMsg(0/0) GetResMsg(1e30)")},
            {"wrong_arguments", with(1, "local id = ... Move(id, 'x') ")},
            {"does_not_compile", with(2, "local id = ...")},
            {"errors", with(0, "error('stop')")}};
}

// The session's scripts: the pick byte (the script's place in the target's list),
// then the script.
Seeds SessionScripts() {
    // The pick byte must match the script's place in the target's list. Values 0 to 8 are each
    // used once below, so a change of that list's order leaves the seeds running but paired with
    // the wrong script.
    const auto as = [](uint8_t pick, std::string_view script) {
        Bytes b{pick};
        b.insert(b.end(), script.begin(), script.end());
        return b;
    };
    // Answers vary with the id, so one script covers several cases: nil, an empty text, a number
    // for a text, a name of 300 letters and texts of 0 to 39 bytes of value 255. Others answer
    // with an error, with 0/0 or with a table whose conversion to text fails. The identity table
    // holds the highest and lowest 32-bit numbers.
    return {{"job_and_accessory_names", as(0, R"lua(
function ReqJobName(id) if id == 46 then return "Kafra" elseif id % 7 == 0 then return string.rep("n", 300) end return nil end
function ReqAccName(id) if id == 17 then return "_ribbon" elseif id == 18 then return "" end return 5 end
)lua")},
            {"skills_and_emotions", as(3, R"lua(
function GetSkillName(id) if id == 28 then return "Heal" end return string.rep("\255", id % 40) end
function IsLevelUseSkill(id) return id % 2 end
function ReqEmotionByMsgStr(text) if text == "/lv" then return 3 end return -1 end
)lua")},
            {"booking_map_tables", as(5, R"lua(
function queryRegionInfo(i) if i < 3 then return i + 1, "region" .. i end return 0, "" end
function queryMapInfo(r, i) if i < 4 then return r, i, "map" .. i, 10, 99, 1 end return 0, 0, "", 0, 0, 0 end
function GetInheritJob(job) return job - 1 end
)lua")},
            {"errors_in_answers", as(1, R"lua(
function ReqJobName(id) error("no name") end
function ReqAccName(id) return setmetatable({}, {__tostring = function() error("x") end}) end
function GetSkillName(id) return 0/0 end
)lua")},
            {"does_not_compile", as(2, "function ReqJobName(")},
            // Every other script of the list, each with what the client asks of it.
            {"skill_info_functions", as(4, R"lua(
function GetSkillName(id) if id == 28 then return "Heal" end return nil end
function GetSkillIdName(id) return "SKID_" .. id end
function IsLevelUseSkill(id) return id == 28 and 1 or 0 end
function GetLevelUseSpAmount(id, level) return level * 3 end
function InitSkillTreeView(job, inherit) return job end
)lua")},
            {"chat_window_layout", as(6, R"lua(
ChatSubWnd_1 = { 1, 2, 3, name = "sub", [99] = 0/0 }
ChatSubWnd_2 = "not a table"
)lua")},
            {"player_identities", as(7, R"lua(
pcJobTbl = { JT_NOVICE = 0, JT_SWORDMAN = 1, JT_KAFRA = 46, JT_BIG = 2147483647, JT_LOW = -2147483648 }
JobInheritTable = { [1] = 0, [7] = 1, [4001] = 0 }
)lua")},
            {"common_globals", as(8, R"lua(
CanDragWnd = 1
CommonValue = string.rep("x", 4096)
JobInheritTable = "not a table"
)lua")}};
}

// Scripts that use the bridge's loaders; the target puts the same bytes in the game
// folder as "data/fuzz_loose.lua".
Seeds LuaLoaders() {
    // The files seed loads a file that holds this very script. The global done is set before the
    // load, so the inner run skips the block; without it the script would load itself without end.
    // In Lua \027 is decimal and gives the same byte as \033 in C++, used in the last seed for a
    // compiled signature that follows a shebang line.
    return {{"loads_text", Text(R"lua(
local f = loadstring("return 1 + 1", "chunk") local g = load(function() return nil end)
local h, e = loadstring("\027Lua") local i = loadstring("syntax error here")
)lua")},
            {"files", Text(R"lua(
if not done then done = true
  local f = loadfile("data/fuzz_loose.lua") local g = loadfile("data\\missing.lua")
  pcall(dofile, "data/fuzz_loose.lua") pcall(dofile, "data/missing.lua") pcall(dofile)
end
)lua")},
            {"game_paths", Text(R"lua(
local f = io.open("DATA\\fuzz_written.txt") if f then f:read("*a") f:close() end
local g = io.open("data\\fuzz_loose.lua", "r") if g then g:read("*l") g:close() end
local h = io.open("..\\outside.txt", "w") local i = io.open("/etc/hostname") local j = io.open(3)
)lua")},
            {"shebang_line", Text("#!/bin/lua\nx = loadfile('data/fuzz_loose.lua')\n")},
            {"compiled_after_a_shebang", Text("#!x\n\033Lua")}};
}

// Typed chat lines: commands of each kind, Korean ones in code page 949, and lines
// that are not commands.
Seeds ChatInput() {
    // The Korean commands are written as octal escapes, which take three digits at most, so they
    // can't swallow the text behind them. The short lines matter as well: a slash alone, a command
    // followed by blanks only, and nothing at all.
    return {{"plain", Text("hello there")},
            {"volume", Text("/v 50")},
            {"guild_chat", Text("/gc to the guild")},
            {"deal", Text("/deal Someone")},
            {"red", Text("/red a b c")},
            {"korean_block", Text("/\302\367\264\334 name")},
            {"korean_volume", Text("/\244\275")},
            {"emotion_word", Text("/lv")},
            {"slash_only", Text("/")},
            {"spaces", Text("/gc     ")},
            {"empty", Text("")}};
}

Seeds OptionValues() {
    // Starts from a complete option file and appends to it. The lines are run in order, so an
    // appended assignment replaces the value the base text has set.
    std::string changed = BaseOptionFileText();
    changed += OptionLineInt("Bgm_Volume", 55);
    changed += OptionLineInt("Effect_Volume", 200);
    changed += OptionLineFloat("Outdoor_ViewLatitude", -90.0f);
    changed += OptionLineFloat("Indoor_ViewDistance", 1e30f);
    changed += OptionLineString("SkinName", "Night \"Blue\" \\ skin");
    changed += OptionLineInt("ChangeChatMode", 5);
    changed += OptionLineInt("LockMouse", -1);
    // Written out by hand, so the key with its slash stands in the list like any other option
    // name.
    changed += "OptionInfoList[\"/snap\"] = 1\r\n";
    // Beside ordinary values there are a 0/0 and a table where a text belongs. Three seeds are
    // about the end of the text: a comment without a line break, an assignment that breaks off,
    // and a return, after which Lua allows no further statement in the chunk.
    return {{"new_user", Text(BaseOptionFileText())},
            {"every_kind_of_value", Text(changed)},
            {"not_a_number",
             Text("OptionInfoList = {} OptionInfoList.Outdoor_ViewDistance = 0/0 OptionInfoList.SkinName = {}")},
            {"comment_without_line_break", Text(BaseOptionFileText() + "-- last")},
            {"syntax_error", Text("OptionInfoList[")},
            {"dangling_field", Text("OptionInfoList[\"Bgm_Volume\"] = 55\r\nOpionInfoList.--x\r\n")},
            {"return_at_the_end", Text(BaseOptionFileText() + "return\r\n")}};
}

Seeds ClientInfo() {
    // Covers the nested parts: flags given by empty tags, a list of loading images, two
    // connections, one of them with a connection inside it, and lists of account numbers at two
    // levels.
    const std::string xml = R"(<?xml version="1.0" encoding="euc-kr" ?>
<clientinfo>
<servicetype>korea</servicetype><servertype>quenby</servertype>
<passwordencrypt2/><readfolder/><hideaccountlist/>
<viewhomepage>http://home.example/</viewhomepage>
<loading><image>a.jpg</image><image>b.jpg</image></loading>
<connection><address>10.0.0.1</address><port>6900</port><version>20</version><langtype>5</langtype>
<aid><admin>7</admin><admin>3</admin></aid><yellow><admin>9</admin></yellow>
<subconnection><address>10.0.0.2</address><langtype>19</langtype></subconnection>
</connection>
<connection><address>10.0.0.3</address><servicetype>vietnam</servicetype></connection>
</clientinfo>)";
    // The zero byte put in by Joined divides the client info from the second table. The first seed
    // has no zero byte and so goes without that table. The others give counts that don't fit what
    // follows, one negative and one of several hundred million.
    return {{"demo_without_etcinfo", Text(DemoClientInfoXml())},
            {"connections_and_etcinfo", Joined(Text(xml), Text("loadingscreen#3#event#1#weather#Prontera#SNOW#"))},
            {"unknown_types",
             Joined(Text("<clientinfo><servicetype>mars</servicetype><servertype>x</servertype></clientinfo>"),
                    Text("loadingscreen#-4#weather#only_map#"))},
            {"no_clientinfo", Joined(Text("<other/>"), Text(""))},
            {"huge_loading_count", Joined(Text("<clientinfo/>"), Text("loadingscreen#438711637#"))}};
}

Seeds ResNameTable() {
    // Tokens come in pairs, the old name and the new one. Three tokens in the second seed leave
    // the last without a partner, and the third has at signs at different places in the names.
    return {{"aliases", Text("monster_a.spr#monster_b.spr#\r\nold@name.act#new.act#\r\n// note\r\nnpc.spr#npc2.spr#")},
            {"odd_token", Text("a#b#c#\nd\r")},
            {"at_sign_names", Text("abcd@e.spr#x.spr#a@b#c#")}};
}

Seeds GamePath() {
    // The first byte sets the target's mode. The folded path holds a single dot, a step back and a
    // doubled separator and comes down to data\wav\a.wav. The climbing one goes back twice after
    // one folder and so ends above the game folder. Others start at a drive letter or at the root.
    return {{"sprite", Prefixed({0}, Text("data\\sprite\\Monster\\A.SPR"))},
            {"korean_folder",
             Prefixed({0}, Text("data\\texture\\\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\x.bmp"))},
            {"climbs_out", Prefixed({1}, Text("data\\..\\..\\etc\\passwd"))},
            {"folded_dots", Prefixed({2}, Text("data\\.\\sprite\\..\\wav\\\\a.wav"))},
            {"drive_letter", Prefixed({3}, Text("C:\\windows\\system32"))},
            {"rooted", Prefixed({0}, Text("/etc/passwd"))},
            {"emblem_folder", Prefixed({0}, Text("_tmpEmblem\\guild_1.ebm"))}};
}

Seeds Settings() {
    using os::hive::Fold;
    os::hive::KeyMap keys;
    // Adds the key if needed and stores the value under its folded name, while the record keeps
    // the given spelling. Names below are written in mixed case on purpose of the lookup being by
    // folded name; setting a name twice keeps the later value.
    const auto set = [&](const std::string& key, const std::string& name, os::RegValue value) {
        os::hive::AddKey(keys, key);
        keys[Fold(key)].values[Fold(name)] = {name, std::move(value)};
    };
    const std::string client = kClientRegPath;
    // The display values are the defaults of the settings struct, so this part of the seed follows
    // them when they change.
    const DisplaySettingsValues display;
    set(client, "ISFULLSCREENMODE", os::DwordValue(display.fullScreen));
    set(client, "WIDTH", os::DwordValue(display.width));
    set(client, "HEIGHT", os::DwordValue(display.height));
    set(client, "BITPERPIXEL", os::DwordValue(display.bitsPerPixel));
    set(client, "SOUNDMODE", os::DwordValue(display.soundMode));
    set(client, "SPRITEMODE", os::DwordValue(display.spriteMode));
    set(client, "TEXTUREMODE", os::DwordValue(display.textureMode));
    set(client, "ISLIGHTMAP", os::DwordValue(display.lightmap));
    set(client, "DEVICENAME", {os::RegType::String, Text(display.deviceName)});
    set(client, "GUIDDEVICE", {os::RegType::Binary, Bytes(16, 0x11)});
    set(client, "PROVIDERNAME", {os::RegType::String, Text("Miles Fast 2D Positional Audio")});
    // Numbers that mean something else once they are read by type: 0x3F800000 is the bit pattern
    // of the float 1.0, and 0xFFFFFF00 is -256 as a signed int.
    const std::string rect = client + "\\UIRectInfo";
    set(rect, "m_minimapZoomWnd", os::DwordValue(0x3F800000u));
    set(rect, "M_ISDRAGALL", os::DwordValue(7));
    set(rect, "M_MINIMAPARGB", os::DwordValue(0xFFFFFFFFu));
    set(rect, "ITEMWNDINFO.X", os::DwordValue(0xFFFFFF00u));
    set(rect, "ITEMWNDINFO.W", os::DwordValue(280));
    set(rect, "CHATWNDSTICKON", os::DwordValue(0x101));
    // The shortcut texts come with three closing zeros, without any, and as 40 letters on end, so
    // a reader can't count on a terminator or a length. The account list below holds the highest
    // 32-bit number and one too large for 32 bits.
    const std::string shortcut = client + "\\ShortcutItem\\Server";
    set(shortcut, "SITEM000", {os::RegType::String, Text("Red Potion")});
    set(shortcut, "SITEM100", {os::RegType::String, Text("#Bash\0\0\0"sv)});
    set(shortcut, "S_SKILL_USE_LEVEL100", os::DwordValue(10));
    set(shortcut, "SITEM200", {os::RegType::String, Bytes(40, 'n')});
    set(client + "\\SkillUseLevelInfo", "Zero Skill0", os::DwordValue(5));
    set("Software\\tolclient\\accounts", "OperatorAids",
        {os::RegType::String, Text("100, 200\t4294967295 99999999999 x1")});
    set("Software\\tolclient\\net", "ZoneKeyState", os::DwordValue(1));
    set("Software\\tolclient\\net", "ZoneKeyMultiplier", {os::RegType::String, Text("not a dword")});
    set(client, "CHECKSAVE", os::DwordValue(1));
    set(client, "ID", {os::RegType::String, Bytes(30, 'i')});
    set(client, "TEXELOFFSETRENDERER", {os::RegType::String, Text("llvmpipe")});
    set(client, "TEXELOFFSET", os::DwordValue(0x8000));
    // The client key exists but has no values, so every setting has to fall back to its default.
    os::hive::KeyMap empty;
    os::hive::AddKey(empty, client);
    return {{"every_consumer", Text(os::hive::Format(keys))}, {"empty_client_key", Text(os::hive::Format(empty))}};
}

Seeds CommandLine() {
    // Arguments are split at blanks. The long line has 600 letters for the token and 40 each for
    // the account and the last field, to overrun fields of fixed size. One seed has a token switch
    // with nothing behind it, and one an account file that climbs out of the folder.
    return {{"token_login", Text("1tol1 -t:0123456789abcdef account 1 NonPayTol")},
            {"account_file", Text("1qen1 /account:clientinfo_test.xml pc")},
            {"token_without_fields", Text("-t:")},
            {"long_fields",
             Text("-t:" + std::string(600, 't') + " " + std::string(40, 'a') + " x " + std::string(40, 'g'))},
            {"climbing_account_file", Text("1tol1 /account:..\\..\\etc\\passwd")}};
}

Seeds ActorEntries() {
    // Selector byte (index into the target's id list), then the bytes after the id.
    const auto seed = [](uint8_t selector, const ZonePacket& p) {
        Bytes b{selector};
        b.insert(b.end(), p.bytes().begin() + 2, p.bytes().end());
        return b;
    };
    ZonePacket stand(0x0078, 55);
    // The first argument of each setter is the offset from the start of the packet, its id
    // included, so a field at 3 lands at byte 2 of the seed's body once the id is gone.
    stand.U32(3, 1001).U16(15, 1002).PosDir(47, 100, 120, 3).U16(53, 10);
    ZonePacket move(0x007b, 60);
    move.U32(2, 1002).U16(14, 0).MoveData(50, 10, 10, 14, 12, 8, 8);
    ZonePacket newest(0x07f7, 69, true);
    // The fixed part ends at 69, so the name written there lengthens the packet beyond its
    // declared size; the third constructor argument marks it as one of variable length.
    newest.U32(5, 1003).U16(19, 1002).MoveData(57, 1, 2, 3, 4, 5, 6).Bytes(69, "Poring");
    ZonePacket appeared(0x07f8, 62, true);
    // A name of 30 letters starts right behind the fixed 62 bytes.
    appeared.U8(4, 6).U32(5, 1004).Bytes(62, std::string(30, 'n'));
    ZonePacket item(0x009e, 17);
    item.U32(2, 5).U16(6, 501).U16(9, 3).U16(11, 4).U16(15, 2);
    ZonePacket unit(0x01c9, 97);
    unit.U32(2, 7).U8(14, 0x7e).U8(16, 1).Bytes(17, "hello");
    return {{"standing_first_generation", seed(0, stand)},
            {"moving_first_generation", seed(3, move)},
            {"newest_walking_named", seed(12, newest)},
            {"newest_appeared_long_name", seed(15, appeared)},
            {"ground_item_dropped", seed(20, item)},
            {"text_skill_unit", seed(23, unit)},
            {"cut_short", Bytes{0, 1, 2, 3}}};
}

Seeds Framing() {
    // Chunk control byte (length - 1, times 64 with the top bit), then the bytes.
    const auto packet = [](uint16_t id, size_t total, bool variable) {
        // The filler 0x11 is overwritten by the id, low byte first, and for variable packets by
        // the whole length, header included, at bytes 2 and 3.
        Bytes p(total, 0x11);
        p[0] = static_cast<uint8_t>(id);
        p[1] = static_cast<uint8_t>(id >> 8);
        if (variable) {
            p[2] = static_cast<uint8_t>(total);
            p[3] = static_cast<uint8_t>(total >> 8);
        }
        return p;
    };
    // Cuts a stream into chunks with a control byte each. The size has to lie between 1 and 128:
    // the control byte is the length less one, and from 129 on its top bit would be set and mean a
    // length times 64. A chunk of 118 gets the control byte 117.
    const auto chunks = [](const Bytes& stream, size_t size) {
        Bytes out;
        for (size_t at = 0; at < stream.size(); at += size) {
            const size_t n = std::min(size, stream.size() - at);
            out.push_back(static_cast<uint8_t>(n - 1));
            out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                       stream.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        return out;
    };
    // Fixed, variable, fixed: 55 + 60 + 3 = 118 bytes. Both fixed lengths have to match the packet
    // table, or the stream would fall out of step at the first packet.
    Bytes stream = packet(0x0064, 55, false);
    const Bytes variable = packet(0x0069, 60, true);
    stream.insert(stream.end(), variable.begin(), variable.end());
    const Bytes fixed = packet(0x0066, 3, false);
    stream.insert(stream.end(), fixed.begin(), fixed.end());
    // 118 puts the whole stream into one chunk, and 7 gives 16 chunks and a last one of 6 bytes,
    // so headers and lengths are split between chunks. The short variable packet is a bare header,
    // and the last id is unknown to the table.
    return {{"three_packets_whole", chunks(stream, 118)},
            {"three_packets_in_pieces", chunks(stream, 7)},
            {"variable_length_too_short", chunks(packet(0x0069, 4, true), 4)},
            {"unknown_id", chunks(packet(0xFFFF, 8, false), 8)}};
}

// [flags][pieces]: each piece a control byte (length - 1, times 512 with the top bit)
// and its bytes, written to the socket the connection reads; flags bit 0 closes it
// after the last piece.
Seeds SocketRecv() {
    const auto variable = [](uint16_t id, size_t total, uint8_t fill) {
        Bytes p(total, fill);
        p[0] = static_cast<uint8_t>(id);
        p[1] = static_cast<uint8_t>(id >> 8);
        p[2] = static_cast<uint8_t>(total);
        p[3] = static_cast<uint8_t>(total >> 8);
        return p;
    };
    // Like the chunks of the framing seeds, but a piece may be as long as 64 kB: up to 128 bytes
    // the control byte is the length less one, above that it counts units of 512.
    const auto pieces = [](uint8_t flags, const Bytes& stream, size_t size) {
        Bytes out{flags};
        for (size_t at = 0; at < stream.size(); at += size) {
            size_t n = std::min(size, stream.size() - at);
            uint8_t control = static_cast<uint8_t>(n - 1);
            if (n > 128) {
                // Rounds down to whole units of 512, 128 of them at most. 65536 bytes give the
                // control byte 0xFF; the last 45056 bytes of the burst are 88 units and give 0xD7.
                n = std::min<size_t>(n / 512, 128) * 512;
                control = static_cast<uint8_t>(0x80 | (n / 512 - 1));
            }
            out.push_back(control);
            out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                       stream.begin() + static_cast<std::ptrdiff_t>(at + n));
            // The step has to be what was really taken after rounding, not what was asked for, or
            // bytes of the stream would be skipped.
            size = n;
        }
        return out;
    };
    Bytes few;
    // Packets of 60, 61 and 62 bytes, 183 in all, each filled with its own number so that mixed-up
    // bytes show.
    for (uint8_t i = 0; i < 3; ++i) {
        const Bytes p = variable(0x0069, 60 + i, i);
        few.insert(few.end(), p.begin(), p.end());
    }
    // More than one receive step takes, in pieces of 64 kB.
    Bytes burst;
    // Adds packets of 512 bytes up to 307200, which makes 600. The total is a multiple of 512, so
    // the long pieces divide it without a rest. The filler is the packet's number in 8 bits and
    // starts over at 256.
    while (burst.size() < (300u << 10)) {
        const Bytes p = variable(0x0069, 512, static_cast<uint8_t>(burst.size() >> 9));
        burst.insert(burst.end(), p.begin(), p.end());
    }
    // 70 bytes are the first packet of 60 and ten of the second, so the close comes inside a
    // packet. The last stream declares a length of 3, less than the four bytes its own header
    // takes.
    return {{"few_packets_in_small_pieces", pieces(0, few, 7)},
            {"few_packets_then_close", pieces(1, few, 128)},
            {"burst_over_one_step", pieces(1, burst, 64 << 10)},
            {"close_inside_a_packet", pieces(1, Bytes(few.begin(), few.begin() + 70), 70)},
            {"length_shorter_than_its_header", pieces(0, Bytes{0x69, 0x00, 3, 0}, 4)}};
}

// [sub-state: 0 account, 1 character, 2 character choice, 3 zone][flags][stream]: each
// packet at its table length, zero-filled, a variable one at its smallest length plus
// extra bytes.
Seeds ItemPackets() {
    // The selector byte picks the handler by its place in the target's id list; the
    // packet follows without its id.
    const auto seed = [](const char* name, uint8_t selector, const Bytes& packet) {
        // The selector takes the place of the two id bytes, so both have to name the same packet;
        // the helper doesn't check it.
        Bytes b = {selector};
        b.insert(b.end(), packet.begin() + 2, packet.end());
        return FuzzSeed{name, b};
    };
    // The base item, worn at the place it belongs to: location and wearState are the same. The
    // records after it are copies with single fields changed.
    ItemRecord worn;
    worn.index = 5;
    worn.itemId = 1101;
    worn.type = 4;
    worn.location = worn.wearState = 2;
    // In the bag and damaged, with another index and id, so a list can hold it next to the worn
    // item.
    ItemRecord egg = worn;
    egg.index = 6;
    egg.itemId = 9001;
    egg.wearState = 0;
    egg.damaged = 1;
    ItemRecord costume = worn;
    costume.wearState = 0x400;
    // A stack of seven instead of a piece of equipment, for the list formats that carry a count.
    ItemRecord potion;
    potion.index = 3;
    potion.itemId = 501;
    potion.count = 7;
    // One list packet or more for each of the record formats A to F, as their layouts differ in
    // size. Two seeds share selector 65, because one packet carries several kinds of status value;
    // the negative one needs its sign kept.
    return {
        seed("inventory_a", 0, ItemListPacket(0xa3, ItemRecordFormat::A, {potion}, 4, 3)),
        seed("inventory_c", 2, ItemListPacket(0x2e8, ItemRecordFormat::C, {potion, potion})),
        seed("equipment_d", 3, ItemListPacket(0xa4, ItemRecordFormat::D, {worn, egg})),
        seed("equipment_f", 5, ItemListPacket(0x2d0, ItemRecordFormat::F, {costume, worn})),
        seed("storage_b", 7, ItemListPacket(0x1f0, ItemRecordFormat::B, {potion})),
        seed("cart_e", 16, ItemListPacket(0x297, ItemRecordFormat::E, {worn})),
        seed("other_equipment", 18, ItemListPacket(0x2d7, ItemRecordFormat::F, {worn}, 43)),
        seed("item_added", 20, ItemAddedPacket(1, potion, 3, 0)),
        seed("item_added_count", 22, ItemAddedPacket(3, potion, 9, 3)),
        seed("status_weight", 65, StatusValuePacket(0xb0, 24, 9000)),
        seed("status_manner", 65, StatusValuePacket(0xb0, 4, -5)),
        seed("status_zeny", 66, StatusValuePacket(0xb1, 20, 100)),
        seed("status_icon", 72, StatusIconPacket(false, 12, 1, true)),
        seed("status_icon_timed", 73, StatusIconPacket(true, 363, 1, true, 500, 2)),
    };
}

Seeds LoginDispatch() {
    const auto packet = [](uint16_t id, size_t extra = 0) {
        // The length comes from the client's own packet table, so the seeds follow it when it
        // changes. Kind 1 is a packet of fixed length and takes no extra bytes; for the others the
        // table gives the smallest length, the extra is added, and the total is stored at bytes 2
        // and 3.
        const auto [kind, length] = g_packetLenMap.Find(id);
        Bytes p(static_cast<size_t>(length) + (kind == 1 ? 0 : extra), 0);
        p[0] = static_cast<uint8_t>(id);
        p[1] = static_cast<uint8_t>(id >> 8);
        if (kind != 1) {
            p[2] = static_cast<uint8_t>(p.size());
            p[3] = static_cast<uint8_t>(p.size() >> 8);
        }
        return p;
    };
    // Two head bytes, the sub-state and the flags, then the packets end to end with nothing
    // between them, as they'd arrive on the connection.
    const auto stream = [&](uint8_t state, uint8_t flags, std::initializer_list<Bytes> packets) {
        Bytes out{state, flags};
        for (const Bytes& p : packets) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // The sub-states are 0 account, 1 character list, 2 character choice and 3 zone, and the
    // packets are those expected there. One character seed puts four bare bytes before the first
    // packet, with the flag that makes the target wait for them. The last seed has an id the table
    // doesn't know.
    return {{"account_accept_with_a_server", stream(0, 0, {packet(0x0069, 32)})},
            {"account_refused", stream(0, 2, {packet(0x006A), packet(0x0081)})},
            {"character_list", stream(1, 0, {packet(0x006B, 106)})},
            {"character_list_waiting_for_the_aid", stream(1, 1, {Bytes{1, 2, 3, 4}, packet(0x006B)})},
            {"character_choice_zone_address", stream(2, 0x20, {packet(0x0071), packet(0x006C)})},
            {"zone_accepted", stream(3, 0, {packet(0x0073), packet(0x0074)})},
            {"unknown_id", stream(3, 0, {Bytes{0xFF, 0xFF, 0, 0}})}};
}

// The social packets target: [flags] then [id selector][length step][body]. One seed
// walks every selector with empty bodies; others carry a member list, a party list and
// the player's own leave, with the flags that open the page-bound lists.
Seeds SocialPackets() {
    Bytes every{0x0F};
    // Two bytes for each of 80 selectors after the flags byte, 161 in all.
    for (uint8_t sel = 0; sel < 80; ++sel) every.insert(every.end(), {sel, 2});
    Bytes lists{0x0F, 14, 3};  // selector 14: the guild member list, three steps
    // 13 zero bytes after the selector and step, so the list has something to read without naming
    // anyone.
    lists.resize(lists.size() + 4 + 9, 0);
    const char me[] = "Me";
    Bytes leave{0x00, 16, 0};  // selector 16: a guild leave naming the player
    leave.insert(leave.end(), {0x5a, 0x01});
    // Two letters without a closing zero; the 64 zeros added next end the name and fill up the
    // rest of the packet.
    leave.insert(leave.end(), me, me + 2);
    leave.resize(leave.size() + 64, 0);
    return {{"every_id", every}, {"member_list", lists}, {"own_guild_leave", leave}};
}

// The session's tables: a first byte that picks the file or the parser, then the file.
FuzzSeed Picked(const std::string& name, uint8_t pick, const std::string& text) {
    // The pick byte goes in front of the text and has to match the target's own numbering.
    // ItemTables, MapTables and SessionXml use it, and each of them has its own set of numbers.
    std::vector<uint8_t> bytes{pick};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return {name, bytes};
}

std::vector<FuzzSeed> ItemTables() {
    std::vector<FuzzSeed> s;
    // The two items differ in everything optional: one has no second name or text, the other has
    // both.
    s.push_back(Picked("item_script", 0,
                       WriteItemScript({{501, "Red_Potion", {"heals", "a bit"}, true, {}, {}},
                                        {1201, "Knife", {"sharp"}, false, "Dagger", {"?"}}})));
    // Written by hand because the writer closes its entries; here the item's text runs to the end
    // of the file without the closing mark.
    s.push_back(Picked("item_script_cut_short", 0, "501#\r\nRed_Potion#\r\nno end"));
    s.push_back(Picked("descriptions", 4, WriteDescriptionTable({{501, {"first", "second"}}, {502, {}}})));
    // The id 1201 comes twice and the second row has fewer columns, so the reader has to settle on
    // one and can't count on the third value.
    s.push_back(Picked("params", 7, WriteTokenTable({{"1201", "17", "3"}, {"1201", "5"}})));
    s.push_back(Picked("card_words", 11, WriteTokenTable({{"4001", "Lucky"}, {"4002", "Power"}})));
    s.push_back(Picked("quests", 14, WriteTokenTable({{"1001", "Hunt", "icon", "image", "one", "two"}})));
    return s;
}

std::vector<FuzzSeed> MapTables() {
    std::vector<FuzzSeed> s;
    s.push_back(Picked("view_point", 1, WriteTokenTable({{"prt.gat", "1", "2", "3", "4", "5", "6", "7", "8", "9"}})));
    s.push_back(Picked("fog", 0, WriteTokenTable({{"prt.gat", "0.1", "0.9", "0xFF00FF00", "0.5"}})));
    s.push_back(Picked("regions", 2, WriteMapPosTable(4, {{3, "north", 10, 20, 30, 40}, {1, "east", 0, 0, 9, 9}})));
    // The head declares 5000 groups while one region follows.
    s.push_back(Picked("too_many_groups", 2, WriteMapPosTable(5000, {{0, "a", 1, 1, 1, 1}})));
    // Three rows of 21 numbers, zero at first; the middle one is then filled with 7, so a shift by
    // a row or a column shows.
    std::vector<std::array<int, 21>> rows(3);
    rows[1].fill(7);
    // The added comment is opened and never closed, so a reader skipping it has to stop at the end
    // of the text.
    s.push_back(Picked("map_info", 3, WriteMapInfoTable(rows) + "/* open comment"));
    s.push_back(Picked("keyed_numbers", 4, "key#1#2#@other#3#@"));
    // The session's own table files, read by its loaders.
    s.push_back(Picked("map_names", 5, WriteTokenTable({{"prontera.gat", "Prontera"}, {"geffen.gat", "Geffen"}})));
    // The second row has a key with an empty value.
    s.push_back(Picked("map_music", 6, WriteTokenTable({{"prontera.gat", "bgm\\08.mp3"}, {"odd", ""}})));
    s.push_back(Picked("object_lights", 7, WriteTokenTable({{"prontera.gat", "off"}, {"geffen.gat", "on"}})));
    s.push_back(Picked("indoor_maps", 8, WriteTokenTable({{"in_moc_16.rsw", "alberta_in.rsw", "aaa.rsw"}})));
    // Two numbers, a letter and a negative number in one list, so the reader has to cope with
    // tokens that aren't item ids.
    s.push_back(Picked("buying_store_items", 9, WriteTokenTable({{"501", "502", "x", "-7"}})));
    return s;
}

// The demo server's streams: [role, entry flag][client packets], the zone's ids keyed
// from the default seed as the client keys them.
Seeds DemoServerStreams() {
    const auto stream = [](uint8_t head, const std::vector<Bytes>& packets, bool keyed) {
        Bytes out{head};
        Bytes body;
        // Just the zone's streams are keyed. The packets are keyed in one call from the default
        // seed, so the target's server has to start from that same seed for the ids to make sense.
        if (keyed) {
            body = KeyedClientStream(packets, ZoneKeySeed{});
        } else {
            for (const Bytes& p : packets) body.insert(body.end(), p.begin(), p.end());
        }
        out.insert(out.end(), body.begin(), body.end());
        return out;
    };
    // 90 zero bytes and then the token text, which runs to the end of the packet.
    Bytes token(90, 0);
    const std::string demo = "demo";
    token.insert(token.end(), demo.begin(), demo.end());
    // 35 bytes of zero with a one-letter name at the start and a 2 at byte 30; the zero after the
    // letter ends the name.
    Bytes make(35, 0);
    make[0] = 'C';
    make[30] = 2;
    // The head byte holds the role, 0 account, 1 character and 2 zone, and 4 is added to begin in
    // an entered zone, so the zone seed starts with 6. Numbers in the packets have their low byte
    // first: 81 84 1E 00 is 2000001.
    return {{"account_token_login", stream(0, {ClientPacketOf(0x0825, token)}, false)},
            {"character_enter_make_select",
             stream(1,
                    {ClientPacketOf(0x0065, {0x81, 0x84, 0x1E, 0x00, 0x4C, 0x3D, 0x2E, 0x1F, 0x8D, 0x7C, 0x6B, 0x5A}),
                     ClientPacketOf(0x0067, make), ClientPacketOf(0x0066, {0})},
                    false)},
            {"zone_entered_plays",
             stream(2 | 4,
                    {ClientPacketOf(0x007D, {}), ClientPacketOf(0x0899, {1, 2, 3, 4}),
                     ClientPacketOf(0x0802, {5, 0x04, 0x80}), ClientPacketOf(0x00F3, {'a', ' ', ':', ' ', 'b', 0}),
                     ClientPacketOf(0x0096, Bytes(26, 'x')), ClientPacketOf(0x0439, {2, 0}),
                     ClientPacketOf(0x0090, {0x81, 0x77, 0x8E, 0x06, 1}), ClientPacketOf(0x00A9, {4, 0, 0x20, 0}),
                     ClientPacketOf(0x00AB, {3, 0})},
                    true)}};
}

// The demo skill (0x0438: level 3, skill 57) on the first jelly, 110000101, in an
// entered zone.
Seeds DemoServerSkillStreams() {
    Bytes out{2 | 4};
    // The body is three little-endian numbers: level 3, skill 57, and the target's id, where E5 77
    // 8E 06 is 110000101.
    const Bytes body =
        KeyedClientStream({ClientPacketOf(0x0438, {3, 0, 57, 0, 0xE5, 0x77, 0x8E, 0x06})}, ZoneKeySeed{});
    out.insert(out.end(), body.begin(), body.end());
    return {{"zone_entered_skill", out}};
}

// The cart, the vending shop, the buying store (110000008), the smith's making and
// the alchemist's conversion, in an entered zone.
Seeds DemoServerTradeStreams() {
    Bytes out{2 | 4};
    // 80 bytes beginning with a one-letter text, then nine bytes for the goods, 89 in all.
    Bytes vending(80, 0);
    vending[0] = 'S';
    vending.insert(vending.end(), {1, 1, 0, 4, 0, 100, 0, 0, 0});
    // One keyed stream, so the packets are played in this order and adding one in the middle
    // changes what the later ones meet. 88 77 8E 06 is 110000008, which two packets name; F5 01 is
    // item 501 and B1 04 is 1201.
    const Bytes body = KeyedClientStream(
        {ClientPacketOf(0x0126, {2, 0, 2, 0, 0, 0}), ClientPacketOf(0x0127, {1, 0, 1, 0, 0, 0}),
         ClientPacketOf(0x0438, {3, 0, 41, 0, 0x81, 0x84, 0x1E, 0x00}), ClientPacketOf(0x01B2, vending),
         ClientPacketOf(0x012E, {}), ClientPacketOf(0x035F, {0x88, 0x77, 0x8E, 0x06}),
         ClientPacketOf(0x08A2, {0x88, 0x77, 0x8E, 0x06, 51, 0, 0, 0, 2, 0, 0xF5, 0x01, 2, 0}),
         ClientPacketOf(0x0090, {0x8A, 0x77, 0x8E, 0x06, 1}),
         ClientPacketOf(0x0362, {1, 0, 0, 0, 1, 0, 0, 0, 11, 0, 1, 0}),
         ClientPacketOf(0x018E, {0xB1, 0x04, 0, 0, 0, 0, 0, 0})},
        ZoneKeySeed{});
    out.insert(out.end(), body.begin(), body.end());
    return {{"zone_entered_trade", out}};
}

std::vector<FuzzSeed> SessionXml() {
    std::vector<FuzzSeed> s;
    // Each row is a path of names leading to a value, so the two rows share their first two levels
    // and the reader has to find two leaves under one node.
    s.push_back(Picked("monster_skill", 0,
                       WriteXmlTable("Monster_Action_Table",
                                     {{{"poring", "_85", "action"}, "3"}, {{"poring", "_85", "loopType"}, "1"}})));
    // The line in front of the table is a name for the target to look up; the XML starts after the
    // line break.
    s.push_back(Picked("pet_talk_home_service", 3,
                       "poring\n" + WriteXmlTable("monster_talk_table", {{{"poring", "noting", "stand"}, "line"}})));
    return s;
}

// Item records (slots, type, flags, refine, count) before the table's name text.
Seeds ItemNameText() {
    // The item record takes 17 bytes, with the flags in byte 0, the refine level in byte 8, and
    // type and slots in byte 16; the name text starts at 17.
    Bytes plain(17, 0);
    plain[0] = 2;            // identified
    // The type sits above the lowest three bits, which hold the slots: 4 << 3 | 3 is 35.
    plain[16] = 4 << 3 | 3;  // a weapon of three slots
    Bytes carded = plain;
    carded[0] = 3;  // identified, a card in the first slot
    carded[8] = 7;  // +7
    Bytes made = plain;
    made[0] = 0xFE;  // 254: a named item
    // 300 bytes of B0 are 150 two-byte letters, far longer than a real name, so a cut has to fall
    // between letters and not inside one.
    Bytes longName = Text(std::string(300, '\xB0'));
    // Takes the head by value, so the records above stay as they are and can be used for more than
    // one seed.
    const auto with = [](Bytes head, const Bytes& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    return {{"weapon", with(plain, Text("Knife"))},
            {"carded", with(carded, Text("Long Sword"))},
            {"named", with(made, Text("Red Potion"))},
            {"long_double_byte", with(carded, longName)}};
}

}  // namespace

// The keys are the names of the fuzz targets and become folder names, so a misspelled one leaves
// its target without seeds. A target that reads the same input as another gets the same builder:
// the ground, model and effect formats each feed two targets.
FuzzSeedMap FuzzSeeds() {
    FuzzSeedMap m;
    m["act"] = Act();
    m["actor_entry"] = ActorEntries();
    m["anim_cache"] = AnimCache();
    m["bitmap_bmp"] = BitmapBmp();
    m["bitmap_jpg"] = BitmapJpg();
    m["bitmap_tga"] = BitmapTga();
    m["chat_ban_log"] = ChatBanLog();
    m["chat_input"] = ChatInput();
    m["chat_layout"] = ChatLayout();
    m["party_booking"] = PartyBooking();
    m["path_find"] = PathFind();
    m["client_info"] = ClientInfo();
    m["code_page"] = CodePage();
    m["command_line"] = CommandLine();
    m["dc_motion"] = DcMotion();
    m["demo_server"] = DemoServerStreams();
    // Added to the list assigned just before; in the other order that assignment would throw these
    // seeds away.
    for (FuzzSeed& seed : DemoServerSkillStreams()) m["demo_server"].push_back(std::move(seed));
    for (FuzzSeed& seed : DemoServerTradeStreams()) m["demo_server"].push_back(std::move(seed));
    m["edit_text"] = EditText();
    m["embed_font_file"] = EmbeddedFont();
    m["embedded_font"] = EmbeddedFont();
    m["emblem"] = Emblem();
    m["framing"] = Framing();
    m["game_path"] = GamePath();
    m["ground_build"] = Gnd();
    m["gat"] = Gat();
    m["gnd"] = Gnd();
    m["granny_draw_state"] = GrannyFile();
    m["granny_file"] = GrannyFile();
    m["imf"] = Imf();
    m["item_name_text"] = ItemNameText();
    m["item_tables"] = ItemTables();
    m["item_packets"] = ItemPackets();
    m["key_track"] = KeyTrack();
    m["login_dispatch"] = LoginDispatch();
    m["map_tables"] = MapTables();
    m["lua_loaders"] = LuaLoaders();
    m["lua_source"] = LuaSource();
    m["mercenary_ai"] = MercenaryAi();
    m["message_box_format"] = MessageBoxFormat();
    m["tip_file"] = TipFile();
    m["notice_text"] = NoticeText();
    m["book_text"] = BookFile();
    m["banned_words"] = BannedWords();
    m["model_instance"] = Rsm();
    m["movie_header"] = MovieHeader();
    m["msg_table"] = MsgTable();
    m["openable_url"] = OpenableUrl();
    m["option_file"] = OptionFile();
    m["option_values"] = OptionValues();
    m["pak_open"] = PakOpen();
    m["pak_read"] = PakRead();
    m["palette"] = Palette();
    m["quad_tree"] = QuadTree();
    m["registry_hive"] = RegistryHive();
    m["res_name_table"] = ResNameTable();
    m["rma"] = Rma();
    m["rsm"] = Rsm();
    m["rsw"] = Rsw();
    m["rsx"] = Rsx();
    m["session_scripts"] = SessionScripts();
    m["session_xml"] = SessionXml();
    m["social_packets"] = SocialPackets();
    m["socket_recv"] = SocketRecv();
    m["settings"] = Settings();
    m["smaps"] = Smaps();
    m["spr"] = Spr();
    m["sprite_atlas"] = SpriteAtlas();
    m["str"] = Str();
    m["str_player"] = Str();
    m["table_reader"] = TableReader();
    m["thai_lex"] = ThaiLex();
    m["thread_stat"] = ThreadStat();
    m["wave"] = Wave();
    m["wave_file"] = WaveFile();
    m["window_settings"] = WindowSettings();
    m["window_text"] = WindowText();
    m["world_load"] = WorldLoad();
    m["xml"] = Xml();
    m["zip_skin"] = ZipSkin();
    // Splits one list over two targets by whether the packet opens a window. The key is worked out
    // from the seed before push_back moves it: std::move alone leaves it untouched.
    for (FuzzSeed& seed : ZoneDispatchSeeds())
        m[ZoneSeedOpensWindows(seed) ? "zone_dispatch_windows" : "zone_dispatch"].push_back(std::move(seed));
    return m;
}

// Replaces the folder of each target in the map; folders of other names are left alone. It stops
// at the first failure, so after false some targets may be new and others still old or half
// written.
bool WriteFuzzSeeds(const std::string& folder, const FuzzSeedMap& seeds) {
    for (const auto& [target, list] : seeds) {
        const fs::path dir = fs::path(folder) / target;
        std::error_code ec;
        // Clears out seeds that were renamed or dropped, but also whatever else was put into the
        // folder by hand. A folder that isn't there yet is no error.
        fs::remove_all(dir, ec);
        fs::create_directories(dir, ec);
        if (ec) return false;
        for (const FuzzSeed& seed : list) {
            // Binary mode keeps line ends and zero bytes as they are.
            std::ofstream out(dir / seed.name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.bytes.data()),
                      static_cast<std::streamsize>(seed.bytes.size()));
            // Covers a file that couldn't be opened as well, since writing to it leaves the stream
            // in a failed state.
            if (!out) return false;
        }
    }
    return true;
}

}  // namespace tol::tools
