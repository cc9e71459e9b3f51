// Whole-degree trigonometry tables, filled once at start-up and only read after,
// so the actor and effect code never calls sine or cosine per vertex.
#pragma once

constexpr int kTrigTableSize = 361;  // degrees 0..360

// Indexed by whole degree 0..360; read directly by the screen wave and by actor
// and effect code.
extern float g_degToRadTable[kTrigTableSize];
extern float g_sinTable[kTrigTableSize];
extern float g_cosTable[kTrigTableSize];
extern float g_negDegToRadTable[kTrigTableSize];
extern float g_negSinTable[kTrigTableSize];

void InitTrigTables();

// Any integer number of degrees; beyond +-360 it is reduced with the sign kept
// (721 -> 1, -721 -> -1), and +-360 themselves are not reduced.
float DegToRadTable(int deg);
float SinTable(int deg);
float CosTable(int deg);
