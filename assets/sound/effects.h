// The game's sound effects, each a short recipe of synthesizer tones.
#pragma once

#include <vector>

constexpr int EffectCount = 22;

// File name (in the sound folder) of effect i, 0 <= i < EffectCount.
const char* EffectFile(int i);

// How far effect i sits over (or under) the other effects' level, in dB.
double EffectLevelDb(int i);

// Called by WriteSounds for each effect in turn: renders effect i, unlevelled.
std::vector<float> RenderEffect(int i);
