// What the pet record handler hands the item description window (window 12) with
// UM_ADDTEXT when the record is a pet egg's: the egg's pet as the window shows it.
#pragma once

#include <cstdint>
#include <string>

struct PetEggState {
    int16_t level = -1;  // -1: no pet egg shown
    int16_t fullness = -1;
    int16_t intimacy = -1;
    int16_t accessory = -1;  // above 0: an accessory is worn
    int32_t nameChanged = 0;
    std::string name;
};
