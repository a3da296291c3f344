// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Pasted command lines are split into words as a POSIX shell splits quoted words.
#include <gtest/gtest.h>

#include <QStringList>

#include "ShellWords.h"

namespace vortane {
namespace {

TEST(ShellWordsTest, SplitsWordsAsAShellWould)
{
    const struct {
        const char* line;
        QStringList words;
    } cases[] = {
        {"a  b\tc\n", {"a", "b", "c"}},
        {R"(a\ b 'c d' "e \" f\\ \x" g''h 'i\j')", {"a b", "c d", R"(e " f\ \x)", "gh", R"(i\j)"}},
        {"'$HOME' \"$(x)\" `y`", {"$HOME", "$(x)", "`y`"}},
        {"'' \"\"", {"", ""}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        const auto words = SplitShellWords(QString::fromUtf8(c.line));
        ASSERT_TRUE(words) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    for (const char* bad : {"'a", "\"a", "a\\"}) {
        EXPECT_FALSE(SplitShellWords(QString::fromUtf8(bad))) << bad;
    }
}

}  // namespace
}  // namespace vortane
