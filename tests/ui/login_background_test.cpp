// The login background, its pieces and code text, the wallpaper and the login mode's
// frame over the headless graphics backend: what is drawn is read back from the
// backend's recorded texture binds and draws.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/file/file.h"
#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "app/language.h"
#include "app/main_window.h"
#include "net/login_mode.h"
#include "platform/os/registry.h"
#include "render/mouse.h"
#include "resource/bitmap_res.h"
#include "tests/app/file/game_folder.h"
#include "tests/platform/temp_dir.h"
#include "tests/render/null_device.h"
#include "tests/support/restore_guard.h"
#include "tests/support/app_seams_guard.h"
#include "tools/bitmap_writer.h"
#include "tools/demo_folder.h"
#include "ui/login_background.h"
#include "ui/window_mgr.h"

namespace gfx = tol::gfx;
using tol::test::NullDeviceOptions;

namespace {

// Right and bottom are the edges where the next quad begins, so neighbouring tiles share a number:
// tile 1-1 ends at x 160 and tile 1-2 starts there. The defaulted comparison lets expectations
// compare a whole rectangle at once, wrapped in an optional too.
struct Rect {
    int left, top, right, bottom;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Found by argument lookup when an expectation fails, so the message shows the four edges rather
// than raw bytes.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// One recorded four-vertex draw, in the order the backend received it.
struct Quad {
    std::string picture;  // the name whose texture was bound, "?" for another
    Rect rect;
};

// Every picture name the background can draw.
std::vector<std::string> AllPictureNames() {
    // The result holds 34 names: two sets of twelve tiles, four tape pieces, four title pieces,
    // the rating and the mark.
    std::vector<std::string> names;
    {
        // LoginTileName reads both globals, so they have to change to get the names of both sets.
        // The inner block ends the guard, and with it the change, before the function goes on.
        tol::test::RestoreGuard restore(g_loginBackground, g_serviceType);
        for (int set = 0; set < 2; ++set) {
            g_serviceType = ServiceType::America;
            // With this service type, background 1 gives the T_ names and background 0 the T2_
            // names, so one pass of the loop collects each set.
            g_loginBackground = set == 0 ? 1 : 0;
            for (int r = 1; r <= 3; ++r)
                for (int k = 1; k <= 4; ++k) names.push_back(LoginTileName(r, k));
        }
    }
    for (int k = 1; k <= 4; ++k) {
        names.push_back(LoginTapeName(k));
        names.push_back(LoginTitleName(k));
    }
    names.push_back(kLoginRatingPicture);
    names.push_back(kLoginMarkPicture);
    return names;
}

// Short labels for the expectations: "tile 2-3", "T2 2-3", "tape 1", "R4", "rating", "mark".
std::string Label(const std::string& name) {
    // Works backwards by building the candidate names and comparing them with the given one. A
    // name that matches none of them keeps "?", which fails an expectation with a readable text
    // instead of code page 949 bytes.
    std::string label = "?";
    {
        // The tile names are built under fixed globals, so a label does not depend on the service
        // type or background the running test has chosen.
        tol::test::RestoreGuard restore(g_loginBackground, g_serviceType);
        for (int set = 0; set < 2 && label == "?"; ++set) {
            g_serviceType = ServiceType::America;
            g_loginBackground = set == 0 ? 1 : 0;
            for (int r = 1; r <= 3; ++r)
                for (int k = 1; k <= 4; ++k)
                    if (name == LoginTileName(r, k))
                        label = (set == 0 ? "tile " : "T2 ") + std::to_string(r) + "-" + std::to_string(k);
        }
    }
    for (int k = 1; k <= 4; ++k) {
        if (name == LoginTapeName(k)) label = "tape " + std::to_string(k);
        if (name == LoginTitleName(k)) label = "R" + std::to_string(k);
    }
    if (name == kLoginRatingPicture) label = "rating";
    if (name == kLoginMarkPicture) label = "mark";
    return label;
}

// The fields are filled by position in the tables, so their order matters: {1, 500, 50, 0, 0,
// true} is a press at (500, 50) with the buttons swapped. The movement is given separately and
// need not match the change in x and y between two frames.
struct MouseFrame {
    int state = 0;  // the primary button: 0 up, 1 pressed, 2 held, 3 released, 4 double click
    int x = 0, y = 0;
    int dx = 0, dy = 0;
    bool swapped = false;  // the right button is the primary one
};

// A test first calls Open with its screen size, then feeds mouse states through Frame and checks
// the returned quads or the manager's members. SetUp creates neither a device nor a manager.
class LoginBackgroundTest : public tol::test::NullDeviceTest {
protected:
    tol::test::WiredAppSeams m_seams;  // the modes' quads reach the renderer as the program wires them

    void SetUp() override {
        // The values have to be saved before the lines below overwrite them; TearDown puts them
        // back.
        m_restore.Save(g_serviceType, g_loginBackground, g_languageType, g_useCharsetTag, g_language);
        g_serviceType = ServiceType::Korea;
        g_loginBackground = 0;
        g_languageType = 0;
        g_useCharsetTag = 0;
        g_language = nullptr;
        g_mouse = CMouse{};
    }
    void TearDown() override {
        // The manager and the screen bitmaps go first, while what the base class tears down last
        // is still there. The globals are restored explicitly here, not left to the guard's
        // destructor.
        mgr.reset();
        FreeScreenBitmaps();
        m_restore.RestoreNow();
        g_mouse = CMouse{};
        NullDeviceTest::TearDown();
    }

