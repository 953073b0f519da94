// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the PDN reader. Whatever it accepts must write back as PDN and
// read again under the same rules to the same moves and the same last position; whatever it refuses
// must come with a message that names the file.
#include "record/pdn_reader.h"
#include "record/pdn_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string fileName = "fuzzed.pdn";

void fail(const char* what) {
    std::fprintf(stderr, "pdn_fuzz: %s\n", what);
    std::abort();
}

std::vector<std::string> movesOf(const tolmira::GameRecord& record) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < record.size(); ++i)
        out.push_back(tolmira::board::moveText(record.move(i).written(),
                                               tolmira::board::SquareNaming::Algebraic));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tolmira::PdnReadResult first = tolmira::readPdn(text, fileName);
    if (!first.game) {
        if (first.error.ru.find(fileName) == std::string::npos ||
            first.error.en.find(fileName) == std::string::npos)
            fail("a refusal does not name the file");
        return 0;
    }
    const tolmira::GameRecord& record = first.game->record;
    tolmira::PdnTags tags;
    tags.kind1 = first.game->final.kind1;
    tags.kind2 = first.game->final.kind2;
    tags.rules = first.game->rules;
    const std::string written = tolmira::writePdn(record, record.size(), tags);
    const tolmira::PdnReadResult second = tolmira::readPdn(written, fileName);
    if (!second.game)
        fail(("a game read does not read again once written: " + second.error.en).c_str());
    if (second.game->rules != first.game->rules)
        fail("a game read and written again is read under other rules");
    if (movesOf(second.game->record) != movesOf(record))
        fail("a game read and written again has other moves");
    if (second.game->final.board != first.game->final.board ||
        second.game->final.currentPlayer != first.game->final.currentPlayer)
        fail("a game read and written again ends in another position");
    return 0;
}
