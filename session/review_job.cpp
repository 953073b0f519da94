// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/review_job.h"

#include <utility>

namespace tolmira {

ReviewJob::ReviewJob(GameRecord record, ReviewSettings settings, ReviewProgress progress,
                     std::function<void()> ended)
    : thread_([this, record = std::move(record), settings, progress = std::move(progress),
               ended = std::move(ended)] {
          review_ = reviewGame(record, settings, &cancel_, progress);
          if (ended)
              ended();
      }) {}

ReviewJob::~ReviewJob() {
    cancel();
    wait();
}

GameReview& ReviewJob::wait() {
    if (thread_.joinable())
        thread_.join();
    return review_;
}

} // namespace tolmira
