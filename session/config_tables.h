// Puts the session's table reader behind the configuration's table reading: localized
// names through the language object, bytes through the file layer, '#'-ended texts of
// mode 0 for "etcinfo.txt" and "msgStringTable.txt".
#pragma once

#include "app/client_info.h"
#include "app/language.h"
#include "session/table_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline void InstallConfigTableReading()
{
    SetTableFileAccess({[](const std::string& n) { return g_language ? g_language->GetLocalizedPath(n) : n; },
                        [](const std::string& n) -> std::optional<std::vector<uint8_t>> {
                            std::string bytes;
                            if (!ReadClientFile(n, bytes)) return std::nullopt;
                            return std::vector<uint8_t>(bytes.begin(), bytes.end());
                        }});
    GetClientInfoServices().readTable = [](std::vector<std::string>& texts, const std::string& name) {
        CTableReader reader;
        std::vector<const char*> tokens;
        const bool ok = reader.Read(tokens, name, CTableReader::FIELDS);
        texts.assign(tokens.begin(), tokens.end());
        return ok;
    };
}
