// SPDX-License-Identifier: GPL-3.0-or-later
// The manual pages keep up with the programs: every command and every option that a
// program's --help prints is in its page.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// What `command` prints on its standard output.
std::string output(const std::string& command) {
    std::string text;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return text;
    std::array<char, 4096> buffer;
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        text.append(buffer.data(), n);
    pclose(pipe);
    return text;
}

// A page's source as it reads: font changes dropped, "\-" as "-".
std::string pageText(const std::string& name) {
    std::ifstream in(std::string(TOLMIRA_PACKAGING_DIR "/") + name);
    std::stringstream source;
    source << in.rdbuf();
    std::string text = std::regex_replace(source.str(), std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// The options a help text names: a word of one or two dashes and letters, standing alone.
std::set<std::string> optionsIn(const std::string& help) {
    static const std::regex option(R"((^|[^\w-])(--?[a-zA-Z][\w-]*))");
    std::set<std::string> found;
    for (std::sregex_iterator i(help.begin(), help.end(), option), end; i != end; ++i)
        found.insert((*i)[2]);
    return found;
}

// Whether `word` stands alone in `text`, not as a part of a longer word or option.
bool named(const std::string& text, const std::string& word) {
    const std::regex alone("(^|[^\\w-])" + std::regex_replace(word, std::regex("-"), "\\-") +
                           "($|[^\\w-])");
    return std::regex_search(text, alone);
}

TEST(ManualPagesTest, CliPageHasEveryCommandAndOption) {
    const std::string cli = TOLMIRA_CLI_PATH;
    const std::string help = output(cli + " --help");
    const std::string page = pageText("tolmira-cli.1");
    ASSERT_FALSE(page.empty());

    static const std::regex usageLine(R"(^  tolmira-cli ([a-z]+))", std::regex::multiline);
    std::set<std::string> commands;
    for (std::sregex_iterator i(help.begin(), help.end(), usageLine), end; i != end; ++i)
        commands.insert((*i)[1]);
    ASSERT_GE(commands.size(), 8u) << help;

    std::set<std::string> options = optionsIn(help);
    for (const std::string& command : commands) {
        EXPECT_TRUE(named(page, "tolmira-cli " + command)) << "no command " << command;
        const std::set<std::string> own = optionsIn(output(cli + " " + command + " --help"));
        options.insert(own.begin(), own.end());
    }
    for (const std::string& option : options)
        EXPECT_TRUE(named(page, option)) << "no option " << option;
}

TEST(ManualPagesTest, GamePageHasEveryOption) {
#ifdef TOLMIRA_GAME_PATH
    const std::string help = output(std::string("\"") + TOLMIRA_GAME_PATH + "\" --help");
    const std::string page = pageText("tolmira.6");
    ASSERT_FALSE(page.empty());
    const std::set<std::string> options = optionsIn(help);
    ASSERT_GE(options.size(), 4u) << help;
    for (const std::string& option : options)
        EXPECT_TRUE(named(page, option)) << "no option " << option;
#else
    GTEST_SKIP() << "the game is not built";
#endif
}

} // namespace
