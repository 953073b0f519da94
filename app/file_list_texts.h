// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIdentityProxyModel>
#include <QString>

namespace tolmira::app {

// The file dialog's list with its size and date columns in the program's language (the
// default locale), whatever the locale of the system it runs on. It sits over the dialog's
// own file system model, whose icon provider names the types.
class FileListTexts : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // "133 байта", "1,5 КБ"; "133 bytes", "1.5 kB" in English.
    static QString sizeText(qint64 bytes);
};

} // namespace tolmira::app
