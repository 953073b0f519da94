// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/game_record.h"
#include "session/game_review.h"

#include <atomic>
#include <functional>
#include <thread>

namespace tolmira {

// One review of a game (see reviewGame) on a thread of its own over a copy of its record,
// so that whoever started it stays free to show its progress or cancel it.
class ReviewJob {
public:
    // `progress` is told as reviewGame tells it, on the review's workers; `ended` once the
    // review is done or cancelled, on the job's thread, as the last thing it does.
    ReviewJob(GameRecord record, ReviewSettings settings, ReviewProgress progress = {},
              std::function<void()> ended = {});
    // Cancels the review and waits for its threads.
    ~ReviewJob();
    ReviewJob(const ReviewJob&) = delete;
    ReviewJob& operator=(const ReviewJob&) = delete;

    // Asks the review to end as soon as it can; it then comes back cancelled.
    void cancel() { cancel_.store(true); }
    bool cancelled() const { return cancel_.load(); }
    // Waits for the review to end and gives it.
    GameReview& wait();

private:
    std::atomic<bool> cancel_{false};
    GameReview review_;
    std::thread thread_;
};

} // namespace tolmira
