/*
 * Fills tables with one entry per whole degree and answers lookups from them. InitTrigTables has
 * to run first; until then the entries are 0.
 */
#include "render/math/trig_table.h"

#include <cmath>

float g_degToRadTable[kTrigTableSize];
float g_sinTable[kTrigTableSize];
float g_cosTable[kTrigTableSize];
float g_negDegToRadTable[kTrigTableSize];
float g_negSinTable[kTrigTableSize];

void InitTrigTables() {
    for (int i = 0; i < kTrigTableSize; ++i) {
        // pi as 3.141592, in double, then rounded: the data was tuned against these values
        float rad = static_cast<float>(i / 180.0 * 3.141592);
        g_degToRadTable[i] = rad;
        g_sinTable[i] = static_cast<float>(std::sin(rad));
        g_cosTable[i] = static_cast<float>(std::cos(rad));
        g_negDegToRadTable[i] = -rad;
        g_negSinTable[i] = -g_sinTable[i];
    }
}

namespace {
// The remainder keeps the sign of deg: -725 gives -5, which SinTable looks up as entry 5 of the
// negated table.
int Reduce(int deg) { return (deg > 360 || deg < -360) ? deg % 360 : deg; }
}  // namespace

float DegToRadTable(int deg) {
    deg = Reduce(deg);
    return deg >= 0 ? g_degToRadTable[deg] : g_negDegToRadTable[-deg];
}

float SinTable(int deg) {
    deg = Reduce(deg);
    return deg >= 0 ? g_sinTable[deg] : g_negSinTable[-deg];
}

float CosTable(int deg) {
    deg = Reduce(deg);
    // cos(-a) equals cos(a), so both signs share one table.
    return deg >= 0 ? g_cosTable[deg] : g_cosTable[-deg];
}
