// Balloon texts: small top-level windows of text over the game (chat lines over
// actors, tooltips, notices) and the name plates of characters. A balloon sizes
// itself to its lines, counts its age in frames in the window's reserved word and
// lets clicks pass through. The translucent kind lays its text on a dark box that the
// window manager fills on the screen beneath its picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/window.h"

// The font type of a translucent balloon's lines by text kind (1 .. 9 the embedded
// fonts 20 .. 28, anything else 0).
int BalloonFontType(int textKind);

class UIBalloonText : public UIWindow {
public:
    UIBalloonText() = default;

    bool IsHitTestable() override;
    void OnProcess() override;
    void OnDraw() override;

    // An empty text is ignored; lines of at most maxBytes bytes.
    void SetText(const std::string& text, int maxBytes);
    void AddLine(const std::string& text);
    // index -1 is the last line; an empty text changes nothing.
    void SetLine(const std::string& text, int index);
    void SetFontHeight(int height);
    const std::vector<std::string>& GetLines() const { return m_strings; }
    int GetAge() const { return m_reserved; }

    uint8_t m_isFlag = 0;  // read only by owners
    int32_t m_fontHeight = 12;
    std::vector<std::string> m_strings;
    uint32_t m_fontColor = 0xFFFFFF;
    uint32_t m_bgColor = 0;  // shadow or outline colour
    int16_t m_textKind = 0;

protected:
    // Sizes the balloon to its lines and invalidates it.
    void Relayout();
};

class UITransBalloonText : public UIBalloonText {
public:
    static constexpr uint32_t kBoxColor = 0x66000000;

    UITransBalloonText() = default;

    void Resize(int w, int h) override;
    void Move(int x, int y) override;
    bool GetTransBoxInfo(TransBoxInfo* box) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;

    void SetTextColored(const std::string& text, uint32_t colour);
    void AddTextColored(const std::string& text, uint32_t colour);
    void SetBoxColor(uint32_t argb) { m_transBox.color = argb; }

    TransBoxInfo m_transBox;
    std::vector<uint32_t> m_lineColors;  // 0: the text colour
    uint32_t m_outlineColor = 0x5C5C5C;
};

// One line with colour codes.
class UIColorTransBalloonText : public UITransBalloonText {
public:
    UIColorTransBalloonText() = default;
    void OnDraw() override;
};

// What the name packet sends for a character, in its order.
struct NameBalloonRecord {
    std::string name;
    std::string second;  // beside the name
    std::string third;   // the second line
    std::string fourth;  // beside the third
};

class UINameBalloonText : public UIBalloonText {
public:
    UINameBalloonText() = default;

    void OnDraw() override;

    // ---- Operations added to the window's table
    // A null name is ignored.
    virtual void SetEmblem(const char* name);
    // cutAtHash: the name ends before its first "#".
    virtual void SetNameRecord(const NameBalloonRecord& record, bool cutAtHash);
    virtual void SetSingleName(const std::string& text);

    std::string m_emblemName;
    int32_t m_plateWidth = 0;

protected:
    int NameWeight() const;
    int NameWidth(const std::string& text);
    int NameStackedHeight(const std::string& text);
    // The plate's lines for a record; vertical plates use the plain brackets everywhere.
    void BuildNameLines(const NameBalloonRecord& record, bool cutAtHash, bool plainBrackets);
    // Draws the emblem when it exists; false when there is none.
    bool DrawEmblem(int x, int y);
};

// The name plate written in vertical columns.
class UIVerticalNameBalloonText : public UINameBalloonText {
public:
    UIVerticalNameBalloonText() = default;

    void OnDraw() override;
    void SetEmblem(const char* name) override;
    void SetNameRecord(const NameBalloonRecord& record, bool cutAtHash) override;
    void SetSingleName(const std::string& text) override;

    int32_t m_plateHeight = 0;
};

