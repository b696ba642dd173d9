// Numbers on the tools' command lines: whole, unsigned, and in range.
#pragma once

// True when text is nothing but decimal digits (no sign, no spaces, no
// trailing letters) naming a number from least to most; value is then that
// number.
bool ReadWholeNumber(const char* text, unsigned long long least, unsigned long long most, unsigned long long& value);
