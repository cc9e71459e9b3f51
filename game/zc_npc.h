// What the NPC handlers share with the shop handlers and the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The pieces of an NPC menu between ':' separators; empty pieces are no choices.
std::vector<std::string> SplitNpcChoices(const std::string& text);
// The NPC shop's goods records (11 bytes each) from `from` to the end, into the shop list.
void AddShopBuyRecords(const uint8_t* packet, size_t length, size_t from);
