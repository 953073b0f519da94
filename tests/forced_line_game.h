// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tolmira::test {

// A game Black wins under the official rules through forced captures: 19... f4-g3 leaves
// White the one move h2:f4 (W:Wf2,h2,h4:Bd8,f8,g3,h6,h8), after which Black's win is
// found at review budgets and kept to the end. White's 2. c3-d4 and 13. e3-f4 give men
// away.
inline constexpr const char* forcedLineGame = R"([White "White"]
[Black "Black"]
[Result "0-2"]
[GameType "25"]

1. a3-b4 b6-c5 2. c3-d4 c5:a3 3. b2-c3 a3-b2 4. c1:a3 d6-e5 5. a1-b2 e5-f4
6. e3:g5 f6:h4 7. d2-e3 a7-b6 8. a3-b4 b6-c5 9. b4:d6 c7:e5 10. d4:f6 e7:g5
11. c3-d4 b8-c7 12. b2-c3 c7-d6 13. e3-f4 g5:e3:c5 14. c3-d4 c5:e3 15. f2:d4
h4:f2 16. e1:g3 d6-e5 17. d4:f6 g7:e5 18. g3-h4 e5-f4 19. g1-f2 f4-g3 20. h2:f4
f8-e7 21. f2-e3 d8-c7 22. e3-d4 e7-f6 23. d4-c5 h8-g7 24. c5-d6 c7:e5:g3 25. h4:f2
f6-e5 26. f2-g3 h6-g5 27. g3-h4 g7-f6 0-2
)";

} // namespace tolmira::test
