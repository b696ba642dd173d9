/*
 * Gives the title state its zero start and the screen and score functions empty bodies.
 */
#include "app/title.h"

int32_t TitlePhase;
int32_t TitleClock;
const char* TopScoreFile = "SaveData.dat";

void UpdateTitle(const PadHoldCounters&, PlayerState&) {}
void DrawTitle(const PlayerState&) {}
void ReadTopScore(PlayerState&) {}
void WriteTopScore(PlayerState&) {}
