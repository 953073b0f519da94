// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/analysis_json.h"

namespace tolmira {

namespace {

void appendNode(std::string& out, const TCaptureNode& node) {
    out += "{\"col\": " + std::to_string(node.Col) + ", \"row\": " + std::to_string(node.Row) +
           ", \"value\": " + std::to_string(node.Value) + ", \"children\": [";
    bool first = true;
    for (const auto& child : node.Child) {
        if (!child)
            continue;
        if (!first)
            out += ", ";
        first = false;
        appendNode(out, *child);
    }
    out += "]}";
}

} // namespace

std::string analysisJson(int player, const TTurnState& turn) {
    std::string out = "{\"player\": " + std::to_string(player) + ", \"candidates\": [";
    for (std::size_t i = 0; i < turn.Candidates.size(); ++i) {
        const Candidate& c = turn.Candidates[i];
        if (i)
            out += ", ";
        out += "{\"col\": " + std::to_string(c.Col) + ", \"row\": " + std::to_string(c.Row) +
               ", \"best_step\": " + std::to_string(c.BestStep) +
               ", \"best_capture\": " + std::to_string(c.BestCapture) + ", \"steps\": [";
        for (std::size_t k = 0; k < c.Steps.size(); ++k) {
            const TStepNode& s = c.Steps[k];
            if (k)
                out += ", ";
            out += "{\"col\": " + std::to_string(s.Col) + ", \"row\": " + std::to_string(s.Row) +
                   ", \"value\": " + std::to_string(s.Value) + "}";
        }
        out += "], \"captures\": [";
        for (std::size_t k = 0; k < c.Captures.size(); ++k) {
            if (k)
                out += ", ";
            appendNode(out, c.Captures[k]);
        }
        out += "]}";
    }
    out += "], \"chosen\": [";
    for (std::size_t i = 0; i < turn.ChosenPath.size(); ++i) {
        const PathStep& p = turn.ChosenPath[i];
        if (i)
            out += ", ";
        out.append("[").append(std::to_string(p.FromCol)).append(", ");
        out.append(std::to_string(p.FromRow)).append(", ").append(std::to_string(p.ToCol));
        out.append(", ").append(std::to_string(p.ToRow)).append("]");
    }
    out += "]}";
    return out;
}

} // namespace tolmira
