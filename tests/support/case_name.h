// Names the cases of a parameterised suite after their own `name` or `what`
// field, or after the cell code they stand on, so that a failing case says
// which one it is instead of printing its bytes.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// "one pixel into her box" -> "OnePixelIntoHerBox"; gtest takes letters,
// digits and underscores only.
inline std::string CaseNameOf(const std::string& words)
{
    std::string out;
    bool startWord = true;
    for (const char ch : words) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) {
            out += startWord ? static_cast<char>(std::toupper(c)) : ch;
            startWord = false;
        } else {
            startWord = true;
        }
    }
    return out;
}

struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        if constexpr (requires { info.param.name; }) return CaseNameOf(info.param.name);
        else if constexpr (requires { info.param.what; }) return CaseNameOf(info.param.what);
        else return "Cell" + std::to_string(info.param.code);
    }
};
