// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <memory>

class QAbstractFileIconProvider;
class QFileDialog;
class QWidget;

namespace tolmira::app {

// The dialog in which Load or Save picks a game file. It offers the file of the last
// Load or Save that succeeded.
class GameFileDialog {
    Q_DECLARE_TR_FUNCTIONS(GameFileDialog)

public:
    enum class Purpose { Load, Save };

    GameFileDialog(QWidget* parent, Purpose purpose);
    ~GameFileDialog();

    // Shows the dialog modally: the chosen file's full name, or empty when cancelled.
    QString choose();
    // The dialog itself, made on first use and dropped when choose() is done with it.
    QFileDialog& dialog();
    // The command succeeded with `fileName`: the dialog offers it from now on.
    void remember(const QString& fileName);

    // The folder the dialog opens in until a file is chosen in it; startFolder() without.
    void setFirstFolder(const QString& folder) { firstFolder_ = folder; }

    // The program's folder when it can be written to (a program unpacked somewhere),
    // otherwise the home folder (an installed program).
    static QString startFolder();

private:
    QWidget* parent_;
    Purpose purpose_;
    std::unique_ptr<QAbstractFileIconProvider> icons_; // outlives every dialog using it
    QPointer<QFileDialog> dialog_;                     // a child of parent_, deleted after each use
    QString firstFolder_;
    QString last_;
};

} // namespace tolmira::app
