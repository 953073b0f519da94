// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the splitter of a file of many games. The games it finds must
// stand in order inside the text, be the same whatever the pieces the text comes in, and
// be found again, alone and whole, in each game's own bytes; the reader must agree with
// the tags it lists and refuse a game it marks.
#include "record/pdn_reader.h"
#include "record/pdn_splitter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "pdn_split_fuzz: %s\n", what);
    std::abort();
}

bool sameGame(const tolmira::SplitGame& a, const tolmira::SplitGame& b) {
    for (std::size_t i = 0; i < tolmira::splitFieldCount; ++i)
        if (a.field(tolmira::SplitField(i)) != b.field(tolmira::SplitField(i)))
            return false;
    return a.plies == b.plies && a.windows1251 == b.windows1251 && a.problem == b.problem &&
           a.blackStarts == b.blackStarts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<tolmira::SplitGame> games = tolmira::splitPdn(text);

    std::uint64_t end = 0;
    for (const tolmira::SplitGame& g : games) {
        if (g.offset < end || g.length == 0 || g.offset + g.length > size)
            fail("a game's bytes are out of order or outside the text");
        end = g.offset + g.length;
    }

    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 13;
    std::vector<tolmira::SplitGame> pieces;
    tolmira::PdnSplitter splitter([&](tolmira::SplitGame&& g) { pieces.push_back(std::move(g)); });
    for (std::size_t at = 0; at < size; at += piece)
        splitter.feed(text.substr(at, piece));
    splitter.finish();
    if (pieces.size() != games.size())
        fail("the text in pieces gives another number of games");
    for (std::size_t i = 0; i < games.size(); ++i)
        if (!sameGame(pieces[i], games[i]) || pieces[i].offset != games[i].offset ||
            pieces[i].length != games[i].length || pieces[i].line != games[i].line)
            fail("the text in pieces gives other games");

    for (const tolmira::SplitGame& g : games) {
        const std::string_view bytes = text.substr(g.offset, g.length);
        // Alone, a game that starts with a byte order mark starts after it, as it should
        // only at the start of a text.
        if (bytes.starts_with("\xEF\xBB\xBF"))
            continue;
        const std::vector<tolmira::SplitGame> alone = tolmira::splitPdn(bytes);
        if (alone.size() != 1 || !sameGame(alone[0], g) || alone[0].length != g.length)
            fail("a game's bytes alone are not that game");
        if (g.windows1251 || g.length > tolmira::pdnMaxSize)
            continue;
        const tolmira::PdnReadResult read = tolmira::readPdn(bytes, "fuzzed.pdn");
        if (g.problem != tolmira::SplitProblem::none && read.game)
            fail("the reader reads a game marked unreadable");
        // Tags longer than the list keeps are cut there.
        if (read.game && g.white().size() < 255 && g.event().size() < 255 &&
            g.result().size() < 255 &&
            (read.game->white != g.white() || read.game->event != g.event() ||
             read.game->result != g.result()))
            fail("the reader reads other tags than the list shows");
    }
    return 0;
}
