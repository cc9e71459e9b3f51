// Names of parametrised test cases from the case's own label, so ctest names the case:
//
//     INSTANTIATE_TEST_SUITE_P(Cases, XmlTextTest, testing::Values(...),
//                              tol::test::NameFromLabel(&TextCase::what));
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace tol::test {

// "Ctrl+C in password mode" -> "CtrlCInPasswordMode": the letters and digits of each
// word, capitalised; an apostrophe keeps the word whole ("parent's" -> "Parents").
inline std::string CaseName(std::string_view label) {
    std::string name;
    bool wordStart = true;
    for (const char c : label) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            name += wordStart ? static_cast<char>(std::toupper(u)) : c;
            wordStart = false;
        } else if (c != '\'') {
            wordStart = true;
        }
    }
    return name.empty() ? "Case" : name;
}

// A name generator that takes the label from a member of the case.
template <typename Case, typename Label>
auto NameFromLabel(Label Case::*label) {
    return [label](const testing::TestParamInfo<Case>& info) { return CaseName(info.param.*label); };
}

}  // namespace tol::test
