#include "app/game_file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tolmira::app {

GameFileDialog::GameFileDialog(QWidget* parent, Purpose purpose)
    : parent_(parent), purpose_(purpose) {}

GameFileDialog::~GameFileDialog() = default;

QString GameFileDialog::startFolder() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QFileInfo info(programFolder);
    return info.isDir() && info.isWritable() ? programFolder : QDir::homePath();
}

QFileDialog& GameFileDialog::dialog() {
    if (!dialog_) {
        const bool save = purpose_ == Purpose::Save;
        dialog_ = std::make_unique<QFileDialog>(
            parent_, save ? QStringLiteral("Сохранить игру") : QStringLiteral("Загрузить игру"),
            startFolder());
        // Qt's own dialog speaks the program's language whatever the desktop is set to.
        dialog_->setOption(QFileDialog::DontUseNativeDialog);
        dialog_->setNameFilters(
            {QStringLiteral("Игровая партия (*.GAM *.gam)"), QStringLiteral("Все файлы (*)")});
        dialog_->setDefaultSuffix(QStringLiteral("GAM"));
        if (save) {
            dialog_->setAcceptMode(QFileDialog::AcceptSave);
            dialog_->setFileMode(QFileDialog::AnyFile);
            // The Save command asks its own question about an existing file.
            dialog_->setOption(QFileDialog::DontConfirmOverwrite);
        } else {
            dialog_->setAcceptMode(QFileDialog::AcceptOpen);
            dialog_->setFileMode(QFileDialog::ExistingFile);
        }
    }
    return *dialog_;
}

QString GameFileDialog::choose() {
    QFileDialog& d = dialog();
    if (!last_.isEmpty())
        d.selectFile(last_);
    const bool accepted = d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty();
    const QString chosen = accepted ? d.selectedFiles().constFirst() : QString();
    // The name box's completion list fills from a background folder scan and can pop up
    // after the dialog has closed, taking the mouse from the board; a dialog made afresh
    // each time takes any such list with it.
    dialog_.reset();
    if (!accepted)
        return {};
    last_ = QFileInfo(chosen).absoluteFilePath();
    return last_;
}

} // namespace tolmira::app
