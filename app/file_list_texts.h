#pragma once

#include <QIdentityProxyModel>
#include <QString>

namespace tolmira::app {

// The file dialog's list with its size, type and date columns in Russian, whatever the
// language of the system it runs on. It sits over the dialog's own file system model.
class FileListTexts : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // "133 байта", "1,5 КБ".
    static QString sizeText(qint64 bytes);
};

} // namespace tolmira::app
