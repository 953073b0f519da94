// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_file_dialog.h"

#include "app/file_list_texts.h"
#include "session/opening_folder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace tolmira::app {

namespace {

// Icons and type names from a file's name alone. Qt's own provider reads each file's
// first bytes to tell its type, which blocks for good on a file that never answers
// (/proc/kmsg, say) and holds the dialog with it.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir())
            return icon(Folder);
        const QIcon themed = QIcon::fromTheme(byName(info).iconName());
        return themed.isNull() ? icon(File) : themed;
    }

    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QCoreApplication::translate("GameFileDialog", "Папка");
        if (info.suffix().compare(QLatin1String("gam"), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("GameFileDialog", "Игровая партия");
        if (info.suffix().compare(QLatin1String("pdn"), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("GameFileDialog", "Партия PDN");
        const QMimeType mime = byName(info);
        return mime.isDefault() || mime.comment().isEmpty()
                   ? QCoreApplication::translate("GameFileDialog", "Файл")
                   : mime.comment();
    }

private:
    QMimeType byName(const QFileInfo& info) const {
        return mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase mimes_;
};

// The Load dialog takes a typed name as it stands when such a file exists, and
// otherwise the name with a game file's extension, so that a file without one can be
// loaded and a game can be named without its extension. The game file's extension comes
// first, as the name of a game file alone has always loaded it, unless PDN is the
// format listed.
class LoadDialog : public QFileDialog {
public:
    LoadDialog(QWidget* parent, const QString& caption, const QString& folder,
               const QString& pdnFilter)
        : QFileDialog(parent, caption, folder), pdnFilter_(pdnFilter) {}

    void accept() override {
        const QStringList files = selectedFiles();
        auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (nameBox && files.size() == 1 && !QFileInfo::exists(files.front())) {
            const bool pdnFirst = selectedNameFilter() == pdnFilter_;
            const auto gamExtensions = {".GAM", ".gam"};
            const auto pdnExtensions = {".pdn", ".PDN"};
            std::vector<const char*> extensions(pdnFirst ? pdnExtensions : gamExtensions);
            extensions.insert(extensions.end(), pdnFirst ? gamExtensions : pdnExtensions);
            for (const char* extension : extensions) {
                const QString withExtension = files.front() + QLatin1String(extension);
                if (QFileInfo(withExtension).isFile()) {
                    // The name box, not selectFile(), which leaves a box being typed in alone.
                    nameBox->setText(nameBox->text() + QLatin1String(extension));
                    break;
                }
            }
        }
        QFileDialog::accept();
    }

private:
    QString pdnFilter_;
};

// The size, type and date columns fit their longest usual texts in the program's
// language, the name column takes the rest, and the dialog is made wide enough for all
// of them with room for a name of about 24 letters, as far as the screen allows.
void widenColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return;
    const QFontMetrics fm(list->font());
    const int padding = 3 * fm.horizontalAdvance(QLatin1Char('0'));
    const QString widest[] = {
        FileListTexts::sizeText(1023 * 1024 + 921),
        QCoreApplication::translate("GameFileDialog", "Игровая партия"),
        QLocale().toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QLocale::ShortFormat)};
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    int columns = 0;
    for (int i = 0; i < 3; ++i) {
        const int width = fm.horizontalAdvance(widest[i]) + padding;
        header->resizeSection(i + 1, width);
        columns += width;
    }
    // The places list beside the file list, and the frames and spacing around both.
    const auto* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar"));
    const int around = (places ? places->sizeHint().width() : 0) + 8 * padding;
    int wanted = around + columns + 24 * fm.averageCharWidth();
    if (const QScreen* screen = dialog.screen())
        wanted = std::min(wanted, screen->availableGeometry().width());
    if (wanted > dialog.width())
        dialog.resize(wanted, dialog.height());
}

} // namespace

QString GameFileDialog::pdnFilter() {
    return tr("Партия PDN (*.pdn)");
}

GameFileDialog::GameFileDialog(QWidget* parent, Purpose purpose)
    : parent_(parent), purpose_(purpose), icons_(std::make_unique<NameOnlyIconProvider>()),
      startFolder_(QDir::currentPath()) {}

GameFileDialog::~GameFileDialog() {
    // The dialog uses icons_, which goes with this object; the parent would delete the
    // dialog only later.
    delete dialog_;
}