    void Open(int width, int height) {
        // The device has to be opened first, because NewManager takes its size from the renderer.
        OpenDevice({.width = static_cast<uint32_t>(width), .height = static_cast<uint32_t>(height)});
        NewManager();
    }
    // A manager as the program starts with: every piece at its first place.
    void NewManager() {
        // Replacing the manager forgets all dragged positions without opening the device again;
        // DragTable relies on this between its cases.
        mgr = std::make_unique<UIWindowMgr>();
        mgr->SetUISize(g_renderer->m_width, g_renderer->m_height);
    }

    static void SetMouse(const MouseFrame& f) {
        // The state goes to the primary button and the other one is set to 0, so a single button
        // acts in a frame. A swapped press gives the right button 1 and the left button 0.
        g_mouse.m_buttonsSwapped = f.swapped ? 1 : 0;
        g_mouse.m_leftState = f.swapped ? 0 : f.state;
        g_mouse.m_rightState = f.swapped ? f.state : 0;
        g_mouse.m_x = f.x;
        g_mouse.m_y = f.y;
        g_mouse.m_dx = f.dx;
        g_mouse.m_dy = f.dy;
    }

    // One background frame with that mouse, drawn; the quads it drew.
    std::vector<Quad> Frame(const MouseFrame& mouse = {}) {
        // The order matters. The mouse must be set before the background reads it, and old calls
        // are cleared so that only this frame is read back. DrawLoginBackground only queues its
        // quads; the draws are recorded when DrawScene runs.
        SetMouse(mouse);
        gfx::null::ClearCalls();
        mgr->DrawLoginBackground();
        EXPECT_TRUE(g_renderer->DrawScene());
        return RecordedQuads();
    }

    // The quads of the recorded draws, each with the picture bound to stage 0.
    static std::vector<Quad> RecordedQuads() {
        // The recorded calls know textures only by surface id, so this table leads from the id
        // back to the picture name. Names without a texture or surface are skipped.
        std::map<uint32_t, std::string> byId;
        for (const std::string& name : AllPictureNames())
            if (CTexture* t = g_texMgr.FindTexture(name.c_str()); t && t->m_surface) byId[t->m_surface->Id()] = name;
        std::vector<Quad> quads;
        uint32_t bound = 0;
        for (const gfx::null::Call& c : gfx::null::Calls()) {
            const std::string op = c.op;
            // A bind stays in force until the next one on stage 0, so the id is remembered across
            // calls; two draws in a row with the same texture may share one bind.
            if (op == "Device::SetTexture" && c.a == 0) bound = c.b;
            // Only draws that carry exactly four vertices count as quads. The size check also
            // guarantees that the copy below reads no further than the recorded data.
            if (op != "Device::DrawPrimitive" || c.c != 4 || c.data.size() != 4 * sizeof(tlvertex3d)) continue;
            tlvertex3d v[4];
            std::memcpy(v, c.data.data(), sizeof v);
            auto it = byId.find(bound);
            // Vertices 0 and 3 are the top left and bottom right corners. The casts drop fractions
            // toward zero, so a coordinate of -9.5 would read as -9.
            quads.push_back({it != byId.end() ? it->second : "?",
                             {static_cast<int>(v[0].x), static_cast<int>(v[0].y), static_cast<int>(v[3].x),
                              static_cast<int>(v[3].y)}});
        }
        return quads;
    }

    // Gives the first quad with that label. A picture that was not drawn gives no value, which
    // compares unequal to any rectangle, so the expectation fails without reading a missing entry.
    static std::optional<Rect> RectOf(const std::vector<Quad>& quads, const std::string& label) {
        for (const Quad& q : quads)
            if (Label(q.picture) == label) return q.rect;
        return std::nullopt;
    }

