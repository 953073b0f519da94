// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tolmira {

struct MatchScore {
    double score;  // A's share of the points, 0..1
    double elo;    // A's rating difference
    double margin; // half the width of its 95% interval
};
// A's score, its rating difference and the margin, from A's wins, draws and losses. A
// score of 0 or 1 is taken half a game short of it, so that the figures stay finite.
MatchScore matchScore(long wins, long draws, long losses);

} // namespace tolmira
