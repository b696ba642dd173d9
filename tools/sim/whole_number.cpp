#include "tools/sim/whole_number.h"

bool ReadWholeNumber(const char* text, unsigned long long least, unsigned long long most, unsigned long long& value)
{
    if (!text[0]) return false;
    unsigned long long number = 0;
    for (const char* c = text; *c; c++) {
        if (*c < '0' || *c > '9') return false;
        const unsigned digit = (unsigned)(*c - '0');
        // Past most, and so past any limit, before it can wrap.
        if (digit > most || number > (most - digit) / 10) return false;
        number = number * 10 + digit;
    }
    if (number < least) return false;
    value = number;
    return true;
}
