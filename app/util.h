// Small shared helpers: numbers with thousands separators, bounded printf-style
// formatting, case conversion that leaves double-byte characters alone, folder
// listing and removal, a registry key wrapper and the operator-account test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/registry.h"

// "%d" with a ',' before every group of three digits from the right (12345 -> 12,345).
// A leading '-' is not counted as a digit.
std::string FormatNumberWithCommas(int value);
// The same into a caller's buffer of the given size, cut to fit; returns the buffer.
char* FormatNumberWithCommas(int value, char* buffer, size_t size);

// Texts of fewer than 4 characters as atoi; else without ',' and '-', at most the
// first 9 remaining characters.
int ParseCommaNumber(const char* text);

// Hexadecimal digits from the last character down to the third: the first two (a
// prefix such as "0x") are always skipped; a non-digit still takes a position.
int HexToInt(const char* text);

// The last occurrence of ch, or null.
const char* FindLastChar(const char* text, char ch);

// A text that names where one argument goes with "%s", filled without printf (the
// text is data): the first "%s" takes the argument and "%%" is a '%'.
std::string FillTextArg(const std::string& format, const std::string& text);
// printf-style formatting into out, cut at 4095 characters.
void FormatString(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// ASCII letters lowered in place; a byte of 0 or 0x80 and above starts a double-byte
// character, which is left as it is together with the byte after it.
void MakeLowerString(std::string& text);
void MakeUpperString(std::string& text);
void MakeLowerStringList(std::vector<std::string>& texts);
void MakeUpperStringList(std::vector<std::string>& texts);

// Game-folder paths (relative, backslashes). Names of files and folders matching
// the pattern ("*" and "?", any case) at folder + pattern, without "." and "..".
void ListFiles(std::vector<std::string>& out, const std::string& folder, const std::string& pattern);
// Deletes a folder with everything under it; errors are ignored.
void RemoveDirectoryTree(const std::string& folder);
// Creates every folder along a '\'-separated path; false when one can't be made or
// the path is empty.
bool MakeDirectoryPath(const std::string& path);

// The wall clock in seconds (the platform fake clock's seconds while a test sets it).
int32_t Time32();

// A registry key wrapper (nothing in the client calls it; the settings code uses the
// registry directly).
class CRegistryKey {
public:
    bool Open(tol::os::Hive root, const std::string& subKey);
    bool Create(tol::os::Hive root, const std::string& subKey);
    void Close() { m_key.Close(); }
    bool IsOpen() const { return m_key.IsOpen(); }
    bool SetValue(const std::string& name, tol::os::RegType type, const void* data, size_t size);
    bool GetValueSize(const std::string& name, size_t& size) const;
    // True only when the value exists with the expected type and fits size; size
    // becomes the stored size.
    bool GetValue(const std::string& name, tol::os::RegType type, void* data, size_t& size) const;

private:
    tol::os::RegKey m_key;
};

// Operator accounts of the home service (service type 0); configuration data.
extern std::vector<uint32_t> g_operatorAidList;
bool IsOperatorAid(uint32_t aid);

// Setting: registry stand-in, HKEY_CURRENT_USER key "Software\tolclient\accounts",
// string value "OperatorAids": the account ids in decimal, separated by blanks or
// commas. Replaces the list; a missing value leaves it empty.
inline constexpr const char* kOperatorAidRegKey = "Software\\tolclient\\accounts";
inline constexpr const char* kOperatorAidValue = "OperatorAids";
void LoadOperatorAidList();
