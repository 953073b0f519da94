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

// The dialog in which Load or Save picks a game file, or Save to collection an existing
// PDN file. It opens in the folder openingFolder gives, and offers the file of the last
// command of its own that succeeded when that file is in that folder.
class GameFileDialog {
    Q_DECLARE_TR_FUNCTIONS(GameFileDialog)

public:
    enum class Purpose { Load, Save, Collection };

    GameFileDialog(QWidget* parent, Purpose purpose);
    ~GameFileDialog();

    // Shows the dialog modally: the chosen file's full name, or empty when cancelled.
    QString choose();
    // The dialog itself, made on first use and dropped when choose() is done with it.
    QFileDialog& dialog();
    // The command succeeded with `fileName`: the dialog opens in its folder and offers it
    // from now on.
    void remember(const QString& fileName);
    // The folder of the last Load or Save that succeeded, this dialog's or the other's.
    void setLastFolder(const QString& folder) { lastFolder_ = folder; }

private:
    static QString pdnFilter();

    QWidget* parent_;
    Purpose purpose_;
    std::unique_ptr<QAbstractFileIconProvider> icons_; // outlives every dialog using it
    QPointer<QFileDialog> dialog_;                     // a child of parent_, deleted after each use
    QString startFolder_; // the working folder when the dialog was made, at start-up
    QString lastFolder_;
    QString last_;
};

} // namespace tolmira::app
