// Field helpers the zone handlers share: the packed cell formats of the protocol and
// the move record the move handlers hand to an actor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A packed position, 3 bytes: x and y of 10 bits each, then a 4-bit direction.
void DecodePosDir(const uint8_t* packed, int& x, int& y, int& dir);

// A packed move, 6 bytes: start x, start y, end x, end y (10 bits each), then two
// 4-bit values (the sub-cell offsets the server sends).
void DecodeMoveData(const uint8_t* packed, int& startX, int& startY, int& endX, int& endY, int& sub1, int& sub2);

// What AM_MOVE carries: seven ints in the wire order the actors expect.
struct MoveRecord {
    int32_t serverTick = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t sub1 = 0;
    int32_t sub2 = 0;
    int32_t endX = 0;
    int32_t endY = 0;

    std::array<int32_t, 7> AsInts() const { return {serverTick, startX, startY, sub1, sub2, endX, endY}; }
};

// The record of a packed move at `packed`, moving at server time `serverTick`.
MoveRecord MakeMoveRecord(uint32_t serverTick, const uint8_t* packed);

// Packs a cell and a direction into 3 bytes, as the movement requests send them (the
// inverse of DecodePosDir for x, y in 0..1023).
void EncodePosDir(int x, int y, int dir, uint8_t out[3]);

// '(' and '*': the characters the chat code and the skill packets treat as markers.
inline bool IsParenOrStar(char c) { return c == '(' || c == '*'; }

// A map, sound, music or picture name from a packet names a file inside the game
// folder only when it is a plain base name: letters, digits, '_', '-' and '.', no
// separator, no "..", no drive.
bool IsPlainBaseName(std::string_view name);
// A picture name from a packet: as a plain base name, but it may also hold Korean
// letters in code page 949 (the illustration folder holds such names). Their bytes lie
// in 0x81..0xFE, and no trail byte is ever a separator, a ':' or a control byte.
bool IsPlainPictureName(std::string_view name);

// The text of a fixed-width field: up to its first NUL, at most `width` bytes. ok is
// false when the field holds no NUL (a name longer than its field).
std::string FieldText(const uint8_t* field, size_t width, bool* ok = nullptr);

// A ".gat" map name without its last four characters, whatever they are; a name of
// four characters or fewer becomes empty.
std::string MapNameWithoutExtension(std::string name);
