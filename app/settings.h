// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "record/time_control.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

namespace tolmira::app {

// The choices the program remembers between runs, kept by QSettings in an INI file in the
// user's config folder. A damaged, unreadable or odd file (a folder, a pipe) is ignored
// with a warning in the log: the program then starts from the defaults and leaves the file
// as it is, keeping this run's choices in memory only. Every value read is checked; one
// of the wrong kind counts as not stored.
class Settings {
public:
    // The file in the XDG config folder: $XDG_CONFIG_HOME/tolmira/tolmira.conf, by default
    // ~/.config/tolmira/tolmira.conf.
    Settings();
    explicit Settings(const QString& fileName);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static QString defaultFileName();
    // False when the file was ignored.
    bool usable() const { return store_ != nullptr; }

    // The Hint box; unticked by default.
    bool hintBox() const;
    void setHintBox(bool ticked);

    // The folder of the last Load or Save; empty when none is stored or it is no longer a
    // folder.
    QString lastFolder() const;
    void setLastFolder(const QString& folder);

    // The computer's strength level: `fallback` when none is stored or the stored one is
    // not a whole number from `low` to `high` (a warning in the log then).
    int level(int low, int high, int fallback) const;
    void setLevel(int level);
    // Whether the board turns by itself to show the person's side at the bottom when a
    // person plays only the second side; off by default.
    bool turnForSecondSide() const;
    void setTurnForSecondSide(bool on);
    // Whether a person's only move is played by itself; on unless turned off.
    bool onlyMoveByItself() const;
    void setOnlyMoveByItself(bool on);
    // Whether the move list shows a review's evaluation after each move; off by default.
    bool moveEvaluations() const;
    void setMoveEvaluations(bool on);
    // Whether the board frames the last move under the game's own rules too; off by
    // default.
    bool showLastMove() const;
    void setShowLastMove(bool on);
    // Whether play makes its sounds; off by default.
    bool sound() const;
    void setSound(bool on);
    // The rules new games are played under; the game's own unless the official ones are
    // stored.
    board::RuleSet rules() const;
    void setRules(board::RuleSet rules);

    // The time control of new games; none (no clock) unless one is stored.
    std::optional<TimeControl> timeControl() const;
    void setTimeControl(const std::optional<TimeControl>& control);

    // The language of the window, one of `known` ("ru", "en"); `fallback` otherwise.
    QString language(const QStringList& known, const QString& fallback) const;
    void setLanguage(const QString& code);

private:
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> store_;
    QVariantMap memory_; // this run's choices when the file is ignored
};

} // namespace tolmira::app
