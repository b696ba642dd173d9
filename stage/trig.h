// Sine and cosine that give the same bits on every machine the game runs on.
//
// The C libraries round these differently in the last bit (Linux's is
// correctly rounded; MinGW's goes through the x87 unit; the browser's is
// yet another), and one bit is enough for a flyer to drift a pixel and a
// replay to part ways. These use nothing but IEEE additions and
// multiplications, carried in double-double precision and rounded once at
// the end, so they land on the correctly rounded result.
#pragma once

double Sine(double x);
double Cosine(double x);