    // Empty until Open or NewManager is called.
    std::unique_ptr<UIWindowMgr> mgr;

private:
    tol::test::RestoreGuard m_restore;
};

// ---- Names --------------------------------------------------------------------

struct TileNameCase {
    // Plain integers, so the table can hold numbers outside a signed byte, such as 256, and
    // service types by number.
    int serviceType;
    int loginBackground;
    const char* name;  // of row 2, column 3
};

// Service type 0 takes the first set whatever the background is. The other service types in the
// table take the second set when the background's low byte is 0 and the first set otherwise.
TEST(LoginBackgroundNames, TileSetFollowsServiceTypeAndBackgroundNumber) {
    tol::test::RestoreGuard restore(g_serviceType, g_loginBackground);
    // "유저인터페이스\T_배경2-3.bmp" and "...\T2_배경2-3.bmp" in code page 949.
    const char* kFirst =
        "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\T_\xB9\xE8\xB0\xE6"
        "2-3.bmp";
    // The literal is split before "2-3.bmp" because a hex escape takes in all hex digits that
    // follow it: "\xE6" followed directly by "2" would be read as one oversized escape.
    const char* kSecond =
        "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\T2_\xB9\xE8\xB0\xE6"
        "2-3.bmp";
    const TileNameCase cases[] = {
        {0, 0, kFirst},  {0, 3, kFirst},  {1, 0, kSecond},   {1, 1, kFirst},
        {14, 2, kFirst}, {5, 0, kSecond}, {1, 256, kSecond},  // the number is taken as a signed byte: 256 is 0
    };
    for (const TileNameCase& c : cases) {
        g_serviceType = static_cast<ServiceType>(c.serviceType);
        g_loginBackground = c.loginBackground;
        EXPECT_EQ(LoginTileName(2, 3), c.name) << "service " << c.serviceType << ", background " << c.loginBackground;
    }
    // Tape and title names do not depend on the two globals, so whatever the last case left in
    // them does not matter here.
    EXPECT_EQ(LoginTapeName(4),
              "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\T_\xC5\xD7\xC0\xD4"
              "4.tga");
    EXPECT_EQ(LoginTitleName(2), "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\T_R2.tga");
}

TEST(LoginBackgroundNames, LoginModeDrawsTheBackgroundForItsServiceTypes) {
    std::vector<int> with;
    // Scanning the whole range also catches a type that is wrongly added, not just one that is
    // missing. The frame test further down relies on 0 and 14 being in this list and on 2 and 12
    // being out of it.
    for (int t = 0; t <= 20; ++t)
        if (UsesLoginBackground(static_cast<ServiceType>(t))) with.push_back(t);
    EXPECT_EQ(with, (std::vector<int>{0, 1, 3, 4, 8, 9, 10, 11, 14}));
}

// The demo archive holds every picture the background names, under the resource
// manager's path for it, with the colours it promises.
TEST(LoginBackgroundNames, DemoArchiveHoldsEveryPicture) {
    tol::test::GameFolder game;
    game.write("data.qxf", tol::tools::DemoArchive());
    CFileMgr files;
    ASSERT_TRUE(files.AddPak("data.qxf"));
    const ServiceType savedService = g_serviceType;
    const int savedBackground = g_loginBackground;
    g_serviceType = ServiceType::America;
    for (int set = 1; set <= 2; ++set) {
        // Set numbers here are those of DemoLoginTileColour: set 1 needs background 1 and set 2
        // needs background 0.
        g_loginBackground = set == 1 ? 1 : 0;
        for (int r = 1; r <= 3; ++r)
            for (int k = 1; k <= 4; ++k) {
                const std::string path = NormalizeDataPath("texture\\" + LoginTileName(r, k));
                uint32_t size = 0;
                FileImage image = files.GetData(path.c_str(), &size);
                // Both checks must stop the test, since the next step reads the image and then the
                // decoded bitmap.
                ASSERT_TRUE(image) << Label(LoginTileName(r, k));
                CBitmapRes bitmap;
                ASSERT_TRUE(bitmap.LoadFromMemory(path.c_str(), image.get(), size));
                EXPECT_EQ(bitmap.GetColor(5, 5), tol::tools::DemoLoginTileColour(set, r, k));
            }
    }
    g_serviceType = savedService;
    g_loginBackground = savedBackground;
    // Tapes, titles, rating and mark are only checked for being present; colours are compared for
    // the tiles alone.
    for (const std::string& name : AllPictureNames()) {
        const std::string path = NormalizeDataPath("texture\\" + name);
        EXPECT_TRUE(files.IsExist(path.c_str())) << Label(name);
    }
}

// ---- One frame at rest --------------------------------------------------------

TEST_F(LoginBackgroundTest, FrameDrawsEveryPictureInOrderAt640x480) {
    Open(640, 480);  // c = b = 160
    const std::vector<Quad> quads = Frame();
    // The list is in drawing order, and later pictures lie over earlier ones. Tiles go down a
    // column before moving right, then come tape, rating and mark, and last the title, whose
    // pieces go R1, R3, R2, R4 for the same reason. The tape starts at 2.5 b = 400, and the rating
    // ends 10 pixels from the right edge: 640 - 10 - 203 = 427.
    const std::vector<std::pair<std::string, Rect>> want = {
        {"tile 1-1", {0, 0, 160, 160}},   {"tile 2-1", {0, 160, 160, 320}},   {"tile 3-1", {0, 320, 160, 480}},
        {"tile 1-2", {160, 0, 320, 160}}, {"tile 2-2", {160, 160, 320, 320}}, {"tile 3-2", {160, 320, 320, 480}},
        {"tile 1-3", {320, 0, 480, 160}}, {"tile 2-3", {320, 160, 480, 320}}, {"tile 3-3", {320, 320, 480, 480}},
        {"tile 1-4", {480, 0, 640, 160}}, {"tile 2-4", {480, 160, 640, 320}}, {"tile 3-4", {480, 320, 640, 480}},
        {"tape 1", {0, 400, 160, 480}},   {"tape 2", {160, 400, 320, 480}},   {"tape 3", {320, 400, 480, 480}},
        {"tape 4", {480, 400, 640, 480}}, {"rating", {427, 10, 630, 125}},    {"mark", {496, 384, 656, 464}},
        {"R1", {32, -9, 192, 151}},       {"R3", {32, 151, 192, 231}},        {"R2", {192, -9, 352, 151}},
        {"R4", {192, 151, 352, 231}},
    };
    // Stops on a different count, because the loop indexes both lists by the same number.
    ASSERT_EQ(quads.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(Label(quads[i].picture), want[i].first) << i;
        EXPECT_EQ(quads[i].rect, want[i].second) << want[i].first;
    }
    // The manager keeps these places as whole numbers, and later drags are added to them.
    EXPECT_EQ(mgr->m_tapeTop, 400);
    EXPECT_EQ(mgr->m_ratingX, 427);
    EXPECT_EQ(mgr->m_ratingY, 10);
}

// Lists only the pictures worth checking at that size, not the whole frame.
struct RestCase {
    const char* label;
    int width, height;
    std::vector<std::pair<const char*, Rect>> rects;
};

// A case prints as its label, in failures and in ctest's names.
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.label; }

class LoginBackgroundRest : public LoginBackgroundTest, public ::testing::WithParamInterface<RestCase> {};

// Fractions of c and b truncate toward zero (the title's top at -9.5 is -9).
TEST_P(LoginBackgroundRest, FractionsTruncateTowardZero) {
    const RestCase& c = GetParam();
    Open(c.width, c.height);
    const std::vector<Quad> quads = Frame();
    // The position is cut to a whole number before the size is added. At 620 x 465, c = b = 155:
    // the title's top -9.5 becomes -9, and -9 + 155 gives 146, where adding first would give 145.
    // R3 then ends at 146 + 77.5, cut to 223.
    for (const auto& [label, rect] : c.rects) EXPECT_EQ(RectOf(quads, label), rect) << label;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoginBackgroundRest,
                         ::testing::Values(RestCase{"Screen1024x768",
                                                    1024,
                                                    768,
                                                    {{"R1", {51, 0, 307, 256}},
                                                     {"R4", {307, 256, 563, 384}},
                                                     {"mark", {793, 614, 1049, 742}},
                                                     {"rating", {811, 10, 1014, 125}},
                                                     {"tape 1", {0, 640, 256, 768}}}},
                                           RestCase{"Screen620x465",
                                                    620,
                                                    465,
                                                    {{"R1", {31, -9, 186, 146}},
                                                     {"R3", {31, 146, 186, 223}},
                                                     {"tape 2", {155, 387, 310, 465}},
                                                     {"mark", {480, 372, 635, 449}}}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LoginBackgroundTest, QuadsAreOverlayRecordsWithTheWholeTexture) {
    Open(640, 480);
    SetMouse({});
    gfx::null::ClearCalls();
    mgr->DrawLoginBackground();
    // Checked before DrawScene, while the records are still queued. The 22 are twelve tiles, four
    // tape pieces, the rating, the mark and four title pieces.
    ASSERT_EQ(g_renderer->m_alphaOverlayList.size(), 22u);
    for (const auto& [key, rp] : g_renderer->m_alphaOverlayList) {
        const CTexture* t = rp->tex;
        for (int i = 0; i < 4; ++i) {
            const tlvertex3d& v = rp->verts[i];
            EXPECT_FLOAT_EQ(v.rhw, 0.0999f);
            EXPECT_FLOAT_EQ(v.z, GetDepthFromRhw(0.0999f));
            EXPECT_EQ(v.diffuse, 0xFFFFFFFFu);
            // Odd vertices are on the right and vertices 2 and 3 at the bottom. A texture can be
            // larger than its picture, so the far edge is the used part: 160 used columns in a 256
            // wide texture would end at u = 0.625.
            EXPECT_FLOAT_EQ(v.u, i % 2 ? static_cast<float>(t->m_usedWidth) / t->m_width : 0.0f);
            EXPECT_FLOAT_EQ(v.v, i / 2 ? static_cast<float>(t->m_usedHeight) / t->m_height : 0.0f);
        }
    }
    EXPECT_TRUE(g_renderer->DrawScene());
}

// ---- Dragging -------------------------------------------------------------------

struct DragCase {
    // Frames run one after another on a fresh manager, and the expectations describe the state
    // after the last one.
    const char* what;
    int serviceType = 0;
    int loginBackground = 0;
    std::vector<MouseFrame> frames;
    uint8_t piece;  // chosen after the frames
    // One picture's rectangle in the last frame, or none.
    const char* picture = nullptr;
    // Compared only when a picture is named. The spare piece's cases name none and are checked
    // through spareX instead.
    Rect rect{};
    // How far the tape lies below its place at rest; the cases that do not touch the tape expect
    // 0.
    int tapeOffset = 0;
    int spareX = 0;
};

// At 640 x 480: c = b = 160. Areas at rest: rating (427..630, 10..125), mark
// (528..624, 384..448), title (16..288, 23..167), spare (352..560, 0..480), tape band
// y 432..480.
TEST_F(LoginBackgroundTest, DragTable) {
    // Some cases need tracing. The tape at offset 30 moved by -31 would land at -1, so that move
    // is refused whole and 30 stays; it is not cut to 0. A title dragged down 300 reaches y 323 to
    // 467, so a press at y 450 hits both it and the tape band. A rating whose x or y becomes
    // exactly 0 is put back to (427, 10) in the next frame, both coordinates together.
    const DragCase cases[] = {
        {"rating dragged", 0, 0, {{1, 500, 50}, {2, 495, 57, -5, 7}}, LOGINPIECE_RATING, "rating", {422, 17, 625, 132}},
        {"rating's left edge is outside",
         0,
         0,
         {{1, 427, 50}, {2, 420, 50, -7, 0}},
         LOGINPIECE_NONE,
         "rating",
         {427, 10, 630, 125}},
        {"rating's bottom edge is outside", 0, 0, {{1, 500, 125}}, LOGINPIECE_NONE},
        {"mark dragged", 0, 0, {{1, 560, 400}, {2, 564, 394, 4, -6}}, LOGINPIECE_MARK, "mark", {500, 378, 660, 458}},
        {"mark's right edge is outside", 0, 0, {{1, 624, 400}}, LOGINPIECE_NONE},
        {"title dragged", 0, 0, {{1, 100, 100}, {2, 110, 120, 10, 20}}, LOGINPIECE_TITLE, "R1", {42, 11, 202, 171}},
        {"title's top edge is outside", 0, 0, {{1, 100, 23}}, LOGINPIECE_NONE},
        {"tape band at any x",
         0,
         0,
         {{1, 5, 440}, {2, 900, 448, 800, 8}},
         LOGINPIECE_TAPE,
         "tape 3",
         {320, 408, 480, 488},
         8},
        {"tape band's top edge is outside", 0, 0, {{1, 5, 432}}, LOGINPIECE_NONE},
        {"tape dragged up past its start stays",
         0,
         0,
         {{1, 300, 450}, {2, 300, 480, 0, 30}, {2, 300, 449, 0, -31}},
         LOGINPIECE_TAPE,
         "tape 1",
         {0, 430, 160, 510},
         30},
        {"tape dragged back to its start",
         0,
         0,
         {{1, 300, 450}, {2, 300, 480, 0, 30}, {2, 300, 450, 0, -30}},
         LOGINPIECE_TAPE,
         "tape 1",
         {0, 400, 160, 480},
         0},
        {"title over the tape band: the tape wins",
         0,
         0,
         {{1, 100, 100}, {2, 100, 400, 0, 300}, {3, 100, 400}, {1, 100, 450}, {2, 100, 458, 0, 8}},
         LOGINPIECE_TAPE,
         "R1",
         {32, 291, 192, 451},
         8},
        {"rating over the mark: the mark wins",
         0,
         0,
         {{1, 500, 50}, {2, 500, 390, 0, 340}, {3, 500, 390}, {1, 560, 400}, {2, 564, 394, 4, -6}},
         LOGINPIECE_MARK,
         "rating",
         {427, 350, 630, 465}},
        {"spare piece with service 1 and background 1",
         1,
         1,
         {{1, 400, 200}, {2, 406, 190, 6, -10}},
         LOGINPIECE_SPARE,
         nullptr,
         {},
         0,
         6},
        {"no spare piece for service 0",
         0,
         1,
         {{1, 400, 200}, {2, 406, 200, 6, 0}},
         LOGINPIECE_NONE,
         nullptr,
         {},
         0,
         0},
        {"no spare piece for background 0", 1, 0, {{1, 400, 200}}, LOGINPIECE_NONE},
        {"no spare piece for background 128 (a negative byte)", 1, 128, {{1, 400, 200}}, LOGINPIECE_NONE},
        {"spare over the title: the spare wins",
         1,
         2,
         {{1, 400, 200}, {2, 300, 200, -100, 0}, {3, 300, 200}, {1, 270, 100}},
         LOGINPIECE_SPARE,
         nullptr,
         {},
         0,
         -100},
        {"double click chooses nothing, the last piece stays",
         0,
         0,
         {{1, 500, 50}, {3, 500, 50}, {4, 560, 400}, {2, 562, 400, 2, 0}},
         LOGINPIECE_RATING,
         "rating",
         {429, 10, 632, 125}},
        {"nothing moves after the release",
         0,
         0,
         {{1, 500, 50}, {3, 520, 70, 20, 20}, {0, 540, 90, 20, 20}},
         LOGINPIECE_RATING,
         "rating",
         {427, 10, 630, 125}},
        {"rating at x 0 jumps back",
         0,
         0,
         {{1, 500, 50}, {2, 73, 50, -427, 0}, {0, 73, 50}},
         LOGINPIECE_RATING,
         "rating",
         {427, 10, 630, 125}},
        {"rating at y 0 jumps back",
         0,
         0,
         {{1, 500, 50}, {2, 500, 40, 0, -10}, {0, 500, 40}},
         LOGINPIECE_RATING,
         "rating",
         {427, 10, 630, 125}},
        {"swapped buttons: the right one drags",
         0,
         0,
         {{1, 500, 50, 0, 0, true}, {2, 505, 50, 5, 0, true}},
         LOGINPIECE_RATING,
         "rating",
         {432, 10, 635, 125}},
    };
    Open(640, 480);
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new manager, the pieces would start where the previous case left them.
        NewManager();
        g_serviceType = static_cast<ServiceType>(c.serviceType);
        g_loginBackground = c.loginBackground;
        std::vector<Quad> quads;
        // Only the last frame's quads are kept, but all frames must run, since a held button moves
        // the piece an earlier press chose.
        for (const MouseFrame& f : c.frames) quads = Frame(f);
        EXPECT_EQ(mgr->m_draggedPiece, c.piece);
        if (c.picture) {
            EXPECT_EQ(RectOf(quads, c.picture), c.rect);
        }
        // Checked in all cases, so a drag that wrongly moves the tape or the spare piece as well
        // is noticed.
        EXPECT_EQ(mgr->m_tapeOffset, c.tapeOffset);
        EXPECT_EQ(mgr->m_spareX, c.spareX);
        EXPECT_EQ(mgr->m_spareY, 0) << "the spare piece only moves sideways";
    }
}

// The point (500, 50) lies inside the rating, so the left press would choose it if the swap were
// not respected. The right button is still at 0 from SetUp.
TEST_F(LoginBackgroundTest, SwappedButtonsIgnoreTheLeftOne) {
    Open(640, 480);
    g_mouse.m_buttonsSwapped = 1;
    g_mouse.m_leftState = 1;
    g_mouse.m_x = 500;
    g_mouse.m_y = 50;
    mgr->DrawLoginBackground();
    EXPECT_EQ(mgr->m_draggedPiece, LOGINPIECE_NONE);
    g_renderer->DrawScene();
}

TEST_F(LoginBackgroundTest, PositionsStopAtTheEndsOfTheirRange) {
    Open(640, 480);
    Frame({1, 300, 450});
    // Forty moves of 1000 add up to 40000, more than a signed 16-bit value holds. The offset must
    // stop at 32767 instead of wrapping to a negative number, and so must the tape's top, although
    // it starts from 400.
    for (int i = 0; i < 40; ++i) Frame({2, 300, 479, 0, 1000});
    EXPECT_EQ(mgr->m_tapeOffset, 32767);
    EXPECT_EQ(mgr->m_tapeTop, 32767);
    NewManager();
    Frame({1, 100, 100});
    // The pointer stays at (100, 100) while the title leaves it far behind: a held button follows
    // the chosen piece, not the area under the pointer.
    for (int i = 0; i < 40; ++i) Frame({2, 100, 100, -1000, 1000});
    EXPECT_EQ(mgr->m_titleX, -32768);
    EXPECT_EQ(mgr->m_titleY, 32767);
}

// ---- The code text ----------------------------------------------------------------

struct CodeTextCase {
    // The label becomes part of the test name; tapeDrag is the distance in pixels the tape is
    // pulled down before the text is drawn.
    const char* label;
    int width, height;
    int tapeDrag;
    bool shown;
};

void PrintTo(const CodeTextCase& c, std::ostream* os) { *os << c.label; }

class LoginCodeTextTest : public LoginBackgroundTest {
protected:
    void SetUp() override {
        LoginBackgroundTest::SetUp();
        // The registry is reloaded first, as the code text is read from it. The fixture's config
        // member already exists at this point, so both reloads see the temporary folder.
        tol::os::ReloadRegistry();
        ReloadLoginCodeText();
    }
    void TearDown() override {
        LoginBackgroundTest::TearDown();
        ReloadLoginCodeText();
        tol::os::ReloadRegistry();
    }

    // Neither black nor white, so both the letters and their outline stand out from it.
    // Comparisons mask off the top byte.
    static constexpr uint32_t kGrey = 0x00808080;

    // Drags the tape down, then draws the code text over a grey back buffer; the back
    // buffer afterwards.
    std::vector<uint32_t> DrawCode(int width, int height, int tapeDrag) {
        Open(width, height);
        // A point ten pixels above the bottom of the last tile row, which is inside the tape band:
        // 470 for height 480, 590 for 600 and 758 for 768.
        const int band = height / 3 * 3 - 10;
        if (tapeDrag) {
            Frame({1, 10, band});
            Frame({2, 10, band, 0, tapeDrag});
        }
        // A frame with no button pressed settles the tape's top, which decides whether the text is
        // shown. Filling the buffer afterwards wipes the background, so any pixel that differs
        // from grey comes from the code text.
        Frame({0, 0, 0});
        FillBackBuffer(std::vector<uint32_t>(static_cast<size_t>(width) * height, kGrey));
        mgr->DrawLoginCodeText();
        return ReadBackBuffer();
    }

    // Declared before config, which needs its path; members are built in this order and destroyed
    // in reverse.
    tol::test::TempDir dir;
    tol::test::ScopedConfigDir config{dir.path()};
};

class LoginCodeTextShown : public LoginCodeTextTest, public ::testing::WithParamInterface<CodeTextCase> {};

TEST_P(LoginCodeTextShown, OnlyWhenTheTapeIsLowEnough) {
    const CodeTextCase& c = GetParam();
    const std::vector<uint32_t> px = DrawCode(c.width, c.height, c.tapeDrag);
    // Counting changed pixels is enough here, as the test only asks whether anything was drawn;
    // its look is checked separately.
    int changed = 0;
    for (uint32_t p : px) changed += (p & 0xFFFFFF) != kGrey;
    EXPECT_EQ(changed > 0, c.shown) << "tape top " << mgr->m_tapeTop;
}

// The cases surround a limit of 80 pixels above the bottom. At 800 x 600 the tape rests at 500, so
// 519 hides the text and 520 shows it; at 1024 x 768 it rests at 640, with 687 and 688 on either
// side. At 640 x 480 the resting place 400 is already the limit.
INSTANTIATE_TEST_SUITE_P(Sizes, LoginCodeTextShown,
                         ::testing::Values(CodeTextCase{"Screen640x480", 640, 480, 0, true},
                                           CodeTextCase{"Screen800x600", 800, 600, 0, false},
                                           CodeTextCase{"Screen800x600TapeDown19", 800, 600, 19, false},
                                           CodeTextCase{"Screen800x600TapeDown20", 800, 600, 20, true},
                                           CodeTextCase{"Screen1024x768TapeDown47", 1024, 768, 47, false},
                                           CodeTextCase{"Screen1024x768TapeDown48", 1024, 768, 48, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LoginCodeTextTest, HiddenBeforeTheFirstBackground) {
    // No Frame call comes before the text, so the manager has not yet placed the tape, and the
    // buffer must stay grey throughout.
    Open(640, 480);
    FillBackBuffer(std::vector<uint32_t>(640u * 480u, kGrey));
    mgr->DrawLoginCodeText();
    for (uint32_t p : ReadBackBuffer()) ASSERT_EQ(p & 0xFFFFFF, kGrey);
}

TEST_F(LoginCodeTextTest, WhiteTextWithABlackOutlineAtTheBottomRight) {
    const int W = 640, H = 480;
    const std::vector<uint32_t> px = DrawCode(W, H, 0);
    const auto [textWidth, textHeight] = MeasureText(kDefaultLoginCodeText, 0, 0, 12, false);
    ASSERT_GT(textWidth, 0);
    // The text ends 30 pixels from the right edge, so its start depends on the measured width.
    const int x = W - textWidth - 30;
    auto at = [&](int px_, int py) { return px[static_cast<size_t>(py) * W + px_] & 0xFFFFFF; };
    int white = 0, black = 0;
    for (int y = 0; y < H; ++y)
        for (int i = 0; i < W; ++i) {
            const uint32_t p = at(i, y);
            if (p == kGrey) continue;
            // Nothing outside the text's box grown by the one-pixel outline.
            ASSERT_GE(i, x - 1);
            ASSERT_LE(i, x + textWidth);
            ASSERT_GE(y, H - 17);
            ASSERT_LT(y, H - 16 + textHeight + 1);
            if (p == 0xFFFFFF) {
                ++white;
                // Each white pixel has no grey left beside it: the outline closes it in.
                for (auto [ox, oy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    EXPECT_NE(at(i + ox, y + oy), kGrey) << i << "," << y;
            } else if (p == 0) {
                ++black;
            }
        }
    // The lower bound rules out a few stray pixels passing as text. Thin strokes have more outline
    // around them than white inside, hence more black.
    EXPECT_GT(white, 20);
    EXPECT_GT(black, white);
}

TEST_F(LoginCodeTextTest, CodeTextIsASetting) {
    // Five groups of seven characters and four hyphens: 35 + 4 = 39.
    EXPECT_EQ(std::strlen(kDefaultLoginCodeText), 39u);
    EXPECT_TRUE(IsLoginCodeTextForm(kDefaultLoginCodeText));
    // The rejected entries each break one rule, so a failure points to the rule that was lost.
    const std::pair<const char*, bool> forms[] = {
        {"ABCDEFG-1234567-ZZZZZZZ-0000000-A1B2C3D", true},
        {"ABCDEFG-1234567-ZZZZZZZ-0000000-A1B2C3", false},    // 38 characters
        {"ABCDEFG-1234567-ZZZZZZZ-0000000-A1B2C3DE", false},  // 40
        {"abcdefg-1234567-ZZZZZZZ-0000000-A1B2C3D", false},   // small letters
        {"ABCDEFG_1234567-ZZZZZZZ-0000000-A1B2C3D", false},   // another joint
        {"ABCDEFGH-234567-ZZZZZZZ-0000000-A1B2C3D", false},   // a hyphen out of place
        {"", false},
    };
    for (const auto& [text, ok] : forms) EXPECT_EQ(IsLoginCodeTextForm(text), ok) << text;

    // This first read must come before the value is written; it is what makes the next check show
    // that the text is kept and not read again.
    EXPECT_EQ(GetLoginCodeText(), kDefaultLoginCodeText) << "no value: the default";
    tol::os::RegKey key;
    ASSERT_TRUE(key.Create(tol::os::Hive::CurrentUser, kLoginCodeTextKey));
    ASSERT_TRUE(key.SetString(kLoginCodeTextValue, "ABCDEFG-1234567-ZZZZZZZ-0000000-A1B2C3D"));
    EXPECT_EQ(GetLoginCodeText(), kDefaultLoginCodeText) << "read once";
    ReloadLoginCodeText();
    EXPECT_EQ(GetLoginCodeText(), "ABCDEFG-1234567-ZZZZZZZ-0000000-A1B2C3D");
    // A stored value of the wrong form is not drawn as it is; after the reload the default takes
    // its place.
    ASSERT_TRUE(key.SetString(kLoginCodeTextValue, "not a code"));
    ReloadLoginCodeText();
    EXPECT_EQ(GetLoginCodeText(), kDefaultLoginCodeText);
}

// ---- Wallpaper and bitmaps to the screen ------------------------------------------

std::unique_ptr<CBitmapRes> Bitmap(int width, int height, uint32_t colour) {
    // Goes through a real BMP file in memory, so the bitmap is filled by the same loader as a
    // picture from disk. The file has 24 bits per pixel, so the colour's top byte is not stored.
    // The caller owns the result.
    auto bitmap = std::make_unique<CBitmapRes>();
    tol::tools::ArgbImage image{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour)};
    const std::vector<uint8_t> file = tol::tools::WriteBmp24(image);
    EXPECT_TRUE(bitmap->LoadFromMemory("x.bmp", file.data(), static_cast<uint32_t>(file.size())));
    return bitmap;
}

TEST_F(LoginBackgroundTest, WallpaperIsDrawnCentredOverTheUIArea) {
    Open(640, 480);
    // Smaller than the screen on purpose, so that centring shows: (640 - 600) / 2 = 20 at the left
    // and (480 - 400) / 2 = 40 at the top. The 4 x 2 picture is stretched over the whole area.
    mgr->SetUISize(600, 400);
    auto first = Bitmap(4, 2, 0xFF102030);
    mgr->SetWallpaper(first.get());
    ASSERT_NE(mgr->m_wallpaper, nullptr);
    // Kept to prove below that a second picture reuses this surface.
    CSurface* surface = mgr->m_wallpaper;

    // Set by hand so that the clearing done by DrawWallpaper can be seen.
    mgr->m_playerDataInvalidated = 1;
    gfx::null::ClearCalls();
    mgr->DrawWallpaper();
    EXPECT_EQ(mgr->m_playerDataInvalidated, 0);
    ASSERT_TRUE(g_renderer->DrawScene());
    const std::vector<Quad> quads = RecordedQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].rect, (Rect{20, 40, 620, 440}));

    // A picture of another size is written into the surface made for the first.
    auto second = Bitmap(8, 8, 0xFF405060);
    mgr->SetWallpaper(second.get());
    EXPECT_EQ(mgr->m_wallpaper, surface);
    auto* texture = dynamic_cast<CTexture*>(surface);
    ASSERT_NE(texture, nullptr);
    const std::vector<uint16_t> texels = Texels(*texture);
    ASSERT_FALSE(texels.empty());
    // The texel has one alpha bit and five bits per colour: 0x40, 0x50 and 0x60 shift down to 8,
    // 10 and 12, which gives 0xA14C.
    EXPECT_EQ(texels[0], 0x8000 | (0x40 >> 3) << 10 | (0x50 >> 3) << 5 | (0x60 >> 3));

    // A null picture removes the wallpaper, and the next draw must then add no quad.
    mgr->SetWallpaper(nullptr);
    EXPECT_EQ(mgr->m_wallpaper, nullptr);
    mgr->m_playerDataInvalidated = 1;
    gfx::null::ClearCalls();
    mgr->DrawWallpaper();
    EXPECT_EQ(mgr->m_playerDataInvalidated, 0) << "cleared without a wallpaper too";
    ASSERT_TRUE(g_renderer->DrawScene());
    EXPECT_TRUE(RecordedQuads().empty());
}

TEST_F(LoginBackgroundTest, WallpaperWithoutASurfaceIsTriedAgain) {
    Open(640, 480);
    auto bitmap = Bitmap(4, 4, 0xFF102030);
    // The null backend fails the named call until the entry is cleared, which stands in for a
    // device that cannot create a texture.
    gfx::null::GetConfig().failures["Display::CreateSurface/texture"] = gfx::Result::Failed;
    mgr->SetWallpaper(bitmap.get());
    // The pointer must stay null after the failure; a wallpaper object without a surface would
    // keep the second call from making a new one.
    EXPECT_EQ(mgr->m_wallpaper, nullptr);
    gfx::null::GetConfig().failures.clear();
    mgr->SetWallpaper(bitmap.get());
    ASSERT_NE(mgr->m_wallpaper, nullptr);
    EXPECT_TRUE(mgr->m_wallpaper->m_surface);
    mgr->FreeWallpaper();
    EXPECT_EQ(mgr->m_wallpaper, nullptr);
    // Freeing twice must do no harm, since the first call leaves the pointer null.
    mgr->FreeWallpaper();
}

TEST_F(LoginBackgroundTest, BitmapToTheScreenLastsUntilItsFrameIsDrawn) {
    Open(640, 480);
    // A null bitmap is accepted and draws nothing, which is why only two quads are expected below.
    DrawBitmapToScreen(5, 6, nullptr);
    auto logo = Bitmap(3, 2, 0xFF00FF00);
    DrawBitmapToScreen(5, 6, logo.get());
    // The same bitmap is queued twice before the scene is drawn, so the second call must not take
    // away what the first still needs. The 3 x 2 picture keeps its size: (5, 6) leads to (8, 8).
    DrawBitmapToScreen(7, 8, logo.get());
    // The pictures' textures are still there when the frame is drawn (asan would see it).
    gfx::null::ClearCalls();
    ASSERT_TRUE(g_renderer->DrawScene());
    const std::vector<Quad> quads = RecordedQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].rect, (Rect{5, 6, 8, 8}));
    EXPECT_EQ(quads[1].rect, (Rect{7, 8, 10, 10}));
    // Ends the frame, after which bitmaps from earlier frames may go; the call that follows shows
    // that drawing still works then.
    g_renderer->Flip(false);
    DrawBitmapToScreen(0, 0, logo.get());
    ASSERT_TRUE(g_renderer->DrawScene());
}

// ---- The login mode's frame -------------------------------------------------------

TEST_F(LoginBackgroundTest, LoginModeFrameDrawsTheBackgroundAndPresentsIt) {
    Open(640, 480);
    g_windowMgr.SetUISize(640, 480);  // the mode draws through the program's manager
    // Saved by hand, as the fixture's guard does not cover this flag.
    const int savedActive = g_isAppActive;
    g_isAppActive = 1;
    const struct {
        int serviceType;
        size_t quads;
    } cases[] = {{0, 22}, {14, 22}, {2, 0}, {12, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serviceType);
        g_serviceType = static_cast<ServiceType>(c.serviceType);
        CLoginMode mode;
        gfx::null::ClearCalls();
        // The counter runs on across the cases, so the difference is compared and not the value
        // itself.
        const uint32_t frames = g_renderer->m_frameCounter;
        mode.OnUpdate();
        // Types 2 and 12 draw no background, yet their frame must still be cleared once and
        // presented like the others.
        EXPECT_EQ(RecordedQuads().size(), c.quads);
        EXPECT_EQ(g_renderer->m_frameCounter, frames + 1) << "the frame is presented";
        EXPECT_EQ(gfx::null::CountCalls("Device::Clear"), 1u);
    }
    g_isAppActive = savedActive;
}

TEST_F(LoginBackgroundTest, LoginModeSetsItsWallpaperAgainAfterADisplayLoss) {
    Open(640, 480);
    g_windowMgr.SetUISize(640, 480);
    tol::test::GameFolder game;
    // The mode gets the name in code page 949 bytes, while the file on disk is written under the
    // same folder name in UTF-8. The lookup has to bring the two together for the picture to be
    // found.
    const std::string name = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\login_interface\\back.bmp";
    game.write("data/texture/유저인터페이스/login_interface/back.bmp",
               tol::tools::WriteBmp24({2, 2, std::vector<uint32_t>(4, 0xFF336699)}));
    const int savedActive = g_isAppActive;
    g_isAppActive = 1;
    CLoginMode mode;
    mode.SetWallpaperName(name);
    mode.OnUpdate();
    // Naming the picture and running one update does not set it. The wallpaper that appears after
    // the second update can therefore only come from the restore path.
    EXPECT_EQ(g_windowMgr.m_wallpaper, nullptr) << "the mode sets it when its picture changes";
    // Imitates a lost display; the next update has to set the wallpaper again and reset the flag.
    g_needRestore = 1;
    mode.OnUpdate();
    EXPECT_EQ(g_needRestore, 0);
    EXPECT_NE(g_windowMgr.m_wallpaper, nullptr);
    // The wallpaper belongs to the program's own manager, which TearDown does not reset, so it is
    // freed here. The shared resource manager is emptied below for the same reason: the picture
    // would otherwise stay loaded for later tests.
    g_windowMgr.FreeWallpaper();
    g_isAppActive = savedActive;
    GetResMgr()->UnloadAll();
}

}  // namespace
