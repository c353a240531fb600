#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each of words stands in output, in this order; and output holds warning
// exactly when one of words does (no warning but those expected).
inline void expectSaidInOrder(const std::string& output, const std::vector<std::string>& words,
                              const std::string& warning)
{
    std::size_t from = 0;
    bool warns = false;
    for (const std::string& said : words) {
        const std::size_t at = output.find(said, from);
        EXPECT_NE(at, std::string::npos) << "\"" << said << "\" in\n" << output;
        from = at == std::string::npos ? from : at;
        warns = warns || said.find(warning) != std::string::npos;
    }
    EXPECT_EQ(output.find(warning) != std::string::npos, warns) << output;
}
