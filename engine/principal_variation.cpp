// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/search.h"

#include <algorithm>

namespace tolmira::engine {

std::vector<board::Move> Searcher::principalVariation(const board::Position& root,
                                                      int maxLength) const {
    std::vector<board::Move> line;
    std::vector<std::uint64_t> seen;
    board::Position p = root;
    while (int(line.size()) < maxLength) {
        // A line that comes back to a position would go round for ever.
        if (std::find(seen.begin(), seen.end(), p.hash) != seen.end())
            break;
        seen.push_back(p.hash);
        const Entry& entry = table_[p.hash & mask_];
        if (entry.key != p.hash || entry.generation != generation_)
            break;
        // The entry keeps an index into the position's own list, so the move it names is
        // one of the position's moves by construction, even when another position shares
        // its hash.
        board::MoveList list;
        board::generateMoves(p, list, rules_);
        if (entry.move >= list.size)
            break;
        const board::Move m = list[entry.move];
        line.push_back(m);
        p = board::makeMove(p, m, rules_);
    }
    return line;
}

} // namespace tolmira::engine