QFileDialog& GameFileDialog::dialog() {
    if (!dialog_) {
        const auto local = [](const QString& name) {
            return QFile::encodeName(name).toStdString();
        };
        const auto info = [](const std::string& name) {
            return QFileInfo(QFile::decodeName(QByteArray::fromStdString(name)));
        };
        const QString folder = QFile::decodeName(QByteArray::fromStdString(openingFolder(
            local(lastFolder_), local(startFolder_), local(QDir::homePath()),
            [&](const std::string& f) { return info(f).isDir(); },
            [&](const std::string& f) { return info(f).isDir() && info(f).isWritable(); })));
        if (purpose_ == Purpose::Save) {
            dialog_ = new QFileDialog(parent_, tr("Сохранить игру"), folder);
            dialog_->setAcceptMode(QFileDialog::AcceptSave);
            dialog_->setFileMode(QFileDialog::AnyFile);
            // The Save command asks its own question about an existing file.
            dialog_->setOption(QFileDialog::DontConfirmOverwrite);
            dialog_->setDefaultSuffix(QStringLiteral("GAM"));
        } else if (purpose_ == Purpose::Collection) {
            dialog_ = new QFileDialog(parent_, tr("Сохранить в сборник"), folder);
            dialog_->setAcceptMode(QFileDialog::AcceptOpen);
            dialog_->setFileMode(QFileDialog::ExistingFile);
            // The file chosen is written to, not loaded.
            dialog_->setLabelText(QFileDialog::Accept, tr("Сохранить"));
        } else {
            dialog_ = new LoadDialog(parent_, tr("Загрузить игру"), folder, pdnFilter());
            dialog_->setAcceptMode(QFileDialog::AcceptOpen);
            dialog_->setFileMode(QFileDialog::ExistingFile);
        }
        // Qt's own dialog speaks the program's language whatever the desktop is set to.
        dialog_->setOption(QFileDialog::DontUseNativeDialog);
        dialog_->setIconProvider(icons_.get());
        // Its list writes sizes and dates in the program's language too; the dialog owns
        // the model.
        dialog_->setProxyModel(new FileListTexts(dialog_));
        widenColumns(*dialog_);
        const QString pdnFiles = pdnFilter();
        QStringList filters{tr("Игровая партия (*.GAM *.gam)"), pdnFiles, tr("Все файлы (*)")};
        // Load lists a game in either format at first, such as one just saved as PDN.
        if (purpose_ == Purpose::Load)
            filters.prepend(tr("Все партии (*.gam *.pdn)"));
        // A collection is a PDN file only.
        if (purpose_ == Purpose::Collection)
            filters = QStringList{pdnFiles, tr("Все файлы (*)")};
        dialog_->setNameFilters(filters);
        // Names come in any case, as Load takes them ("GAME.PDN" is a PDN game too).
        dialog_->setFilter(dialog_->filter() & ~QDir::CaseSensitive);
        // A name typed without an extension gets the one of the format chosen.
        QObject::connect(dialog_, &QFileDialog::filterSelected, dialog_,
                         [d = dialog_.data(), pdnFiles](const QString& filter) {
                             d->setDefaultSuffix(filter == pdnFiles ? QStringLiteral("pdn")
                                                                    : QStringLiteral("GAM"));
                         });
    }
    return *dialog_;
}

QString GameFileDialog::choose() {
    QFileDialog& d = dialog();
    // A file elsewhere would take the dialog away from the folder it opened in.
    if (!last_.isEmpty() && QDir(QFileInfo(last_).absolutePath()) == d.directory())
        d.selectFile(last_);
    const bool accepted = d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty();
    const QString chosen = accepted ? d.selectedFiles().constFirst() : QString();
    // The name box's completion list fills from a background folder scan and can pop up
    // after the dialog has closed, taking the mouse from the board; a dialog made afresh
    // each time takes any such list with it.
    delete dialog_;
    return accepted ? QFileInfo(chosen).absoluteFilePath() : QString();
}

void GameFileDialog::remember(const QString& fileName) {
    const QFileInfo file(fileName);
    last_ = file.absoluteFilePath();
    lastFolder_ = file.absolutePath();
}

} // namespace tolmira::app
