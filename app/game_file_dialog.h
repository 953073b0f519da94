// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAbstractFileIconProvider;
class QFileDialog;
class QWidget;

namespace tolmira::app {

// Whether `folder`, an absolute path, is one of the system's, where nobody keeps games:
// the root, /usr, /bin, /sbin, /lib*, /etc, /opt, /proc, /sys, /dev and /boot with the
// folders under them, and /var and /run themselves (under which lie /var/tmp and the
// mounted drives of /run/media).
bool isSystemFolder(const QString& folder);

// The folder a Load or Save dialog opens in: `last`, the folder of the last Load or Save
// that succeeded, while it is still a folder; else `start`, the folder the game started
// in, when `mayWrite` says the user may write there and it is no system folder; else
// `home`.
QString openingFolder(const QString& last, const QString& start, const QString& home,
                      const std::function<bool(const QString&)>& mayWrite);

// The dialog in which Load or Save picks a game file. It offers the file of the last
// Load or Save of its own that succeeded when that file is in the folder it opens in.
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
    // The command succeeded with `fileName`: the dialog opens in its folder and offers it
    // from now on.
    void remember(const QString& fileName);
    // The folder of the last Load or Save that succeeded, this dialog's or the other's.
    void setLastFolder(const QString& folder) { lastFolder_ = folder; }

private:
    QWidget* parent_;
    Purpose purpose_;
    std::unique_ptr<QAbstractFileIconProvider> icons_; // outlives every dialog using it
    QPointer<QFileDialog> dialog_;                     // a child of parent_, deleted after each use
    QString startFolder_; // the working folder when the dialog was made, at start-up
    QString lastFolder_;
    QString last_;
};

} // namespace tolmira::app
