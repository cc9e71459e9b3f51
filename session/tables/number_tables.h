// The keyed number lists of the session's table code ('#'-ended key and numbers, '@'
// ends a record) and a count grading. Nothing in the client loads such a table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using KeyedNumberTable = std::vector<std::pair<std::string, std::vector<int32_t>>>;

void ParseKeyedNumberTable(std::string_view text, KeyedNumberTable& table);
// True when the file could be opened; the table is sorted by key in byte order.
bool LoadKeyedNumberTable(KeyedNumberTable& table, const char* fileName);
// 4 above 40, 3 for 21..40, 2 for 10..20, 1 below 10.
int GradeOfCount(int count);
