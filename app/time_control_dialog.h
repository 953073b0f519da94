// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/time_control.h"

#include <QDialog>

#include <optional>

class QDialogButtonBox;
class QSpinBox;

namespace tolmira::app {

// «Своё…»: a time control of the player's own, minutes for the game (or for each period of
// so many moves) and seconds added after each move.
class TimeControlDialog : public QDialog {
    Q_OBJECT
public:
    // Starts from `shown`, or from ten minutes when there is none.
    explicit TimeControlDialog(const std::optional<TimeControl>& shown, QWidget* parent = nullptr);

    // The control as the boxes set it; nothing while it gives no time at all.
    std::optional<TimeControl> control() const;

    QSpinBox* minutesBox = nullptr;
    QSpinBox* incrementBox = nullptr;
    QSpinBox* periodBox = nullptr; // 0: the minutes last the whole game
    QDialogButtonBox* buttons = nullptr;

private:
    void boxesChanged();
};

} // namespace tolmira::app
