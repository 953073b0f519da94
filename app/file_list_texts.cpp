// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_list_texts.h"

#include "rules/russian_plural.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

namespace tolmira::app {

namespace {

// The columns of the dialog's file system model.
constexpr int sizeColumn = 1;
constexpr int dateColumn = 3;

bool russian() {
    return QLocale().language() == QLocale::Russian;
}

} // namespace

QString FileListTexts::sizeText(qint64 bytes) {
    if (!russian())
        return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    if (bytes < 1024)
        return QString::fromStdString(countRu(bytes, "байт", "байта", "байт"));
    const char* units[] = {"КБ", "МБ", "ГБ", "ТБ"};
    double value = double(bytes) / 1024;
    int unit = 0;
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QLocale().toString(value, 'f', 1) + QLatin1Char(' ') + QString::fromUtf8(units[unit]);
}

QVariant FileListTexts::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const int column = index.column();
    if (role != Qt::DisplayRole || !files || (column != sizeColumn && column != dateColumn))
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = files->fileInfo(source);
    switch (column) {
    case sizeColumn:
        return info.isDir() ? QString() : sizeText(info.size());
    default:
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    }
}

} // namespace tolmira::app
