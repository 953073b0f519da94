// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/time_control_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace tolmira::app {

// Turns a time control into three spin boxes and back. The constructor fills the boxes, and
// control() reads them afresh at each call, so no second copy has to be kept in step. Each change
// runs boxesChanged(), which enables OK only while control() has a value. The boxes are connected
// after they are filled, so the constructor ends by calling it once itself.
TimeControlDialog::TimeControlDialog(const std::optional<TimeControl>& shown, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Время на партию"));
    auto* form = new QFormLayout(this);
    minutesBox = new QSpinBox(this);
    minutesBox->setRange(0, 600);
    minutesBox->setSuffix(tr(" мин", "minutes after a number"));
    incrementBox = new QSpinBox(this);
    incrementBox->setRange(0, 600);
    incrementBox->setSuffix(tr(" с", "seconds after a number"));
    periodBox = new QSpinBox(this);
    periodBox->setRange(0, 200);
    // Shown in place of the box's minimum, the 0 that stands for no period.
    periodBox->setSpecialValueText(tr("вся партия", "moves in a period: none, the whole game"));
    // Wide enough for the longest of the boxes' texts, «вся партия».
    for (QSpinBox* box : {minutesBox, incrementBox, periodBox})
        box->setMinimumWidth(periodBox->sizeHint().width() + 12);
    form->addRow(tr("Минут:"), minutesBox);
    form->addRow(tr("Добавка за ход:"), incrementBox);
    form->addRow(tr("Ходов в периоде:"), periodBox);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const TimeControl start = shown.value_or(TimeControl{std::chrono::minutes(10), {}, 0});
    // Whole minutes only, within the box's range: a base of 90 seconds shows as 1.
    minutesBox->setValue(int(std::chrono::duration_cast<std::chrono::minutes>(start.base).count()));
    incrementBox->setValue(
        int(std::chrono::duration_cast<std::chrono::seconds>(start.increment).count()));
    periodBox->setValue(start.periodMoves);
    for (QSpinBox* box : {minutesBox, incrementBox, periodBox})
        connect(box, &QSpinBox::valueChanged, this, &TimeControlDialog::boxesChanged);
    boxesChanged();
}

// With 0 minutes, 5 seconds a move and no period give a control, but the same with a period of 40
// moves gives none; 10 minutes alone are enough.
std::optional<TimeControl> TimeControlDialog::control() const {
    const TimeControl control{std::chrono::minutes(minutesBox->value()),
                              std::chrono::seconds(incrementBox->value()), periodBox->value()};
    // A period needs time of its own to start again with.
    if (control.base.count() == 0 && (control.increment.count() == 0 || control.periodMoves > 0))
        return std::nullopt;
    return control;
}

void TimeControlDialog::boxesChanged() {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(control().has_value());
}

} // namespace tolmira::app
